// The trace channel: the default line on stderr, and sinks that capture it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZORTestTrace.h"
#include "ZORTrace.h"

TEST(ZORTrace, DefaultSinkWritesTopicAndTextOnALineOfStderr) {
  struct {
    const char* Topic;
    const char* Text;
    const char* Line;
  } const cases[] = {
      {"ZORPLMCompDumpUtilities", "label 7", "ZORPLMCompDumpUtilities: label 7\n"},
      {"Topic", "", "Topic: \n"},
      {nullptr, nullptr, ": \n"},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.Line);
    ::testing::internal::CaptureStderr();
    ZORTraceLine(testCase.Topic, testCase.Text);
    EXPECT_EQ(testCase.Line, ::testing::internal::GetCapturedStderr());
  }
}

TEST(ZORTrace, RecordersNestAndGiveTheChannelBack) {
  ::testing::internal::CaptureStderr();
  {
    ZORTraceRecorder outer;
    ZORTraceLine("A", "one");
    {
      ZORTraceRecorder inner;
      ZORTraceLine("B", "two");
      ZORTraceLine(nullptr, "three");
      EXPECT_EQ(std::vector<std::string>({"two"}), inner.GetTexts("B"));
      EXPECT_EQ(std::vector<std::string>({"three"}), inner.GetTexts(""));
    }
    ZORTraceLine("A", "four");
    EXPECT_EQ(std::vector<std::string>({"one", "four"}), outer.GetTexts("A"));
    EXPECT_EQ(2u, outer.GetLines().size());
  }
  ZORTraceLine("A", "five");
  EXPECT_EQ("A: five\n", ::testing::internal::GetCapturedStderr());
}

TEST(ZORTrace, SetSinkGivesBackThePreviousSinkAndContext) {
  int context = 0;
  ZORTraceSink sink = [](const char*, const char*, void* ipContext) { ++*static_cast<int*>(ipContext); };
  void* pPreviousContext = &context;
  EXPECT_EQ(nullptr, ZORSetTraceSink(sink, &context, &pPreviousContext));
  EXPECT_EQ(nullptr, pPreviousContext);
  ZORTraceLine("A", "one");
  EXPECT_EQ(1, context);
  EXPECT_EQ(sink, ZORSetTraceSink(nullptr, nullptr, &pPreviousContext));
  EXPECT_EQ(&context, pPreviousContext);
}
