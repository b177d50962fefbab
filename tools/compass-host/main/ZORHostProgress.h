// ZORHostProgress.h
//
// The progress line of a run, for a person who watches a terminal: one
// line on standard error, redrawn in place as the run goes from one piece of
// work to the next and erased when it is done, so that a long run never
// sits silent and a finished one leaves only its output.
//
//   ZORHostProgress progress;                     // draws only when stderr is a terminal
//   progress.Show("reading bike.json");
//   progress.Show("[shading] ZORPLMCompShadingUtilities::SetPLMViewMode(view mode 2, compass viewer)");
//   progress.Clear();                             // before any other message; the destructor does it too
//
// When the descriptor is not a terminal (a file, a pipe, a log) nothing is
// ever written to it. The text is shown through ZORHostEscapeControls and
// cut to the terminal's width. A signal that ends the host
// (ZORHostInterruption.h) erases the line too.
#ifndef ZORHostProgress_H
#define ZORHostProgress_H

#include <csignal>
#include <string>

#include "outputs/ZORHostInterruption.h"

class ZORHostProgress final : private ZORHostCleanup {
 public:
  explicit ZORHostProgress(int iDescriptor = 2);
  ~ZORHostProgress();
  ZORHostProgress(const ZORHostProgress&) = delete;
  ZORHostProgress& operator=(const ZORHostProgress&) = delete;

  void Show(const std::string& iText);
  void Clear();

 private:
  void OnSignal() noexcept override;
  void Put(const char* ipText, std::size_t iSize) const noexcept;

  int _Descriptor;
  bool _OnTerminal;
  // Read by the signal handler.
  volatile std::sig_atomic_t _Drawn = 0;
  ZORHostCleanupScope _Scope{*this};
};

#endif
