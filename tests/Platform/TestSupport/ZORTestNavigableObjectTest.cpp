// The navigable test object when memory runs out: a list of navigation
// texts that cannot be filled is deleted, not left alive.
#include <gtest/gtest.h>

#include <new>

#include "ZORListValZORUnicodeString.h"
#include "ZORTestAllocationFaults.h"
#include "ZORTestNavigableObject.h"

TEST(ZORTestNavigableObject, AListOfTextsThatCannotBeFilledIsDeleted) {
  ZORTestNavigableObject* pObject = new ZORTestNavigableObject("Bracket");
  pObject->AnswerNavigation({"Bracket assembly, left-hand side", " rev. B"});
  for (const ZORAllocationFaultMode& mode : ZORAllocationFaultModes()) {
    SCOPED_TRACE(mode);
    const int faulted = ZORForEachAllocationFault(mode, [&](int, ZORAllocationFaultInjector& ioFaults) {
      ZORListValZORUnicodeString* pTexts = nullptr;
      try {
        pTexts = pObject->GetNavigationTexts();
      } catch (const std::bad_alloc&) {
      }
      ioFaults.Disarm();
      EXPECT_EQ(pTexts ? 1 : 0, pObject->GetTextListsAlive());
      if (pTexts) {
        EXPECT_EQ(2, pTexts->Size()) << "a list is given full or not at all";
      }
      delete pTexts;
    });
    EXPECT_LT(0, faulted);
  }
  pObject->Release();
}
