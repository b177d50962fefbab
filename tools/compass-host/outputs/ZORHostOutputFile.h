// ZORHostOutputFile.h
//
// The outputs of one run (the report or JSON document, the picture, a
// written scene), written together: either every output is written, or none
// is left where it was asked for.
//
//   ZORHostOutputFiles outputs({ZORHostInputIdentity("bike.json"), ZORHostInputIdentity("rules.json", "the rules")});
//   outputs.Add("--svg", "picture.svg", [&](std::ostream& ioOut) { ZORHostWriteSvg(results, ioOut); });
//   outputs.Add("--output", "-", [&](std::ostream& ioOut) { ZORHostWriteReport(results, ioOut); });
//   ...                                    // the run fills results
//   outputs.Write();                       // throws ZORHostOutputError; then nothing was put in place
//
// What each target gets:
//   "-"                    standard output, written in place.
//   a regular file, or a   written into a new file beside it, which is renamed
//   name that is free      over the target once every output is complete; a
//                          file that is replaced keeps its permissions, and
//                          its owner and group where the process may set them.
//   a regular file of      rewritten in place, after every other output is in
//   several links, or in a place (its new content waits in a file without a
//   directory that takes   name in $TMPDIR or /tmp, and its old content too,
//   no new file            to be put back when the rewrite fails).
//   a symbolic link        followed to the end of its chain; the file it leads
//                          to is replaced (or made), never the link.
//   /dev/stdout, /dev/fd/N the descriptor of this process that it names,
//   (a descriptor of ours) written in place: a pipe, a terminal, a process
//                          substitution, a file the shell opened.
//   anything else          written in place and never replaced: a device, a
//                          FIFO (which waits for its reader).
//   a directory            refused (ZORHostOutputError).
//
// Add refuses, with a ZORHostInputError, a target that is the input scene
// (the same file by any name or link) and two outputs that are the same
// file or both standard output; a target that cannot be written (its
// directory is missing, a link chain too long) gives a ZORHostOutputError.
// Write writes the files to be replaced and the contents of the files to
// be rewritten first, then the outputs written in place, then puts the files
// in place, then rewrites; when anything fails, the new files are removed and
// files already put in place or rewritten are put back where that can be
// done. What went into a pipe or a device cannot be taken back. An exception
// from a writer leaves nothing in place either. A pipe whose reader goes
// away early (compass-host | head) has read what it wanted: it is no fault,
// and the other outputs are written.
//
// SIGINT, SIGTERM or SIGHUP while Write runs (ZORHostInterruption.h)
// removes every new file and puts back every file already replaced; a
// rewrite in place holds the signals until every output is whole.
#ifndef ZORHostOutputFile_H
#define ZORHostOutputFile_H

#include <sys/types.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "outputs/ZORHostInterruption.h"

class ZORHostOutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Which file an input is, so that no output replaces it.
struct ZORHostFileIdentity {
  bool Known = false;
  dev_t Device = 0;
  ino_t Inode = 0;
  // How the input is named in messages.
  std::string Name;
  // What the input is to the run, in messages: "the scene", "the rules".
  std::string What = "the scene";
};

// The identity of the input file iFileName ("-": standard input, which is
// a file only when the shell opened one); unknown when it cannot be seen.
ZORHostFileIdentity ZORHostInputIdentity(const std::string& iFileName, const std::string& iWhat = "the scene");

class ZORHostOutputFiles final : private ZORHostCleanup {
 public:
  typedef std::function<void(std::ostream& ioOut)> Writer;

  // What a person watching hears while the outputs are written: Show the
  // name of each output before it is written into a file, Clear before
  // anything is written in place (standard output may be the terminal that
  // shows the progress line). Either may be empty.
  struct Progress {
    std::function<void(const std::string&)> Show;
    std::function<void()> Clear;
  };

  // No output may replace any of iInputs, the files the run reads.
  explicit ZORHostOutputFiles(std::vector<ZORHostFileIdentity> iInputs = {});
  // Removes whatever new file is not put in place.
  ~ZORHostOutputFiles();
  ZORHostOutputFiles(const ZORHostOutputFiles&) = delete;
  ZORHostOutputFiles& operator=(const ZORHostOutputFiles&) = delete;

  // iOption names the output in messages ("--svg"); iTarget is a file name
  // or "-". iWriter is called once, by Write.
  void Add(const std::string& iOption, const std::string& iTarget, Writer iWriter);

  void Write(const Progress& iProgress = {});

  struct Output;

 private:
  // Removes the new files and puts back the files replaced; iForget clears
  // what it undid. Async-signal-safe.
  void UndoPlacing(bool iForget) noexcept;
  // Puts the old content back into the files rewritten so far; false when
  // one could not be.
  bool PutBackRewritten() noexcept;
  void OnSignal() noexcept override;

  std::vector<ZORHostFileIdentity> _Inputs;
  std::vector<std::unique_ptr<Output>> _Outputs;
  // The outputs are whole: a signal has nothing to undo. Read by the signal
  // handler.
  volatile bool _Done = false;
};

#endif
