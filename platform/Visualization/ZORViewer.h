// ZORViewer.h
//
// A viewer: the drawing area of a window, with its main viewpoint.
//
//   ZORViewer viewer;                        // with a main viewpoint
//   viewer.GetMainViewpoint()->_PLMViewMode = 2;
//   ZORViewer bare(ZORViewer::WithoutViewpoint);
//   bare.GetMainViewpoint();                 // null
//
// A viewer made WithMainViewpoint that cannot have its viewpoint (out of
// memory) is not made: the constructor throws std::bad_alloc.
#ifndef ZORViewer_H
#define ZORViewer_H

#include "ZORCxxStandard.h"

#include "ZORPlatformExport.h"

class ZORViewpoint;

class ExportedByZORPlatform ZORViewer {
 public:
  enum ViewpointSetting { WithMainViewpoint, WithoutViewpoint };

  explicit ZORViewer(ViewpointSetting iSetting = WithMainViewpoint);
  virtual ~ZORViewer();
  ZORViewer(const ZORViewer&) = delete;
  ZORViewer& operator=(const ZORViewer&) = delete;

  // The main viewpoint, owned by the viewer, or null when it has none.
  ZORViewpoint* GetMainViewpoint() const { return _pMainViewpoint; }

 private:
  ZORViewpoint* _pMainViewpoint = nullptr;
};

#endif
