// ZORTestTrace.h
//
// Recording of the framework's trace lines in tests.
//
//   ZORTraceRecorder trace;                  // installed until the end of the scope
//   Operation(...);
//   EXPECT_EQ(std::vector<std::string>({"label 7"}), trace.GetTexts("ZORPLMCompDumpUtilities"));
//
// While a recorder lives, the lines go to it instead of stderr; its
// destruction puts back the sink that was installed before.
#ifndef ZORTestTrace_H
#define ZORTestTrace_H

#include <string>
#include <vector>

#include "ZORTrace.h"

class ZORTraceRecorder {
 public:
  struct Line {
    std::string Topic;
    std::string Text;
  };

  ZORTraceRecorder();
  ~ZORTraceRecorder();
  ZORTraceRecorder(const ZORTraceRecorder&) = delete;
  ZORTraceRecorder& operator=(const ZORTraceRecorder&) = delete;

  const std::vector<Line>& GetLines() const { return _Lines; }
  // The texts of the lines of one topic, in order.
  std::vector<std::string> GetTexts(const char* iTopic) const;
  void Clear() { _Lines.clear(); }

 private:
  static void Record(const char* iTopic, const char* iText, void* ipContext);

  std::vector<Line> _Lines;
  ZORTraceSink _PreviousSink = nullptr;
  void* _pPreviousContext = nullptr;
};

#endif
