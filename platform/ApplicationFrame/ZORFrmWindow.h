// ZORFrmWindow.h
//
// A document window of the application. A window may show a PLM compass,
// whose viewer the compass services look up (ZORPLMCompBaseUtilities).
// Windows are framework objects; classes derived from ZORFrmWindow answer
// further interfaces.
//
//   ZORFrmWindow* pWindow = new ZORFrmWindow("Product1");
//   pWindow->SetCompassViewer(&viewer);     // lent: the window does not own it
//
// Making a window copies its name: for a name that needs storage of its own,
// `new` may throw std::bad_alloc, and then leaves nothing behind.
#ifndef ZORFrmWindow_H
#define ZORFrmWindow_H

#include "ZORCxxStandard.h"

#include <string>

#include "ZORBaseObject.h"

class ZORViewer;

class ExportedByZORPlatform ZORFrmWindow : public ZORBaseObject {
  ZOR_DECLARE_CLASS(ZORFrmWindow)
 public:
  explicit ZORFrmWindow(const char* iName = nullptr);
  ~ZORFrmWindow() override;

  const char* GetName() const { return _Name.c_str(); }

  // The viewer of the window's compass, or null when the window shows no
  // compass. The viewer is lent; it must outlive its use by the window.
  ZORViewer* GetCompassViewer() const { return _pCompassViewer; }
  void SetCompassViewer(ZORViewer* ipViewer) { _pCompassViewer = ipViewer; }

 private:
  std::string _Name;
  ZORViewer* _pCompassViewer = nullptr;
};

#endif
