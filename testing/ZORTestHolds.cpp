/*
 * Finds leaks by comparing the addresses of live objects with an earlier snapshot. ZORKeepAlive
 * puts an address into one set shared by all callers; CollectLeaks passes over the objects in that
 * set or in the snapshot and groups the others by class. The count and the table both read that
 * grouping, so they agree on what a leak is. Beginning and ending the accounting both empty the
 * set, so a mark does not carry over to the next test.
 */
#include "ZORTestHolds.h"

#include <iomanip>
#include <map>
#include <sstream>

#include "ZORBaseObject.h"
#include "ZORObjectCensus.h"

namespace {
std::set<const ZORBaseObject*>& KeptObjects() {
  static std::set<const ZORBaseObject*> _Kept;
  return _Kept;
}
}  // namespace

unsigned long ZORHoldCount(const ZORBaseUnknown* ipObject) {
  const ZORBaseObject* pObject = ZORGetBaseObject(ipObject);
  return pObject ? pObject->GetHoldCount() : 0;
}

unsigned long ZORHoldCount(const ZORBaseObject* ipObject) { return ipObject ? ipObject->GetHoldCount() : 0; }

void ZORKeepAlive(const ZORBaseObject* ipObject) {
  if (ipObject) KeptObjects().insert(ipObject);
}

void ZORKeepAlive(const ZORBaseUnknown* ipObject) {
  // Keeps the address of the object, not of the interface: CollectLeaks looks up the ZORBaseObject
  // addresses that the census gives.
  if (const ZORBaseObject* pObject = ZORGetBaseObject(ipObject)) KeptObjects().insert(pObject);
}

bool ZORIsKeptAlive(const ZORBaseObject* ipObject) { return KeptObjects().count(ipObject) != 0; }

void ZORBeginHoldAccounting() { KeptObjects().clear(); }

void ZOREndHoldAccounting() { KeptObjects().clear(); }

ZORCensusSnapshot::ZORCensusSnapshot() {
  ZORObjectCensus::ForEach([this](const ZORBaseObject& iObject) { _Objects.insert(&iObject); });
}

namespace {
struct ClassLine {
  std::size_t Alive = 0;
  unsigned long Holds = 0;
};

std::map<std::string, ClassLine> CollectLeaks(const ZORCensusSnapshot& iBefore) {
  std::map<std::string, ClassLine> lines;
  ZORObjectCensus::ForEach([&](const ZORBaseObject& iObject) {
    if (iBefore.Contains(&iObject) || ZORIsKeptAlive(&iObject)) return;
    // The first object of a class creates a line of zeros. Two objects of one class with 1 and 2
    // holds end as alive 2, holds 3.
    ClassLine& line = lines[iObject.IsA()];
    ++line.Alive;
    line.Holds += iObject.GetHoldCount();
  });
  return lines;
}
}  // namespace

std::size_t ZORLeakCount(const ZORCensusSnapshot& iBefore) {
  std::size_t count = 0;
  for (const auto& [name, line] : CollectLeaks(iBefore)) count += line.Alive;
  return count;
}

std::string ZORLeakTable(const ZORCensusSnapshot& iBefore) {
  std::map<std::string, ClassLine> lines = CollectLeaks(iBefore);
  if (lines.empty()) return "";
  std::ostringstream table;
  table << std::left << std::setw(40) << "class" << std::right << std::setw(8) << "alive" << std::setw(8) << "holds"
        << "\n";
  for (const auto& [name, line] : lines)
    table << std::left << std::setw(40) << name << std::right << std::setw(8) << line.Alive << std::setw(8)
          << line.Holds << "\n";
  return table.str();
}
