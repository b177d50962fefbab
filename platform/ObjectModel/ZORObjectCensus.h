// ZORObjectCensus.h
//
// The census of live framework objects (every ZORBaseObject between its
// construction and its destruction). It always counts them (GetLiveCount),
// for one counter. For leak reports it can also list them, with the class
// name and the hold count of each: only while listing is on (StartListing),
// which it is not unless a test or a host turns it on, and only the objects
// made from then on. With listing off an object carries nothing for the
// census, and entering or leaving it costs the counter alone.
//
//   ZORObjectCensus::StartListing();            // a test main, a host that reports leaks
//   ...
//   ZORObjectCensus::ForEach([](const ZORBaseObject& iObject) { ... });
//   ZORObjectCensus::StopListing();             // the list is forgotten, its storage given back
//
// The list is a table of the blocks of memory that hold listed objects, a
// bit for each object (a few bytes an object where objects lie close
// together, some 21 bytes where each has a block of its own), taken with
// malloc, outside the framework's allocation
// funnel and operator new: allocation faults that a test makes never reach
// it, and listing never fails an object's construction. An object that the
// table finds no room for is left out of it and counted (GetUnlistedCount).
// Entering, leaving and visiting throw nothing.
#ifndef ZORObjectCensus_H
#define ZORObjectCensus_H

#include "ZORCxxStandard.h"

#include <cstddef>
#include <functional>

#include "ZORPlatformExport.h"

class ZORBaseObject;

class ExportedByZORPlatform ZORObjectCensus {
 public:
  // Number of live objects, listed or not.
  static std::size_t GetLiveCount();

  // Lists the objects made from now on (nothing changes if listing is on).
  static void StartListing();
  // Forgets the list and gives its storage back.
  static void StopListing();
  static bool IsListing();
  // Objects left out of the list for lack of memory since listing started.
  static std::size_t GetUnlistedCount();

  // Calls iVisitor on each listed live object, in no particular order. The
  // visitor must not create or destroy framework objects.
  static void ForEach(const std::function<void(const ZORBaseObject&)>& iVisitor);

 private:
  friend class ZORBaseObject;
  static void Enter(const ZORBaseObject& iObject) noexcept;
  static void Leave(const ZORBaseObject& iObject) noexcept;
};

#endif
