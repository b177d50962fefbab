// ZORGraphicMaterial.h
//
// A graphic material: three colours, six lighting coefficients and an
// activation flag.
//
//   ZORGraphicMaterial* pMaterial = new ZORGraphicMaterial();  // null when out of memory
//   pMaterial->SetColor(ZORDiffuseColor, 1.0f, 0.0f, 0.0f);
//   pMaterial->SetCoefficient(ZORTransparencyCoefficient, 0.5f);
//   pMaterial->SetMaterialPropertiesActivation(1);
//   pRecord->SetMeshMaterial(pMaterial);   // the record takes its own hold
//   pMaterial->Destroy();                  // gives up the maker's hold
//
// A new material carries one hold, for its maker; Destroy gives up one hold
// (like Release). The material keeps the values it was given and the
// history of the calls that set them, so that hosts and tests can read them
// back in call order.
#ifndef ZORGraphicMaterial_H
#define ZORGraphicMaterial_H

#include <vector>

#include "ZOREventSubscriber.h"

enum ZORColorType {
  ZORAmbientColor = 0,
  ZORDiffuseColor = 1,
  ZORSpecularColor = 2,
};

enum ZORCoefficientType {
  ZORAmbientCoefficient = 0,
  ZORDiffuseCoefficient = 1,
  ZORSpecularCoefficient = 2,
  ZORTransparencyCoefficient = 3,
  ZORShininessCoefficient = 4,
  ZORReflectivityCoefficient = 5,
};

// One call made on a material.
struct ZORGraphicMaterialCall {
  enum Operation { SetColor, SetCoefficient, SetMaterialPropertiesActivation };
  Operation What;
  int Kind;         // colour or coefficient kind; the flag for the activation
  float Values[3];  // the three components, or the coefficient in Values[0]
};

class ExportedByZORPlatform ZORGraphicMaterial : public ZOREventSubscriber {
  ZOR_DECLARE_CLASS(ZORGraphicMaterial)
 public:
  static constexpr int ColorCount = 3;
  static constexpr int CoefficientCount = 6;

  ZORGraphicMaterial();
  ~ZORGraphicMaterial() override;

  // Gives up one hold; answers the holds left.
  virtual int Destroy();
  virtual void SetColor(ZORColorType iKind, float iRed, float iGreen, float iBlue);
  virtual void SetCoefficient(ZORCoefficientType iKind, float iValue);
  virtual void SetMaterialPropertiesActivation(int iActivation);

  // The colour of kind iKind into oRGB; false for an unknown kind.
  bool GetColor(int iKind, float oRGB[3]) const;
  // The coefficient of kind iKind; 0 for an unknown kind.
  float GetCoefficient(int iKind) const;
  int GetMaterialPropertiesActivation() const { return _Activation; }
  const std::vector<ZORGraphicMaterialCall>& GetCallHistory() const { return _Calls; }

 private:
  float _Colors[ColorCount][3] = {};
  float _Coefficients[CoefficientCount] = {};
  int _Activation = 0;
  std::vector<ZORGraphicMaterialCall> _Calls;
};

#endif
