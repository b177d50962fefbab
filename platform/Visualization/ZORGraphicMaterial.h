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
// (like Release). The material keeps the values it was given and counts the
// calls that set them. While call histories are recorded
// (RecordCallHistories, off unless a test or a host turns it on), each
// material also keeps the history of those calls, so that they can be read
// back in call order; otherwise it keeps none, holds no storage for one and
// spends nothing on it.
//
// Out of memory. The setters never fail and never throw: the value is set
// in every case. A history takes its room from the framework's allocation
// funnel, kFirstCalls calls at first and twice as many at each growth; a
// call that finds no room is left out of the history and counted by
// GetLostCallCount.
#ifndef ZORGraphicMaterial_H
#define ZORGraphicMaterial_H

#include "ZORCxxStandard.h"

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
  // Calls that the first room of a history holds.
  static constexpr int kFirstCalls = 16;

  // Whether materials keep the history of their calls from now on (they do
  // not unless this turns it on); answers what was set before.
  static bool RecordCallHistories(bool iRecord);
  static bool RecordsCallHistories();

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
  // A copy of the history, in call order (it may throw std::bad_alloc):
  // the calls made while histories were recorded, less the lost ones.
  std::vector<ZORGraphicMaterialCall> GetCallHistory() const;
  // Calls made on the material, recorded or not.
  int GetCallCount() const { return _CallCount; }
  // Calls left out of the history for lack of memory.
  int GetLostCallCount() const { return _LostCallCount; }

 private:
  void Record(const ZORGraphicMaterialCall& iCall) noexcept;

  float _Colors[ColorCount][3] = {};
  float _Coefficients[CoefficientCount] = {};
  int _Activation = 0;
  int _CallCount = 0;
  // The history: null until a call is recorded.
  ZORGraphicMaterialCall* _pHistory = nullptr;
  int _HistorySize = 0;
  int _HistoryCapacity = 0;
  int _LostCallCount = 0;
};

#endif
