// ZORHostResultReplay.h
//
// Streams whole results to a sink again, in the order the run streamed
// them, so that every writer of results also writes results kept whole:
//
//   ZORHostReplayResults(results, reportWriter);
//
// Every call comes first, then the sections; a sink that writes the calls
// before the sections (the report, the JSON document) then holds nothing
// back.
#ifndef ZORHostResultReplay_H
#define ZORHostResultReplay_H

#include "run/ZORHostResultSink.h"

void ZORHostReplayResults(const ZORHostResults& iResults, ZORHostResultSink& ioSink);

#endif
