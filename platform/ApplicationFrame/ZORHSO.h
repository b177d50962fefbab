// ZORHSO.h
//
// The highlighted set of an editor: the objects shown highlighted in its
// windows. It is a set of objects (ZORXSO.h) that holds each member.
//
//   ZORHSO* pHSO = pEditor->GetHSO();          // lent by the editor
//   pHSO->AddElement(pPart);                   // the set takes its own hold
//   pHSO->EndAddElements();                    // the additions are announced
//   pHSO->RemoveAllElements();                 // the set gives its holds up
//   pHSO->EndRemoveElements();                 // the removals are announced
//
// Changes come in batches: additions stay open until EndAddElements and
// removals until EndRemoveElements, which announce them to the windows in
// one go. While call histories are recorded (RecordCallHistories, off
// unless a test or a host turns it on), each set keeps the history of the
// calls made on it, in order, so that a host or a test can tell how the set
// was driven; otherwise it keeps none and spends nothing on it.
//
// Out of memory. No operation throws. AddElement answers E_OUTOFMEMORY when
// the set cannot grow, leaving the set as it was and taking no hold; after
// MakeRoom(n) (ZORXSO.h) the next n additions cannot fail so. Emptying the
// set (RemoveAllElements) keeps its room. A call that the history finds no
// room for is carried out all the same, left out of the history and counted
// by GetLostCallCount.
#ifndef ZORHSO_H
#define ZORHSO_H

#include "ZORCxxStandard.h"

#include <vector>

#include "ZORXSO.h"

class ExportedByZORPlatform ZORHSO : public ZORXSO {
  ZOR_DECLARE_CLASS(ZORHSO)
 public:
  enum CallKind { AddElementCall, EndAddElementsCall, EndRemoveElementsCall, RemoveAllElementsCall };
  struct Call {
    CallKind Kind;
    const ZORBaseUnknown* pElement;  // the object passed to AddElement, else null; not held
  };

  ZORHSO();
  ~ZORHSO() override;

  // Whether highlighted sets keep the history of their calls from now on
  // (they do not unless this turns it on); answers what was set before.
  static bool RecordCallHistories(bool iRecord);
  static bool RecordsCallHistories();

  // Adds ipElement with a hold of the set's. S_OK; S_FALSE when it is
  // already a member (nothing is taken); E_INVALIDARG for null;
  // E_OUTOFMEMORY when the set cannot grow (nothing is taken).
  virtual HRESULT AddElement(ZORBaseUnknown* ipElement);
  // Announces the additions made since the last announcement. S_OK.
  virtual HRESULT EndAddElements();
  // Announces the removals made since the last announcement. S_OK.
  virtual HRESULT EndRemoveElements();
  // Removes every member and gives up the set's holds. S_OK.
  virtual HRESULT RemoveAllElements();

  // Additions and removals made and not announced yet.
  int GetOpenAdditionCount() const { return _OpenAdditions; }
  int GetOpenRemovalCount() const { return _OpenRemovals; }

  // The calls made while histories were recorded, less the lost ones.
  const std::vector<Call>& GetCallHistory() const { return _History; }
  // Empties the history and gives its storage back.
  void ClearCallHistory() { std::vector<Call>().swap(_History); }
  // Calls left out of the history for lack of memory.
  int GetLostCallCount() const { return _LostCallCount; }

 private:
  void Record(CallKind iKind, const ZORBaseUnknown* ipElement) noexcept;

  std::vector<Call> _History;
  int _LostCallCount = 0;
  int _OpenAdditions = 0;
  int _OpenRemovals = 0;
};

#endif
