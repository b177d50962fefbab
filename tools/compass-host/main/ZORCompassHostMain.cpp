// compass-host: runs the compass operations of ZORPLMCompassBaseLight on a
// product scene and shows what came out (see ZORHostUsageText()).
#include <unistd.h>

#include <csignal>
#include <exception>
#include <iostream>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "common/ZORHostInputError.h"
#include "outputs/ZORHostJsonWriter.h"
#include "main/ZORHostOptions.h"
#include "outputs/ZORHostOutputFile.h"
#include "main/ZORHostProgress.h"
#include "outputs/ZORHostInterruption.h"
#include "outputs/ZORHostReportWriter.h"
#include "run/ZORHostRun.h"
#include "scene/ZORHostProductSource.h"
#include "scene/json/ZORHostSceneWriter.h"
#include "outputs/ZORHostSvgWriter.h"
#include "outputs/glb/ZORHostGlbWriter.h"
#include "outputs/page/ZORHostPageWriter.h"
#include "run/ZORHostResultCollector.h"

namespace {

const int kExitDone = 0;
const int kExitRunFailed = 1;
const int kExitBadInput = 2;

// Keeps a writer of results for the run and answers it.
template <typename Writer>
Writer& Keep(std::vector<std::unique_ptr<ZORHostResultSink>>& ioWriters) {
  auto pWriter = std::make_unique<Writer>();
  Writer& writer = *pWriter;
  ioWriters.push_back(std::move(pWriter));
  return writer;
}

int Run(int iArgumentCount, const char* const* iArguments) {
  ZORHostProgress progress;
  ZORHostOptions options;
  ZORHostProduct product;
  const ZORHostScene& scene = product.Scene;
  std::string source;
  // The writers hear the results as the run makes them and write their
  // outputs when the outputs are written.
  std::vector<std::unique_ptr<ZORHostResultSink>> writers;
  // The whole results, for an output that reads them all at once: such an
  // output sets wholeResults, and the collector fills results from the run.
  ZORHostResults results;
  ZORHostResultCollector collector(results);
  bool wholeResults = false;
  std::vector<std::string> leaks;
  std::unique_ptr<ZORHostOutputFiles> pOutputs;
  auto show = [&progress](const std::string& iWhat) { progress.Show(iWhat); };
  // The progress line goes before the error takes its place.
  auto fail = [&progress](const std::exception& iError, int iStatus) {
    progress.Clear();
    std::cerr << "compass-host: error: " << iError.what() << "\n";
    return iStatus;
  };
  try {
    options = ZORParseHostOptions(iArgumentCount, iArguments);
    if (options.Help || options.Version) {
      std::cout << (options.Help ? ZORHostUsageText() : ZORHostVersionText() + "\n") << std::flush;
      return kExitDone;
    }
    std::string noPage;
    if (!options.HtmlFile.empty() && !ZORHostPageSupported(&noPage)) ZORHostCommandLineFault("--html: " + noPage);
    // Everything is read and checked, and every output planned, before the
    // run; nothing is written before the run is done.
    if (options.SceneFile == "-")
      show("reading the scene from standard input");
    else if (!options.SceneFile.empty())
      show("reading " + options.SceneFile);
    ZORHostProductInput input = ZORReadHostProduct(options.SceneFile, options.RulesFile, STDIN_FILENO);
    product = std::move(input.Product);
    source = std::move(input.Source);
    for (const std::string& warning : input.Warnings) {
      progress.Clear();
      std::cerr << "compass-host: warning: " << warning << "\n";
    }

    std::vector<ZORHostFileIdentity> inputs;
    for (const ZORHostInputFile& file : input.Files) inputs.push_back(ZORHostInputIdentity(file.Name, file.What));
    pOutputs = std::make_unique<ZORHostOutputFiles>(std::move(inputs));
    if (!options.WriteSceneFile.empty()) {
      pOutputs->Add("--write-scene", options.WriteSceneFile,
                    [&scene](std::ostream& ioOut) { ioOut << ZORHostSceneText(scene); });
    } else {
      if (!options.SvgFile.empty()) {
        ZORHostSvgWriter& svg = Keep<ZORHostSvgWriter>(writers);
        pOutputs->Add("--svg", options.SvgFile, [&svg](std::ostream& ioOut) { svg.Write(ioOut); });
      }
      if (!options.GlbFile.empty()) {
        wholeResults = true;
        pOutputs->Add("--glb", options.GlbFile,
                      [&results, &product](std::ostream& ioOut) { ZORHostWriteGlb(results, product, ioOut); });
      }
      if (!options.HtmlFile.empty()) {
        wholeResults = true;
        pOutputs->Add("--html", options.HtmlFile, [&results, &product](std::ostream& ioOut) {
          ZORHostWritePage(product.Scene, results,
                           [&results, &product](std::ostream& ioGlb) { ZORHostWriteGlb(results, product, ioGlb); }, ioOut);
        });
      }
      std::string what = options.OutputFile.empty() ? (options.Json ? "the JSON document" : "the report") : "--output";
      std::string target = options.OutputFile.empty() ? "-" : options.OutputFile;
      if (options.Json) {
        ZORHostJsonWriter& json = Keep<ZORHostJsonWriter>(writers);
        pOutputs->Add(what, target, [&json](std::ostream& ioOut) { json.Write(ioOut); });
      } else {
        ZORHostReportWriter& report = Keep<ZORHostReportWriter>(writers);
        pOutputs->Add(what, target, [&report](std::ostream& ioOut) { report.Write(ioOut); });
      }
    }
  } catch (const ZORHostInputError& iError) {
    return fail(iError, kExitBadInput);
  } catch (const ZORHostOutputError& iError) {
    return fail(iError, kExitRunFailed);
  }

  try {
    if (options.WriteSceneFile.empty()) {
      options.Run.Progress = show;
      std::vector<ZORHostResultSink*> sinks;
      for (const std::unique_ptr<ZORHostResultSink>& pWriter : writers) sinks.push_back(pWriter.get());
      if (wholeResults) sinks.push_back(&collector);
      leaks = ZORRunHost(scene, source, options.Run, sinks);
    }
    pOutputs->Write({show, [&progress] { progress.Clear(); }});
  } catch (const ZORHostOutputError& iError) {
    return fail(iError, kExitRunFailed);
  } catch (const ZORHostSpoolError& iError) {
    // A writer's temporary file (in $TMPDIR) that cannot be made or written.
    return fail(iError, kExitRunFailed);
  }
  progress.Clear();

  if (!leaks.empty()) {
    std::cerr << "compass-host: error: framework objects left alive after the session reset:";
    for (const std::string& leak : leaks) std::cerr << " " << leak << ";";
    std::cerr << "\n";
    return kExitRunFailed;
  }
  return kExitDone;
}

}  // namespace

int main(int argc, char** argv) {
  // A reader that goes away (compass-host ... | head) is seen as a write
  // that answers EPIPE: that output is done, and the others are written.
  std::signal(SIGPIPE, SIG_IGN);
  // A file that grows past the size limit (ulimit -f) is a write that
  // answers EFBIG: the outputs are rolled back and the run says so.
  std::signal(SIGXFSZ, SIG_IGN);
  // SIGINT, SIGTERM and SIGHUP remove what the run left half-made.
  ZORHostInstallInterruption();
  // The run keeps its own faults to results and exit statuses; what reaches
  // this point is memory running out, or, as a last resort, a fault of the
  // host itself, which still ends the program with a word.
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::cerr << "compass-host: error: out of memory\n";
  } catch (const std::exception& iError) {
    std::cerr << "compass-host: internal error: " << iError.what() << "\n";
  } catch (...) {
    std::cerr << "compass-host: internal error\n";
  }
  return kExitRunFailed;
}
