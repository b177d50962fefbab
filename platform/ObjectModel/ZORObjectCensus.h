// ZORObjectCensus.h
//
// The list of live framework objects (every ZORBaseObject between its
// construction and its destruction), for leak reports: class name and hold
// count of each. Entering and leaving the census costs two pointer updates;
// nothing is allocated.
//
//   ZORObjectCensus::ForEach([](const ZORBaseObject& iObject) { ... });
#ifndef ZORObjectCensus_H
#define ZORObjectCensus_H

#include "ZORCxxStandard.h"

#include <cstddef>
#include <functional>

#include "ZORPlatformExport.h"

class ZORBaseObject;

class ExportedByZORPlatform ZORObjectCensus {
 public:
  // Number of live objects.
  static std::size_t GetLiveCount();
  // Calls iVisitor on each live object, newest first. The visitor must not
  // create or destroy framework objects.
  static void ForEach(const std::function<void(const ZORBaseObject&)>& iVisitor);

 private:
  friend class ZORBaseObject;
  static void Enter(ZORBaseObject& iObject);
  static void Leave(ZORBaseObject& iObject);
};

#endif
