#include "ZORSysPreferenceRepository.h"

#include <memory>

#include "ZORSession.h"

namespace {
std::map<std::string, std::unique_ptr<ZORSysPreferenceRepository>>& Repositories() {
  static std::map<std::string, std::unique_ptr<ZORSysPreferenceRepository>> _Repositories;
  return _Repositories;
}

ZORSessionResetHook _SessionReset(&ZORSysPreferenceRepository::DeleteAllRepositories);
}  // namespace

ZORSysPreferenceRepository* ZORSysPreferenceRepository::GetPreferenceRepository(const char* iRepositoryName) {
  if (!iRepositoryName) return nullptr;
  auto found = Repositories().find(iRepositoryName);
  return found == Repositories().end() ? nullptr : found->second.get();
}

ZORSysPreferenceRepository* ZORSysPreferenceRepository::CreatePreferenceRepository(const char* iRepositoryName) {
  if (!iRepositoryName || !*iRepositoryName) return nullptr;
  std::unique_ptr<ZORSysPreferenceRepository>& pRepository = Repositories()[iRepositoryName];
  if (!pRepository) pRepository.reset(new ZORSysPreferenceRepository(iRepositoryName));
  return pRepository.get();
}

void ZORSysPreferenceRepository::DeleteAllRepositories() { Repositories().clear(); }

int ZORSysPreferenceRepository::ReadPreference(const char* iName, unsigned int* opValues, int iNbValues) const {
  if (!iName || !opValues || iNbValues <= 0) return 0;
  auto found = _Values.find(iName);
  if (found == _Values.end()) return 0;
  const std::vector<unsigned int>& stored = found->second;
  int nbCopied = stored.size() < static_cast<std::size_t>(iNbValues) ? static_cast<int>(stored.size()) : iNbValues;
  for (int i = 0; i < nbCopied; ++i) opValues[i] = stored[static_cast<std::size_t>(i)];
  return nbCopied;
}

int ZORSysPreferenceRepository::WritePreference(const char* iName, const unsigned int* ipValues, int iNbValues) {
  if (!iName || !ipValues || iNbValues < 0) return 0;
  _Values[iName].assign(ipValues, ipValues + iNbValues);
  return iNbValues;
}

int ZORSysPreferenceRepository::RemovePreference(const char* iName) {
  if (!iName) return 0;
  return _Values.erase(iName) ? 1 : 0;
}
