// ZORSysPreferenceRepository.h
//
// Named repositories of user preferences: each repository holds, under
// preference names, arrays of unsigned values. "BI_Preferences" holds the
// user's colour overrides: four values (red, green, blue, transparency)
// under a colour's name.
//
//   ZORSysPreferenceRepository* pRepository = ZORSysPreferenceRepository::CreatePreferenceRepository("BI_Preferences");
//   const unsigned int override[4] = {255, 0, 128, 16};
//   pRepository->WritePreference("Open_Public", override, 4);
//   ...
//   unsigned int values[4] = {10, 20, 30, 40};
//   ZORSysPreferenceRepository::GetPreferenceRepository("BI_Preferences")->ReadPreference("Open_Public", values, 4);
//
// The framework owns the repositories: callers never free them. The host
// fills them (typically from the user's settings); the session reset
// deletes them all, so pointers to them must not be kept across sessions.
//
// Out of memory. Nothing throws. Looking up, reading and removing never
// allocate; CreatePreferenceRepository gives null and WritePreference
// answers 0 when memory runs out, with everything as it was.
#ifndef ZORSysPreferenceRepository_H
#define ZORSysPreferenceRepository_H

#include "ZORCxxStandard.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ZORPlatformExport.h"

class ExportedByZORPlatform ZORSysPreferenceRepository {
 public:
  // The repository of that name, or null when there is none (also for a
  // null name).
  static ZORSysPreferenceRepository* GetPreferenceRepository(const char* iRepositoryName);
  // The repository of that name, made empty when there was none; null for a
  // null or empty name, or when a new one cannot be made.
  static ZORSysPreferenceRepository* CreatePreferenceRepository(const char* iRepositoryName);
  // Deletes every repository: the state of a new session.
  static void DeleteAllRepositories();

  const char* GetName() const { return _Name.c_str(); }

  // Copies the values stored under iName into opValues, at most iNbValues
  // of them, and answers how many were copied. Where the name holds fewer
  // values, or none, the caller's other values are left as they were.
  int ReadPreference(const char* iName, unsigned int* opValues, int iNbValues) const;
  // Stores iNbValues values under iName, in place of what it held. Answers
  // the number stored (0 for a null name or null values, and 0, with the
  // name's values as they were, when memory runs out).
  int WritePreference(const char* iName, const unsigned int* ipValues, int iNbValues);
  // Removes what the name holds; answers 1, or 0 when it held nothing.
  int RemovePreference(const char* iName);

 private:
  explicit ZORSysPreferenceRepository(const char* iRepositoryName) : _Name(iRepositoryName) {}
  ZORSysPreferenceRepository(const ZORSysPreferenceRepository&) = delete;
  ZORSysPreferenceRepository& operator=(const ZORSysPreferenceRepository&) = delete;

  std::string _Name;
  std::map<std::string, std::vector<unsigned int>, std::less<>> _Values;
};

#endif
