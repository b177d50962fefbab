// ZORHostItems.h
//
// A list that the run lends to the writers of its results: the number of
// its items, and a walk over them in order that can be taken as often as a
// writer needs (a table is measured before it is written). The items are
// made one at a time as the walk comes to them, from what the run holds
// anyway (the scene, the framework's lists), so that a list of a million
// names is never copied whole.
//
//   ZORHostItems<std::string> names(paths.size(), [&](const ZORHostItems<std::string>::Visit& iVisit) {
//     for (const Path& path : paths) iVisit(path.Name);
//   });
//   names.ForEach([&](const std::string& iName) { out << iName << "\n"; });
//
//   ZORHostItems<std::string> kept = ZORHostItems<std::string>::Of(results.KeptObjects);
//
// An item lives only during its visit, and the list only during the call
// that lends it: a writer that keeps anything copies it.
#ifndef ZORHostItems_H
#define ZORHostItems_H

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

template <typename Item>
class ZORHostItems {
 public:
  typedef std::function<void(const Item& iItem)> Visit;
  typedef std::function<void(const Visit& iVisit)> Walk;

  // No items.
  ZORHostItems() = default;
  ZORHostItems(std::size_t iCount, Walk iWalk) : _Count(iCount), _Walk(std::move(iWalk)) {}

  // The items of a vector, which must outlive the list.
  static ZORHostItems Of(const std::vector<Item>& iItems) {
    return ZORHostItems(iItems.size(), [&iItems](const Visit& iVisit) {
      for (const Item& item : iItems) iVisit(item);
    });
  }

  std::size_t GetCount() const { return _Count; }
  bool IsEmpty() const { return _Count == 0; }
  void ForEach(const Visit& iVisit) const {
    if (_Walk) _Walk(iVisit);
  }

 private:
  std::size_t _Count = 0;
  Walk _Walk;
};

#endif
