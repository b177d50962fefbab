// Preference repositories: named arrays of unsigned values, read without
// touching what the repository does not hold; and when memory runs out.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ZORSession.h"
#include "ZORSysPreferenceRepository.h"
#include "ZORTestFaultCases.h"

// Checks named arrays of unsigned values: how long a repository lives, what a read copies, how
// writes and removals change the store, and what happens when allocation fails. Repositories are
// reached by name through static functions, so they are shared state that outlives a single call,
// and the tests clear it with ZORResetSession or DeleteAllRepositories where they need a known
// start. The reading test is driven by a table. The memory tests hand small lambdas to
// ZORCheckFaultCase, together with functions that prepare, describe and clean up the state.
TEST(ZORSysPreferenceRepository, RepositoriesExistOnlyOnceCreatedAndUntilTheSessionEnds) {
  EXPECT_EQ(nullptr, ZORSysPreferenceRepository::GetPreferenceRepository("BI_Preferences"));
  EXPECT_EQ(nullptr, ZORSysPreferenceRepository::GetPreferenceRepository(nullptr));
  EXPECT_EQ(nullptr, ZORSysPreferenceRepository::CreatePreferenceRepository(""));
  ZORSysPreferenceRepository* pRepository = ZORSysPreferenceRepository::CreatePreferenceRepository("BI_Preferences");
  ASSERT_NE(nullptr, pRepository);
  EXPECT_STREQ("BI_Preferences", pRepository->GetName());
  const unsigned int values[2] = {7, 8};
  pRepository->WritePreference("Open_Public", values, 2);

  EXPECT_EQ(pRepository, ZORSysPreferenceRepository::GetPreferenceRepository("BI_Preferences"));
  EXPECT_EQ(pRepository, ZORSysPreferenceRepository::CreatePreferenceRepository("BI_Preferences"))
      << "creating again gives the same repository, with its values";
  unsigned int read[2] = {0, 0};
  EXPECT_EQ(2, pRepository->ReadPreference("Open_Public", read, 2));
  EXPECT_EQ(nullptr, ZORSysPreferenceRepository::GetPreferenceRepository("Other"));

  ZORResetSession();
  EXPECT_EQ(nullptr, ZORSysPreferenceRepository::GetPreferenceRepository("BI_Preferences"));
}

namespace {
// One row of the reading test. The count read is the smaller of what is stored and what is asked:
// six stored and four asked give 4, two stored and four asked give 2. The row with 0x1FF and 0x100
// would come back as 0xFF and 0 if values were cut to a byte.
struct ReadCase {
  const char* Name;
  std::vector<unsigned int> Stored;  // empty: nothing stored under the name
  // At most 4, since the test reads into an array of four.
  int NbAsked;
  int ExpectedCount;
  std::vector<unsigned int> ExpectedValues;  // the caller's four values after the read
};

// The caller's values before each read are {10, 20, 30, 40}.
const ReadCase _ReadCases[] = {
    {"four stored, four asked", {1, 2, 3, 4}, 4, 4, {1, 2, 3, 4}},
    {"nothing stored: values left alone", {}, 4, 0, {10, 20, 30, 40}},
    {"two stored: the other two left alone", {1, 2}, 4, 2, {1, 2, 30, 40}},
    {"six stored, four asked", {1, 2, 3, 4, 5, 6}, 4, 4, {1, 2, 3, 4}},
    {"four stored, two asked", {1, 2, 3, 4}, 2, 2, {1, 2, 30, 40}},
    {"values above 255 are kept as stored", {0x1FF, 0x100, 0xFFFFFFFFu, 0}, 4, 4, {0x1FF, 0x100, 0xFFFFFFFFu, 0}},
    {"none asked", {1, 2, 3, 4}, 0, 0, {10, 20, 30, 40}},
};
}  // namespace

