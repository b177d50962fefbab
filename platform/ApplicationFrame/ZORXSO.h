// ZORXSO.h
//
// A set of objects of the application frame (the highlighted set of an
// editor is one, ZORHSO.h). The set holds each member: a member carries one
// hold of the set's until it leaves the set or the set is destroyed. An
// object is a member at most once; members keep the order in which they
// came in.
//
//   pSet->InitElementList();
//   while (ZORBaseUnknown* pMember = pSet->NextElement()) ...   // lent, no hold
//
// The element cursor is an index into the members: InitElementList puts it
// before the first member, NextElement gives the member after it and moves
// on (null after the last). Changing the set during a walk does not
// invalidate the cursor; members are counted from the front again.
//
// Membership is by implementing object (GetImpl(0)): two interfaces of one
// object are the same member. The set indexes its members by that object,
// so that Contains, and every addition, costs the same in a set of a
// million members as in a set of ten.
//
// Room. MakeRoom(n) makes room for n more members at once, so that the next
// n additions allocate nothing and so cannot fail for lack of memory (a
// caller that must add a batch whole asks first). Emptying the set keeps
// its room: as many members as it had go back in without an allocation.
// The room goes with the set.
//
//   if (FAILED(pSet->MakeRoom(nbSaved))) ...   // nothing added, the set as it was
//   for (...) pSet->AddElement(pSaved);         // cannot fail for lack of memory
#ifndef ZORXSO_H
#define ZORXSO_H

#include "ZORCxxStandard.h"

#include <vector>

#include "ZORBaseObject.h"
#include "ZORPointerSet.h"

class ExportedByZORPlatform ZORXSO : public ZORBaseObject {
  ZOR_DECLARE_CLASS(ZORXSO)
 public:
  ZORXSO();
  // Gives up the holds on the members.
  ~ZORXSO() override;

  // Element cursor before the first member.
  virtual void InitElementList();
  // The member after the cursor, lent without a hold, or null after the last.
  virtual ZORBaseUnknown* NextElement();

  int GetSize() const { return static_cast<int>(_Members.size()); }
  // The member at a 0-based position in order of arrival, lent, or null.
  ZORBaseUnknown* GetMember(int iPosition) const;
  // Non-zero when ipObject (through any of its interfaces) is a member.
  int Contains(const ZORBaseUnknown* ipObject) const;
  // Makes room for iNbMoreMembers members beyond those the set holds: S_OK;
  // E_INVALIDARG for a negative count; E_OUTOFMEMORY, the set as it was,
  // when the room cannot be had.
  HRESULT MakeRoom(int iNbMoreMembers);

 protected:
  // Takes a hold on ipObject and makes it the last member. Answers false,
  // and takes nothing, for null or for an object already in the set. When
  // the set cannot grow it throws std::bad_alloc, with the set as it was and
  // no hold taken.
  bool InsertMember(ZORBaseUnknown* ipObject);
  // Gives up the holds on all members and empties the set; the set keeps
  // its room.
  void ClearMembers();

 private:
  std::vector<ZORBaseUnknown*> _Members;
  // GetImpl(0) of each member.
  ZORPointerSet _Implementations;
  int _Cursor = 0;
};

#endif
