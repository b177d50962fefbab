// zor-host-help-files: writes the manual page and the bash completion of
// compass-host, made from its command line as --help is (ZORHostHelp.h), for
// the build to install them with the host.
//
//   zor-host-help-files compass-host.1 compass-host.bash-completion
#include <fstream>
#include <iostream>

#include "main/ZORHostHelp.h"
#include "main/ZORHostOptions.h"

namespace {

bool Write(const char* iPath, const std::string& iText) {
  std::ofstream file(iPath, std::ios::binary | std::ios::trunc);
  file << iText;
  file.close();
  if (!file) std::cerr << "zor-host-help-files: cannot write " << iPath << "\n";
  return static_cast<bool>(file);
}

}  // namespace

int main(int iArgumentCount, char** iArguments) {
  if (iArgumentCount != 3) {
    std::cerr << "usage: zor-host-help-files MANUAL-PAGE BASH-COMPLETION\n";
    return 2;
  }
  const ZORHostHelp help = ZORHostCommandLineHelp();
  bool written = Write(iArguments[1], ZORHostManualPage(help));
  written = Write(iArguments[2], ZORHostBashCompletion(help)) && written;
  return written ? 0 : 1;
}