TEST(ZORSysPreferenceRepository, ReadingCopiesWhatIsStoredAndNoMore) {
  for (const ReadCase& readCase : _ReadCases) {
    SCOPED_TRACE(readCase.Name);
    // Without this a row would see the values of the row before it: the second row stores nothing
    // and would read 1, 2, 3, 4 from the first instead of leaving the caller's values alone.
    ZORResetSession();
    ZORSysPreferenceRepository* pRepository = ZORSysPreferenceRepository::CreatePreferenceRepository("BI_Preferences");
    // An empty Stored skips the write altogether, so the name is unknown to the repository rather
    // than known with no values.
    if (!readCase.Stored.empty())
      pRepository->WritePreference("Open_Public", readCase.Stored.data(), static_cast<int>(readCase.Stored.size()));
    // Distinct values that are not zero, so that an element overwritten or cleared by mistake can
    // be told from one left alone.
    unsigned int values[4] = {10, 20, 30, 40};
    EXPECT_EQ(readCase.ExpectedCount, pRepository->ReadPreference("Open_Public", values, readCase.NbAsked));
    // Compares all four elements and not just those counted, which catches a read that writes past
    // its count. With two stored the result has to be 1, 2, 30, 40.
    EXPECT_EQ(readCase.ExpectedValues, std::vector<unsigned int>(values, values + 4));
  }
}

TEST(ZORSysPreferenceRepository, WritingReplacesAndRemovingForgets) {
  ZORSysPreferenceRepository* pRepository = ZORSysPreferenceRepository::CreatePreferenceRepository("BI_Preferences");
  const unsigned int first[4] = {1, 2, 3, 4};
  const unsigned int second[1] = {9};
  pRepository->WritePreference("Open_Public", first, 4);
  // A shorter array replaces the longer one as a whole. If only the first element were
  // overwritten, the read below would return 4 values, 9, 2, 3, 4, instead of the single 9.
  pRepository->WritePreference("Open_Public", second, 1);
  unsigned int values[4] = {10, 20, 30, 40};
  EXPECT_EQ(1, pRepository->ReadPreference("Open_Public", values, 4));
  EXPECT_EQ((std::vector<unsigned int>{9, 20, 30, 40}), std::vector<unsigned int>(values, values + 4));

  // The answer is the number removed, so a second removal of the same name gives 0 and is not an
  // error.
  EXPECT_EQ(1, pRepository->RemovePreference("Open_Public"));
  EXPECT_EQ(0, pRepository->RemovePreference("Open_Public"));
  // Only the preference is gone; the repository pointer stays valid and can still be read.
  EXPECT_EQ(0, pRepository->ReadPreference("Open_Public", values, 4));
  EXPECT_EQ(0, pRepository->ReadPreference(nullptr, values, 4));
  EXPECT_EQ(0, pRepository->ReadPreference("Open_Public", nullptr, 4));
  EXPECT_EQ(0, pRepository->WritePreference(nullptr, first, 4));
}

// Preference repositories when memory runs out, through the allocation
// funnel and through operator new, once and from then on: making a
// repository gives null and writing answers 0, with everything as it was;
// lookups, reads and removals never allocate, whatever the length of the
// names.
namespace {
// Names that need storage of their own wherever they are copied.
const char* const kRepository = "a preference repository with a long name";
const char* const kOther = "another preference repository with a long name";
const char* const kKnown = "a preference that the repository holds already";
const char* const kNew = "a preference that the repository does not hold yet";
// Longer than the two values that Make stores, so RewriteAPreference cannot simply reuse an array
// of the old length.
const unsigned int kValues[6] = {1, 2, 3, 4, 5, 6};

class ZORPreferencesOutOfMemory : public ::testing::TestWithParam<ZORAllocationFaultMode> {
 protected:
  // The repository kRepository, whose kKnown holds 9 and 8.
  static void Make() {
    // Starts from an empty store, since an earlier case may have added kOther or kNew, or removed
    // kKnown.
    ZORSysPreferenceRepository::DeleteAllRepositories();
    const unsigned int known[2] = {9, 8};
    ZORSysPreferenceRepository::CreatePreferenceRepository(kRepository)->WritePreference(kKnown, known, 2);
  }

