// Preference repositories. Names are looked up without being copied, and
// every change is made in full or not at all, so that a lookup never
// allocates and an operation that runs out of memory answers as for a
// failure, with everything as it was.
#include "ZORSysPreferenceRepository.h"

#include <memory>
#include <new>

#include "ZORSession.h"

namespace {
typedef std::map<std::string, std::unique_ptr<ZORSysPreferenceRepository>, std::less<>> RepositoryMap;

RepositoryMap& Repositories() {
  static RepositoryMap _Repositories;
  return _Repositories;
}

ZORSessionResetHook _SessionReset(&ZORSysPreferenceRepository::DeleteAllRepositories);
}  // namespace

ZORSysPreferenceRepository* ZORSysPreferenceRepository::GetPreferenceRepository(const char* iRepositoryName) {
  if (!iRepositoryName) return nullptr;
  auto found = Repositories().find(std::string_view(iRepositoryName));
  return found == Repositories().end() ? nullptr : found->second.get();
}

ZORSysPreferenceRepository* ZORSysPreferenceRepository::CreatePreferenceRepository(const char* iRepositoryName) {
  if (!iRepositoryName || !*iRepositoryName) return nullptr;
  if (ZORSysPreferenceRepository* pFound = GetPreferenceRepository(iRepositoryName)) return pFound;
  try {
    std::unique_ptr<ZORSysPreferenceRepository> pRepository(new ZORSysPreferenceRepository(iRepositoryName));
    ZORSysPreferenceRepository* pMade = pRepository.get();
    Repositories().emplace(pMade->_Name, std::move(pRepository));
    return pMade;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void ZORSysPreferenceRepository::DeleteAllRepositories() { Repositories().clear(); }

int ZORSysPreferenceRepository::ReadPreference(const char* iName, unsigned int* opValues, int iNbValues) const {
  if (!iName || !opValues || iNbValues <= 0) return 0;
  auto found = _Values.find(std::string_view(iName));
  if (found == _Values.end()) return 0;
  const std::vector<unsigned int>& stored = found->second;
  int nbCopied = stored.size() < static_cast<std::size_t>(iNbValues) ? static_cast<int>(stored.size()) : iNbValues;
  for (int i = 0; i < nbCopied; ++i) opValues[i] = stored[static_cast<std::size_t>(i)];
  return nbCopied;
}

int ZORSysPreferenceRepository::WritePreference(const char* iName, const unsigned int* ipValues, int iNbValues) {
  if (!iName || !ipValues || iNbValues < 0) return 0;
  try {
    // The values first, then their place: the name keeps its old values
    // until both exist.
    std::vector<unsigned int> values(ipValues, ipValues + iNbValues);
    auto found = _Values.find(std::string_view(iName));
    if (found == _Values.end()) found = _Values.emplace(iName, std::vector<unsigned int>()).first;
    found->second.swap(values);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return iNbValues;
}

int ZORSysPreferenceRepository::RemovePreference(const char* iName) {
  if (!iName) return 0;
  auto found = _Values.find(std::string_view(iName));
  if (found == _Values.end()) return 0;
  _Values.erase(found);
  return 1;
}
