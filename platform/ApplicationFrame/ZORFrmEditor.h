// ZORFrmEditor.h
//
// An editor of the application: the document being worked on, with its
// highlighted set (ZORHSO.h). The application has at most one current
// editor, which the host (or a test) makes current.
//
//   ZORFrmEditor* pEditor = new ZORFrmEditor();      // with a highlighted set
//   ZORFrmEditor::SetCurrentEditor(pEditor);         // the frame takes a hold
//   pEditor->Release();                              // the frame keeps it alive
//   ZORHSO* pHSO = ZORFrmEditor::GetCurrentEditor()->GetHSO();   // both lent
//   ZORFrmEditor::SetCurrentEditor(nullptr);         // the frame's hold goes
//
// The editor owns its highlighted set and destroys it with itself. An
// editor made WithoutHSO, or whose set could not be allocated, has none.
// The current editor belongs to the session: ZORResetSession() makes it
// null again and gives up the frame's hold.
#ifndef ZORFrmEditor_H
#define ZORFrmEditor_H

#include "ZORCxxStandard.h"

#include "ZORBaseObject.h"

class ZORHSO;

class ExportedByZORPlatform ZORFrmEditor : public ZORBaseObject {
  ZOR_DECLARE_CLASS(ZORFrmEditor)
 public:
  enum HSOSetting { WithHSO, WithoutHSO };

  explicit ZORFrmEditor(HSOSetting iSetting = WithHSO);
  ~ZORFrmEditor() override;

  // The editor's highlighted set, lent without a hold, or null.
  ZORHSO* GetHSO() const { return _pHSO; }

  // The current editor, lent without a hold, or null.
  static ZORFrmEditor* GetCurrentEditor();
  // Makes ipEditor (null: none) the current editor. The frame holds the
  // current editor and gives up its hold on the previous one.
  static void SetCurrentEditor(ZORFrmEditor* ipEditor);

 private:
  ZORHSO* _pHSO = nullptr;
};

#endif
