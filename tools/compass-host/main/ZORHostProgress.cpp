// The progress line of a run on a terminal (see ZORHostProgress.h).
#include "main/ZORHostProgress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "common/ZORHostText.h"

namespace {
// Back to the start of the line and erase it.
const char kEraseLine[] = "\r\x1b[K";
const std::size_t kDefaultColumns = 80;
}  // namespace

ZORHostProgress::ZORHostProgress(int iDescriptor) : _Descriptor(iDescriptor), _OnTerminal(isatty(iDescriptor) == 1) {}

ZORHostProgress::~ZORHostProgress() { Clear(); }

void ZORHostProgress::Show(const std::string& iText) {
  if (!_OnTerminal) return;
  winsize size{};
  std::size_t columns = ioctl(_Descriptor, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : kDefaultColumns;
  // One column short of the width, so that the terminal never wraps.
  std::string line = ZORHostFitToWidth(ZORHostEscapeControls("compass-host: " + iText), columns - 1);
  line = kEraseLine + line;
  // Marked first, so that a signal in the middle of the drawing erases it.
  _Drawn = 1;
  Put(line.data(), line.size());
}

void ZORHostProgress::Clear() {
  if (!_Drawn) return;
  Put(kEraseLine, sizeof kEraseLine - 1);
  _Drawn = 0;
}

void ZORHostProgress::OnSignal() noexcept {
  if (_Drawn) Put(kEraseLine, sizeof kEraseLine - 1);
}

void ZORHostProgress::Put(const char* ipText, std::size_t iSize) const noexcept {
  // Straight to the descriptor: the line must show now, and a progress line
  // that cannot be drawn is no reason to stop. Only write(2): a signal
  // handler calls this too.
  const char* pData = ipText;
  std::size_t left = iSize;
  while (left > 0) {
    ssize_t written = write(_Descriptor, pData, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    pData += written;
    left -= static_cast<std::size_t>(written);
  }
}
