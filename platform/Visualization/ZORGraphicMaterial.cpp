// Graphic materials: their values and the history of the calls that set
// them, kept in the material itself as long as it fits.
#include "ZORGraphicMaterial.h"

#include <cstring>

#include "ZORAllocation.h"

ZOR_IMPLEMENT_CLASS(ZOREventSubscriber, ZORBaseObject)
ZOR_IMPLEMENT_CLASS(ZORGraphicMaterial, ZOREventSubscriber)

ZORGraphicMaterial::ZORGraphicMaterial() = default;

ZORGraphicMaterial::~ZORGraphicMaterial() {
  if (_pCalls != _InlineCalls) ZORFrameworkFree(_pCalls);
}

int ZORGraphicMaterial::Destroy() { return static_cast<int>(Release()); }

void ZORGraphicMaterial::Record(const ZORGraphicMaterialCall& iCall) noexcept {
  if (_CallCount == _CallCapacity) {
    int capacity = _CallCapacity * 2;
    auto* pCalls = static_cast<ZORGraphicMaterialCall*>(
        ZORFrameworkAllocate(static_cast<std::size_t>(capacity) * sizeof(ZORGraphicMaterialCall)));
    if (!pCalls) {
      ++_LostCallCount;
      return;
    }
    std::memcpy(pCalls, _pCalls, static_cast<std::size_t>(_CallCount) * sizeof(ZORGraphicMaterialCall));
    if (_pCalls != _InlineCalls) ZORFrameworkFree(_pCalls);
    _pCalls = pCalls;
    _CallCapacity = capacity;
  }
  _pCalls[_CallCount++] = iCall;
}

std::vector<ZORGraphicMaterialCall> ZORGraphicMaterial::GetCallHistory() const {
  return std::vector<ZORGraphicMaterialCall>(_pCalls, _pCalls + _CallCount);
}

void ZORGraphicMaterial::SetColor(ZORColorType iKind, float iRed, float iGreen, float iBlue) {
  Record({ZORGraphicMaterialCall::SetColor, iKind, {iRed, iGreen, iBlue}});
  if (iKind < 0 || iKind >= ColorCount) return;
  _Colors[iKind][0] = iRed;
  _Colors[iKind][1] = iGreen;
  _Colors[iKind][2] = iBlue;
}

void ZORGraphicMaterial::SetCoefficient(ZORCoefficientType iKind, float iValue) {
  Record({ZORGraphicMaterialCall::SetCoefficient, iKind, {iValue, 0.0f, 0.0f}});
  if (iKind < 0 || iKind >= CoefficientCount) return;
  _Coefficients[iKind] = iValue;
}

void ZORGraphicMaterial::SetMaterialPropertiesActivation(int iActivation) {
  Record({ZORGraphicMaterialCall::SetMaterialPropertiesActivation, iActivation, {0.0f, 0.0f, 0.0f}});
  _Activation = iActivation;
}

bool ZORGraphicMaterial::GetColor(int iKind, float oRGB[3]) const {
  if (iKind < 0 || iKind >= ColorCount) return false;
  for (int i = 0; i < 3; ++i) oRGB[i] = _Colors[iKind][i];
  return true;
}

float ZORGraphicMaterial::GetCoefficient(int iKind) const {
  if (iKind < 0 || iKind >= CoefficientCount) return 0.0f;
  return _Coefficients[iKind];
}
