// ZORPLMRenderingStyleModify.h
//
// The notification that the PLM rendering style of an object changes: the
// object concerned is to be drawn, in a view mode, with the style registered
// under (view mode, style index) in the rendering-style manager.
//
//   ZORPLMRenderingStyleModify notification(pObject, PLMRSStyleChanged, 2, 5);
//   spModelEvents->SendModelNotification(notification);
//   notification.GetObject();      // pObject
//   notification.GetStyleIndex();  // 5
//
// The notification lends the object concerned: it takes no hold on it, so
// it lives no longer than the send it was built for.
#ifndef ZORPLMRenderingStyleModify_H
#define ZORPLMRenderingStyleModify_H

#include "ZORCxxStandard.h"

#include "ZORModelNotification.h"

class ZORBaseUnknown;

// What happened to the style of the object concerned.
enum PLMRSEventKind {
  PLMRSStyleChanged = 0,  // the object takes the style named by the notification
};

class ExportedByZORPlatform ZORPLMRenderingStyleModify : public ZORModelNotification {
 public:
  ZORPLMRenderingStyleModify(ZORBaseUnknown* ipObject, PLMRSEventKind iKind, unsigned int iPLMViewMode,
                             unsigned int iStyleIndex);
  ~ZORPLMRenderingStyleModify() override;

  ZORBaseUnknown* GetObject() const { return _pObject; }
  PLMRSEventKind GetKind() const { return _Kind; }
  unsigned int GetPLMViewMode() const { return _PLMViewMode; }
  unsigned int GetStyleIndex() const { return _StyleIndex; }

 private:
  ZORBaseUnknown* _pObject;
  PLMRSEventKind _Kind;
  unsigned int _PLMViewMode;
  unsigned int _StyleIndex;
};

#endif
