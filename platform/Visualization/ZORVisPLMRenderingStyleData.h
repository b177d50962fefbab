// ZORVisPLMRenderingStyleData.h
//
// A rendering style record: edge attributes, a mesh material and an edge
// visibility flag. The edge attribute set is the record's leading member; a
// compass 2D representation is styled from it (its colour word).
//
//   ZORVisPLMRenderingStyleData* pStyles = new ZORVisPLMRenderingStyleData[n];
//   pStyles[1].SetMeshMaterial(pMaterial);     // the record holds the material
//   pStyles[1].SetEdgeAtt(ZORGraphicAttributeSet(0xFF041400u, 0xFF800096u));
//   pStyles[1].SetEdgeVisibility(0);
//
// The record holds its material: SetMeshMaterial takes a hold on the new
// material and gives up the one on the material it replaces; copying a
// record takes a hold for the copy; destroying it gives its hold up.
#ifndef ZORVisPLMRenderingStyleData_H
#define ZORVisPLMRenderingStyleData_H

#include "ZORCxxStandard.h"

#include "ZORGraphicAttributeSet.h"
#include "ZORPlatformExport.h"

class ZORGraphicMaterial;

class ExportedByZORPlatform ZORVisPLMRenderingStyleData {
 public:
  ZORVisPLMRenderingStyleData();
  ZORVisPLMRenderingStyleData(const ZORVisPLMRenderingStyleData& iOther);
  ZORVisPLMRenderingStyleData& operator=(const ZORVisPLMRenderingStyleData& iOther);
  ~ZORVisPLMRenderingStyleData();

  void SetMeshMaterial(ZORGraphicMaterial* ipMaterial);
  ZORGraphicMaterial* GetMeshMaterial() const { return _pMeshMaterial; }
  void SetEdgeAtt(const ZORGraphicAttributeSet& iEdgeAtt) { _EdgeAtt = iEdgeAtt; }
  const ZORGraphicAttributeSet& GetEdgeAtt() const { return _EdgeAtt; }
  void SetEdgeVisibility(int iVisibility) { _EdgeVisibility = iVisibility; }
  int GetEdgeVisibility() const { return _EdgeVisibility; }

 private:
  ZORGraphicAttributeSet _EdgeAtt;
  ZORGraphicMaterial* _pMeshMaterial = nullptr;
  int _EdgeVisibility = 1;
};

#endif
