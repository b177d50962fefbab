/*
 * Makes a viewer with or without a main viewpoint, which is destroyed with it.
 */
#include "ZORViewer.h"

#include "ZORViewpoint.h"

ZORViewpoint::ZORViewpoint() = default;
ZORViewpoint::~ZORViewpoint() = default;

ZORViewer::ZORViewer(ViewpointSetting iSetting) {
  if (iSetting == WithMainViewpoint) _pMainViewpoint = new ZORViewpoint();
}

ZORViewer::~ZORViewer() { delete _pMainViewpoint; }
