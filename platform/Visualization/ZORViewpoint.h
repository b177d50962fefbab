// ZORViewpoint.h
//
// A viewpoint of a viewer. _PLMViewMode is the PLM view mode in which the
// viewpoint shows its objects (-1: no PLM view mode); the compass writes it
// directly.
#ifndef ZORViewpoint_H
#define ZORViewpoint_H

#include "ZORCxxStandard.h"

#include "ZORPlatformExport.h"

class ExportedByZORPlatform ZORViewpoint {
 public:
  ZORViewpoint();
  virtual ~ZORViewpoint();
  ZORViewpoint(const ZORViewpoint&) = delete;
  ZORViewpoint& operator=(const ZORViewpoint&) = delete;

  int _PLMViewMode = -1;
};

#endif
