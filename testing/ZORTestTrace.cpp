/*
 * Collects trace lines through a static callback whose context is the recorder itself. Nested
 * recorders must end in reverse order, since each puts back the sink it found.
 */
#include "ZORTestTrace.h"

ZORTraceRecorder::ZORTraceRecorder() { _PreviousSink = ZORSetTraceSink(&Record, this, &_pPreviousContext); }

ZORTraceRecorder::~ZORTraceRecorder() { ZORSetTraceSink(_PreviousSink, _pPreviousContext); }

// A null topic selects the lines recorded with an empty one.
std::vector<std::string> ZORTraceRecorder::GetTexts(const char* iTopic) const {
  std::vector<std::string> texts;
  for (const Line& line : _Lines)
    if (line.Topic == (iTopic ? iTopic : "")) texts.push_back(line.Text);
  return texts;
}

void ZORTraceRecorder::Record(const char* iTopic, const char* iText, void* ipContext) {
  static_cast<ZORTraceRecorder*>(ipContext)->_Lines.push_back(Line{iTopic, iText});
}
