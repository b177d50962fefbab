// compass-host: runs the compass operations of ZORPLMCompassBaseLight on a
// product scene and shows what came out (see ZORHostUsageText()).
#include <exception>
#include <iostream>

#include "ZORHostBuiltInScene.h"
#include "ZORHostInputError.h"
#include "ZORHostJsonWriter.h"
#include "ZORHostOptions.h"
#include "ZORHostOutputFile.h"
#include "ZORHostReportWriter.h"
#include "ZORHostRun.h"
#include "ZORHostSceneReader.h"
#include "ZORHostSceneWriter.h"
#include "ZORHostSvgWriter.h"

namespace {

const int _ExitDone = 0;
const int _ExitRunFailed = 1;
const int _ExitBadInput = 2;

int Run(int iArgumentCount, const char* const* iArguments) {
  ZORHostOptions options;
  ZORHostScene scene;
  std::string source;
  try {
    options = ZORParseHostOptions(iArgumentCount, iArguments);
    if (options.Help) {
      std::cout << ZORHostUsageText();
      return _ExitDone;
    }
    // Everything is read and checked before any output is written.
    if (options.SceneFile.empty()) {
      scene = ZORHostBuiltInScene();
      source = ZORHostBuiltInSceneSource;
    } else {
      scene = ZORReadHostSceneFile(options.SceneFile);
      source = options.SceneFile;
    }
  } catch (const ZORHostInputError& iError) {
    std::cerr << "compass-host: error: " << iError.what() << "\n";
    return _ExitBadInput;
  }

  try {
    if (!options.WriteSceneFile.empty()) {
      ZORHostWriteFile(options.WriteSceneFile, ZORHostSceneText(scene));
      return _ExitDone;
    }

    ZORHostResults results = ZORRunHost(scene, source, options.Run);
    std::string text =
        options.Json ? ZORHostFormatJson(ZORHostResultsToJson(results)) : ZORHostReportText(results);
    if (!options.SvgFile.empty()) ZORHostWriteFile(options.SvgFile, ZORHostSvgText(results));
    if (options.OutputFile.empty())
      std::cout << text << std::flush;
    else
      ZORHostWriteFile(options.OutputFile, text);

    if (!results.Leaks.empty()) {
      std::cerr << "compass-host: error: framework objects left alive after the session reset:";
      for (const std::string& leak : results.Leaks) std::cerr << " " << leak << ";";
      std::cerr << "\n";
      return _ExitRunFailed;
    }
  } catch (const ZORHostOutputError& iError) {
    std::cerr << "compass-host: error: " << iError.what() << "\n";
    return _ExitRunFailed;
  }
  if (!std::cout) {
    std::cerr << "compass-host: error: cannot write to standard output\n";
    return _ExitRunFailed;
  }
  return _ExitDone;
}

}  // namespace

int main(int argc, char** argv) {
  // The run keeps its own faults to results and exit statuses; this only
  // keeps an unforeseen one from ending the program without a word.
  try {
    return Run(argc, argv);
  } catch (const std::exception& iError) {
    std::cerr << "compass-host: internal error: " << iError.what() << "\n";
  } catch (...) {
    std::cerr << "compass-host: internal error\n";
  }
  return _ExitRunFailed;
}
