// ZORRep.h
//
// A graphic representation: what the visualization draws for an object.
// Representations are framework objects; a representation is owned by the
// object whose 3D visualization built it, and callers that are given one
// borrow it.
//
// Making one copies its name: for a name that needs storage of its own,
// `new` may throw std::bad_alloc, and then leaves nothing behind.
#ifndef ZORRep_H
#define ZORRep_H

#include "ZORCxxStandard.h"

#include <string>

#include "ZORBaseObject.h"

class ExportedByZORPlatform ZORRep : public ZORBaseObject {
  ZOR_DECLARE_CLASS(ZORRep)
 public:
  explicit ZORRep(const char* iName = nullptr);
  ~ZORRep() override;

  // A name for reports and diagnostics.
  const char* GetName() const { return _Name.c_str(); }

 private:
  std::string _Name;
};

#endif
