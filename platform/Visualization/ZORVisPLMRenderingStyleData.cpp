/*
 * Keeps one hold on the mesh material for as long as a record points at it. Assignment and
 * destruction both go through SetMeshMaterial.
 */
#include "ZORVisPLMRenderingStyleData.h"

#include "ZORGraphicMaterial.h"

ZORVisPLMRenderingStyleData::ZORVisPLMRenderingStyleData() = default;

ZORVisPLMRenderingStyleData::ZORVisPLMRenderingStyleData(const ZORVisPLMRenderingStyleData& iOther)
    : _EdgeAtt(iOther._EdgeAtt), _pMeshMaterial(iOther._pMeshMaterial), _EdgeVisibility(iOther._EdgeVisibility) {
  // The initializer copied only the pointer; without this hold two records would release the same
  // one.
  if (_pMeshMaterial) _pMeshMaterial->AddRef();
}

ZORVisPLMRenderingStyleData& ZORVisPLMRenderingStyleData::operator=(const ZORVisPLMRenderingStyleData& iOther) {
  // Self-assignment keeps the material alive, since it gains a hold before losing one.
  SetMeshMaterial(iOther._pMeshMaterial);
  _EdgeAtt = iOther._EdgeAtt;
  _EdgeVisibility = iOther._EdgeVisibility;
  return *this;
}

ZORVisPLMRenderingStyleData::~ZORVisPLMRenderingStyleData() { SetMeshMaterial(nullptr); }

void ZORVisPLMRenderingStyleData::SetMeshMaterial(ZORGraphicMaterial* ipMaterial) {
  // Take the new hold first: the new material may be the one held now.
  if (ipMaterial) ipMaterial->AddRef();
  ZORGraphicMaterial* pOld = _pMeshMaterial;
  _pMeshMaterial = ipMaterial;
  if (pOld) pOld->Release();
}
