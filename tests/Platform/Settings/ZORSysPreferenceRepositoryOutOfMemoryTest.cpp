// Preference repositories when memory runs out, through the allocation
// funnel and through operator new, once and from then on: making a
// repository gives null and writing answers 0, with everything as it was;
// lookups, reads and removals never allocate, whatever the length of the
// names.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ZORSysPreferenceRepository.h"
#include "ZORTestFaultCases.h"

namespace {
// Names that need storage of their own wherever they are copied.
const char* const kRepository = "a preference repository with a long name";
const char* const kOther = "another preference repository with a long name";
const char* const kKnown = "a preference that the repository holds already";
// Make never stores this one, so Describe shows 0 values for it unless a write has succeeded.
const char* const kNew = "a preference that the repository does not hold yet";
// Six values against the two that Make stores under kKnown, so a rewrite has to grow the array
// from 2 to 6.
const unsigned int kValues[6] = {1, 2, 3, 4, 5, 6};

class ZORPreferencesOutOfMemory : public ::testing::TestWithParam<ZORAllocationFaultMode> {
 protected:
  // The repository kRepository, whose kKnown holds 9 and 8.
  static void Make() {
    // Clears what an earlier run may have left, such as kOther or a kKnown of six values, so that
    // the starting state is the same each time.
    ZORSysPreferenceRepository::DeleteAllRepositories();
    const unsigned int known[2] = {9, 8};
    ZORSysPreferenceRepository::CreatePreferenceRepository(kRepository)->WritePreference(kKnown, known, 2);
  }

  // Puts the state that the cases can change into one text, so that comparing two texts reveals a
  // change. After Make it reads "a preference repository with a long name: 2 values 9 8 0
  // values;none:", where a missing repository stops at its colon because the loop skips the rest.
  static std::string Describe() {
    std::ostringstream text;
    for (const char* repositoryName : {kRepository, kOther}) {
      const ZORSysPreferenceRepository* pRepository =
          ZORSysPreferenceRepository::GetPreferenceRepository(repositoryName);
      text << (pRepository ? pRepository->GetName() : "none") << ":";
      if (!pRepository) continue;
      for (const char* name : {kKnown, kNew}) {
        // Room for the longest array written here, the six of kValues; with a shorter buffer the
        // tail of a rewritten preference would not show.
        unsigned int values[6] = {};
        int count = pRepository->ReadPreference(name, values, 6);
        text << " " << count << " values";
        for (int i = 0; i < count; ++i) text << " " << values[i];
      }
      text << ";";
    }
    return text.str();
  }

  static ZORFaultCase Case(const char* iName, std::function<HRESULT()> iRun) {
    ZORFaultCase test;
    test.Name = iName;
    test.Run = std::move(iRun);
    test.Describe = &Describe;
    test.Prepare = &Make;
    test.CleanUp = &ZORSysPreferenceRepository::DeleteAllRepositories;
    return test;
  }

  // Looks the repository up on each call, because Make deletes and creates it again and a pointer
  // kept from before would be stale.
  static ZORSysPreferenceRepository* Repository() {
    return ZORSysPreferenceRepository::GetPreferenceRepository(kRepository);
  }
};

HRESULT Made(const ZORSysPreferenceRepository* ipRepository) { return ipRepository ? S_OK : E_OUTOFMEMORY; }
// A count other than the expected one, such as 0 instead of 6, is passed on as E_OUTOFMEMORY.
HRESULT Written(int iCount, int iExpected) { return iCount == iExpected ? S_OK : E_OUTOFMEMORY; }
}  // namespace

TEST_P(ZORPreferencesOutOfMemory, MakingAndWritingAnswerAndChangeNothing) {
  const bool bOperatorNew = GetParam().Source == ZORAllocationFaultInjector::OperatorNew;
  const ZORFaultCase cases[] = {
      Case("CreateANewRepository", [] { return Made(ZORSysPreferenceRepository::CreatePreferenceRepository(kOther)); }),
      Case("WriteANewPreference", [] { return Written(Repository()->WritePreference(kNew, kValues, 6), 6); }),
      Case("RewriteAPreference", [] { return Written(Repository()->WritePreference(kKnown, kValues, 6), 6); }),
  };
  // The result must be above 0 exactly when the faults come from operator new. For the other
  // source it must not be, so these calls are expected not to go through the funnel.
  for (const ZORFaultCase& test : cases) EXPECT_EQ(bOperatorNew, ZORCheckFaultCase(GetParam(), test) > 0) << test.Name;
}

TEST_P(ZORPreferencesOutOfMemory, LookingUpReadingAndRemovingAllocateNothing) {
  const ZORFaultCase cases[] = {
      Case("CreateAnExistingRepository",
           [] { return Made(ZORSysPreferenceRepository::CreatePreferenceRepository(kRepository)); }),
      Case("GetRepositories",
           [] {
             // A wrong answer gives E_FAIL rather than E_OUTOFMEMORY, which keeps it apart from a
             // shortage of memory.
             return Repository() && !ZORSysPreferenceRepository::GetPreferenceRepository(kOther) ? S_OK : E_FAIL;
           }),
      Case("Read",
           [] {
             unsigned int values[2] = {};
             return Repository()->ReadPreference(kKnown, values, 2) == 2 ? S_OK : E_FAIL;
           }),
      Case("Remove", [] { return Repository()->RemovePreference(kKnown) == 1 ? S_OK : E_FAIL; }),
      Case("RemoveWhatIsNotThere", [] { return Repository()->RemovePreference(kNew) == 0 ? S_OK : E_FAIL; }),
      Case("DeleteAll",
           [] {
             ZORSysPreferenceRepository::DeleteAllRepositories();
             return S_OK;
           }),
  };
  // Here 0 is required whatever the source of the faults, unlike in the test above.
  for (const ZORFaultCase& test : cases) EXPECT_EQ(0, ZORCheckFaultCase(GetParam(), test)) << test.Name;
}

INSTANTIATE_TEST_SUITE_P(Faults, ZORPreferencesOutOfMemory, ::testing::ValuesIn(ZORAllocationFaultModes()),
                         ZORAllocationFaultModeName);
