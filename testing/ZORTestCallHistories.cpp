// Call histories recorded for the time of a test.
#include "ZORTestCallHistories.h"

#include "ZORGraphicMaterial.h"
#include "ZORHSO.h"

ZORRecordedCallHistories::ZORRecordedCallHistories()
    : _HSOWasRecording(ZORHSO::RecordCallHistories(true)),
      _MaterialsWereRecording(ZORGraphicMaterial::RecordCallHistories(true)) {}

ZORRecordedCallHistories::~ZORRecordedCallHistories() {
  ZORHSO::RecordCallHistories(_HSOWasRecording);
  ZORGraphicMaterial::RecordCallHistories(_MaterialsWereRecording);
}
