// ZORI3DGeoVisu.h
//
// The 3D visualization of an object: its graphic representation.
//
//   ZORI3DGeoVisu_var spVisu(pObject);
//   if (NULL_var != spVisu) { ZORRep* pRep = spVisu->GetRep(); ... }  // lent, no hold
#ifndef ZORI3DGeoVisu_H
#define ZORI3DGeoVisu_H

#include "ZORCxxStandard.h"

#include "ZORInterface.h"

class ZORRep;

extern ExportedByZORPlatform const IID IID_ZORI3DGeoVisu;

class ExportedByZORPlatform ZORI3DGeoVisu : public ZORBaseUnknown {
  ZOR_DECLARE_INTERFACE(ZORI3DGeoVisu)
 public:
  // Builds the representation if the object has none yet, and gives it
  // (lent, no hold), or null when the object has nothing to draw.
  virtual ZORRep* BuildRep() = 0;
  // The representation built so far (lent, no hold), or null.
  virtual ZORRep* GetRep() = 0;
};

typedef ZORInterface_var<ZORI3DGeoVisu> ZORI3DGeoVisu_var;

#endif
