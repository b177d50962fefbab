// ZORTestHolds.h
//
// Hold accounting in tests.
//
//   EXPECT_EQ(2u, ZORHoldCount(pObject));    // holds on the object behind any interface
//   auto before = ZORHoldCounts(objects);    // the same for each object of a sequence
//   ZORKeepAlive(pShared);                   // not a leak of this test
//
// After every test the test main resets the framework session and checks
// that no framework object created during the test is still alive, unless
// the test kept it on purpose. A failure prints a table in the style of a
// leak log:
//
//   class                 alive  holds
//   ZORPathElement            2      3
//
// ZORLeakTable() gives the same table for the objects created since a
// snapshot, for a test that wants to check in the middle.
#ifndef ZORTestHolds_H
#define ZORTestHolds_H

#include <cstddef>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

class ZORBaseUnknown;
class ZORBaseObject;

// Holds on the object that implements ipObject (0 for null). The
// ZORBaseObject overloads take objects that answer several interfaces.
unsigned long ZORHoldCount(const ZORBaseUnknown* ipObject);
unsigned long ZORHoldCount(const ZORBaseObject* ipObject);

// Holds on each object of iObjects, in order, for a check that a call gave
// back every hold it took: pointers to framework objects or to interfaces.
template <class TObjects>
std::vector<unsigned long> ZORHoldCounts(const TObjects& iObjects) {
  std::vector<unsigned long> holds;
  for (const auto& pObject : iObjects) {
    if constexpr (std::is_convertible_v<std::remove_cvref_t<decltype(pObject)>, const ZORBaseObject*>)
      holds.push_back(ZORHoldCount(static_cast<const ZORBaseObject*>(pObject)));
    else
      holds.push_back(ZORHoldCount(static_cast<const ZORBaseUnknown*>(pObject)));
  }
  return holds;
}

// Marks the object behind ipObject as kept on purpose by the running test.
void ZORKeepAlive(const ZORBaseUnknown* ipObject);
void ZORKeepAlive(const ZORBaseObject* ipObject);

// The live framework objects, as a set.
class ZORCensusSnapshot {
 public:
  ZORCensusSnapshot();  // the objects alive now
  bool Contains(const ZORBaseObject* ipObject) const { return _Objects.count(ipObject) != 0; }
  std::size_t Size() const { return _Objects.size(); }

 private:
  std::set<const ZORBaseObject*> _Objects;
};

// Objects alive now that are not in iBefore and not kept on purpose; the
// table is empty when there are none.
std::string ZORLeakTable(const ZORCensusSnapshot& iBefore);
// Number of such objects.
std::size_t ZORLeakCount(const ZORCensusSnapshot& iBefore);

// Called by the test main around each test.
void ZORBeginHoldAccounting();
void ZOREndHoldAccounting();
bool ZORIsKeptAlive(const ZORBaseObject* ipObject);

#endif
