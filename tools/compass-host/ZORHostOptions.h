// ZORHostOptions.h
//
// The command line of compass-host:
//
//   compass-host [--json] [--svg FILE] [--output FILE] [--view-modes LIST]
//                [--steps LIST] [--write-scene FILE] [SCENE.json]
//
//   ZORHostOptions options = ZORParseHostOptions(argc, argv);   // throws ZORHostInputError
//   if (options.Help) std::cout << ZORHostUsageText();
//
// Options take their value as the next word or after "=" (--svg=out.svg).
// A fault (unknown option, missing value, bad list) throws a
// ZORHostInputError with an empty file name.
#ifndef ZORHostOptions_H
#define ZORHostOptions_H

#include <string>
#include <vector>

#include "ZORHostRun.h"

struct ZORHostOptions {
  bool Help = false;
  bool Json = false;
  std::string SceneFile;  // empty: the built-in scene
  std::string SvgFile;
  std::string OutputFile;  // empty: standard output
  std::string WriteSceneFile;
  ZORHostRunOptions Run;
};

ZORHostOptions ZORParseHostOptions(int iArgumentCount, const char* const* iArguments);

std::string ZORHostUsageText();

#endif
