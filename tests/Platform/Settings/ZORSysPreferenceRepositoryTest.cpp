// Preference repositories: named arrays of unsigned values, read without
// touching what the repository does not hold.
#include <gtest/gtest.h>

#include <vector>

#include "ZORSession.h"
#include "ZORSysPreferenceRepository.h"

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
struct ReadCase {
  const char* Name;
  std::vector<unsigned int> Stored;  // empty: nothing stored under the name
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
    ZORResetSession();
    ZORSysPreferenceRepository* pRepository = ZORSysPreferenceRepository::CreatePreferenceRepository("BI_Preferences");
    if (!readCase.Stored.empty())
      pRepository->WritePreference("Open_Public", readCase.Stored.data(), static_cast<int>(readCase.Stored.size()));
    unsigned int values[4] = {10, 20, 30, 40};
    EXPECT_EQ(readCase.ExpectedCount, pRepository->ReadPreference("Open_Public", values, readCase.NbAsked));
    EXPECT_EQ(readCase.ExpectedValues, std::vector<unsigned int>(values, values + 4));
  }
}

TEST(ZORSysPreferenceRepository, WritingReplacesAndRemovingForgets) {
  ZORSysPreferenceRepository* pRepository = ZORSysPreferenceRepository::CreatePreferenceRepository("BI_Preferences");
  const unsigned int first[4] = {1, 2, 3, 4};
  const unsigned int second[1] = {9};
  pRepository->WritePreference("Open_Public", first, 4);
  pRepository->WritePreference("Open_Public", second, 1);
  unsigned int values[4] = {10, 20, 30, 40};
  EXPECT_EQ(1, pRepository->ReadPreference("Open_Public", values, 4));
  EXPECT_EQ((std::vector<unsigned int>{9, 20, 30, 40}), std::vector<unsigned int>(values, values + 4));

  EXPECT_EQ(1, pRepository->RemovePreference("Open_Public"));
  EXPECT_EQ(0, pRepository->RemovePreference("Open_Public"));
  EXPECT_EQ(0, pRepository->ReadPreference("Open_Public", values, 4));
  EXPECT_EQ(0, pRepository->ReadPreference(nullptr, values, 4));
  EXPECT_EQ(0, pRepository->ReadPreference("Open_Public", nullptr, 4));
  EXPECT_EQ(0, pRepository->WritePreference(nullptr, first, 4));
}