  // Gives a text to compare before and after a run. It looks at both repositories and both
  // preferences, so a half-made kOther or a partly written kNew would show. When kOther exists but
  // is empty, its part reads "another preference repository with a long name: 0 values 0 values;".
  static std::string Describe() {
    std::ostringstream text;
    for (const char* repositoryName : {kRepository, kOther}) {
      const ZORSysPreferenceRepository* pRepository =
          ZORSysPreferenceRepository::GetPreferenceRepository(repositoryName);
      text << (pRepository ? pRepository->GetName() : "none") << ":";
      // A missing repository adds only "none:" and must be skipped, as there is no object to read
      // from.
      if (!pRepository) continue;
      for (const char* name : {kKnown, kNew}) {
        unsigned int values[6] = {};
        int count = pRepository->ReadPreference(name, values, 6);
        text << " " << count << " values";
        // Prints only the elements that were read; the rest of the array is just its zero filling.
        for (int i = 0; i < count; ++i) text << " " << values[i];
      }
      text << ";";
    }
    return text.str();
  }

  // Binds one lambda to the shared Make, Describe and DeleteAllRepositories, so a case differs
  // from the others only in its name and in the call it runs.
  static ZORFaultCase Case(const char* iName, std::function<HRESULT()> iRun) {
    ZORFaultCase test;
    test.Name = iName;
    test.Run = std::move(iRun);
    test.Describe = &Describe;
    test.Prepare = &Make;
    test.CleanUp = &ZORSysPreferenceRepository::DeleteAllRepositories;
    return test;
  }

  // Gives null when kRepository does not exist, so the lambdas that call through it rely on Make
  // having run first.
  static ZORSysPreferenceRepository* Repository() {
    return ZORSysPreferenceRepository::GetPreferenceRepository(kRepository);
  }
};

HRESULT Made(const ZORSysPreferenceRepository* ipRepository) { return ipRepository ? S_OK : E_OUTOFMEMORY; }
// Compares with the full count, so a write that stored only some of the six values would count as
// failed too.
HRESULT Written(int iCount, int iExpected) { return iCount == iExpected ? S_OK : E_OUTOFMEMORY; }
}  // namespace

TEST_P(ZORPreferencesOutOfMemory, MakingAndWritingAnswerAndChangeNothing) {
  const bool bOperatorNew = GetParam().Source == ZORAllocationFaultInjector::OperatorNew;
  const ZORFaultCase cases[] = {
      Case("CreateANewRepository", [] { return Made(ZORSysPreferenceRepository::CreatePreferenceRepository(kOther)); }),
      Case("WriteANewPreference", [] { return Written(Repository()->WritePreference(kNew, kValues, 6), 6); }),
      Case("RewriteAPreference", [] { return Written(Repository()->WritePreference(kKnown, kValues, 6), 6); }),
  };
  // Both directions are checked: operator new faults must give a result above 0, and faults from
  // the other source must not. Moving the storage to the funnel would therefore break this test.
  for (const ZORFaultCase& test : cases) EXPECT_EQ(bOperatorNew, ZORCheckFaultCase(GetParam(), test) > 0) << test.Name;
}

TEST_P(ZORPreferencesOutOfMemory, LookingUpReadingAndRemovingAllocateNothing) {
  const ZORFaultCase cases[] = {
      Case("CreateAnExistingRepository",
           [] { return Made(ZORSysPreferenceRepository::CreatePreferenceRepository(kRepository)); }),
      Case("GetRepositories",
           [] {
             // Covers a lookup that finds its repository and one that does not, in a single case.
             return Repository() && !ZORSysPreferenceRepository::GetPreferenceRepository(kOther) ? S_OK : E_FAIL;
           }),
      Case("Read",
           [] {
             // As long as the array that Make stores, so a full read answers 2.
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
  // A lookup that copied its name into a string would allocate for names this long, and the result
  // would no longer be 0.
  for (const ZORFaultCase& test : cases) EXPECT_EQ(0, ZORCheckFaultCase(GetParam(), test)) << test.Name;
}

INSTANTIATE_TEST_SUITE_P(Faults, ZORPreferencesOutOfMemory, ::testing::ValuesIn(ZORAllocationFaultModes()),
                         ZORAllocationFaultModeName);
