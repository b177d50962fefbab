#include "ZORFrmEditor.h"

#include "ZORHSO.h"
#include "ZORSession.h"

ZOR_IMPLEMENT_CLASS(ZORFrmEditor, ZORBaseObject)

namespace {
ZORFrmEditor*& CurrentEditor() {
  static ZORFrmEditor* _pCurrent = nullptr;
  return _pCurrent;
}

ZORSessionResetHook _SessionReset([] { ZORFrmEditor::SetCurrentEditor(nullptr); });
}  // namespace

ZORFrmEditor::ZORFrmEditor(HSOSetting iSetting) {
  if (iSetting == WithHSO) _pHSO = new ZORHSO();
}

ZORFrmEditor::~ZORFrmEditor() {
  if (_pHSO) _pHSO->Release();
}

ZORFrmEditor* ZORFrmEditor::GetCurrentEditor() { return CurrentEditor(); }

void ZORFrmEditor::SetCurrentEditor(ZORFrmEditor* ipEditor) {
  ZORFrmEditor* pPrevious = CurrentEditor();
  if (pPrevious == ipEditor) return;
  if (ipEditor) ipEditor->AddRef();
  CurrentEditor() = ipEditor;
  // Released last: the previous editor may be destroyed here, and whatever
  // its destruction does already sees the new current editor.
  if (pPrevious) pPrevious->Release();
}
