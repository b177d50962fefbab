// The version that the framework layer was built with: the macros of the
// generated header, read when the layer is compiled, so that a program can
// compare them with the ones it was compiled against.
#include "ZORVersion.h"

ZORVersion ZORGetVersion() {
  return ZORVersion{ZOR_VERSION_MAJOR, ZOR_VERSION_MINOR, ZOR_VERSION_PATCH, ZOR_VERSION_TEXT};
}
