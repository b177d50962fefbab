// Graphic materials: their values, the count of the calls that set them,
// and the history of those calls while histories are recorded.
#include "ZORGraphicMaterial.h"

#include <cstring>

#include "ZORAllocation.h"

ZOR_IMPLEMENT_CLASS(ZOREventSubscriber, ZORBaseObject)
ZOR_IMPLEMENT_CLASS(ZORGraphicMaterial, ZOREventSubscriber)

namespace {
// One switch shared by all materials. Turning it off stops further recording but leaves the
// histories already kept.
bool _RecordCallHistories = false;
}  // namespace

bool ZORGraphicMaterial::RecordCallHistories(bool iRecord) {
  const bool previous = _RecordCallHistories;
  _RecordCallHistories = iRecord;
  return previous;
}

bool ZORGraphicMaterial::RecordsCallHistories() { return _RecordCallHistories; }

ZORGraphicMaterial::ZORGraphicMaterial() = default;

ZORGraphicMaterial::~ZORGraphicMaterial() { ZORFrameworkFree(_pHistory); }

int ZORGraphicMaterial::Destroy() { return static_cast<int>(Release()); }

// Counts the call, then appends it to the history if recording is on. The count comes before the
// early returns, so it includes unrecorded and lost calls.
void ZORGraphicMaterial::Record(const ZORGraphicMaterialCall& iCall) noexcept {
  ++_CallCount;
  if (!_RecordCallHistories) return;
  if (_HistorySize == _HistoryCapacity) {
    // Room grows 16, 32, 64: the seventeenth recorded call finds size and capacity both 16 and
    // moves the history to a block of 32.
    const int capacity = _HistoryCapacity ? 2 * _HistoryCapacity : kFirstCalls;
    auto* pHistory = static_cast<ZORGraphicMaterialCall*>(
        ZORFrameworkAllocate(static_cast<std::size_t>(capacity) * sizeof(ZORGraphicMaterialCall)));
    // The old block, size and capacity are untouched, so earlier calls stay readable and the next
    // recorded call tries to grow again.
    if (!pHistory) {
      ++_LostCallCount;
      return;
    }
    // On the first growth _pHistory is null, which memcpy does not accept even for zero bytes.
    if (_HistorySize > 0)
      std::memcpy(pHistory, _pHistory, static_cast<std::size_t>(_HistorySize) * sizeof(ZORGraphicMaterialCall));
    // Freed only after the copy, which reads from it.
    ZORFrameworkFree(_pHistory);
    _pHistory = pHistory;
    _HistoryCapacity = capacity;
  }
  _pHistory[_HistorySize++] = iCall;
}

std::vector<ZORGraphicMaterialCall> ZORGraphicMaterial::GetCallHistory() const {
  return std::vector<ZORGraphicMaterialCall>(_pHistory, _pHistory + _HistorySize);
}

void ZORGraphicMaterial::SetColor(ZORColorType iKind, float iRed, float iGreen, float iBlue) {
  // Recorded before the range check, so a call with an unknown kind is counted too, though it sets
  // no colour.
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
  // For an unknown kind oRGB keeps what the caller had in it.
  if (iKind < 0 || iKind >= ColorCount) return false;
  for (int i = 0; i < 3; ++i) oRGB[i] = _Colors[iKind][i];
  return true;
}

float ZORGraphicMaterial::GetCoefficient(int iKind) const {
  if (iKind < 0 || iKind >= CoefficientCount) return 0.0f;
  return _Coefficients[iKind];
}
