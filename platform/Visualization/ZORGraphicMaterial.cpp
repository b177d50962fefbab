#include "ZORGraphicMaterial.h"

ZOR_IMPLEMENT_CLASS(ZOREventSubscriber, ZORBaseObject)
ZOR_IMPLEMENT_CLASS(ZORGraphicMaterial, ZOREventSubscriber)

ZORGraphicMaterial::ZORGraphicMaterial() = default;
ZORGraphicMaterial::~ZORGraphicMaterial() = default;

int ZORGraphicMaterial::Destroy() { return static_cast<int>(Release()); }

void ZORGraphicMaterial::SetColor(ZORColorType iKind, float iRed, float iGreen, float iBlue) {
  _Calls.push_back({ZORGraphicMaterialCall::SetColor, iKind, {iRed, iGreen, iBlue}});
  if (iKind < 0 || iKind >= ColorCount) return;
  _Colors[iKind][0] = iRed;
  _Colors[iKind][1] = iGreen;
  _Colors[iKind][2] = iBlue;
}

void ZORGraphicMaterial::SetCoefficient(ZORCoefficientType iKind, float iValue) {
  _Calls.push_back({ZORGraphicMaterialCall::SetCoefficient, iKind, {iValue, 0.0f, 0.0f}});
  if (iKind < 0 || iKind >= CoefficientCount) return;
  _Coefficients[iKind] = iValue;
}

void ZORGraphicMaterial::SetMaterialPropertiesActivation(int iActivation) {
  _Calls.push_back({ZORGraphicMaterialCall::SetMaterialPropertiesActivation, iActivation, {0.0f, 0.0f, 0.0f}});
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
