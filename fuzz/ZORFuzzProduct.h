// ZORFuzzProduct.h
//
// A product and the session around it, generated from fuzz input, for the
// fuzzer of the library's operations:
//
//   FuzzedDataProvider data(ipData, iSize);
//   ZORFuzzProduct product(data);                 // objects, paths, display, session
//   ... operations on product.GetSelection(), product.GetVisuComponents() ...
//   // the caller's outputs given up, ZORResetSession() run:
//   product.EmptyHighlightedSet();
//   std::string wrong = product.DescribeHoldChanges();   // empty: every hold as built
//
// What it builds, each part chosen by the input: a forest of product objects
// (assemblies, parts, plain objects answering the selectable, navigation
// rep-instance and UI tree-node interfaces as chosen), a selection of paths
// from a top object down to a chosen one (with null entries at times), visu
// components with their representations, a viewer, a window (none, plain, or
// one with compass management), the current editor with its highlighted set,
// and the session: current workshop and workbench, BI service object and BI
// colours, openness contexts and colours, colour overrides, online state and
// queued readings, and answers of the openness manager.
//
// Ownership. The product keeps one hold on each object, path, visu component,
// window and editor it made, and gives them up when it goes; the selection
// list only points to the paths. What belongs to the session (BI service
// object, openness contexts, preferences, the frame's hold on the current
// editor) is given up by ZORResetSession(). The holds taken for the
// highlighted set are not part of "as built": EmptyHighlightedSet gives them
// up before the comparison.
#ifndef ZORFuzzProduct_H
#define ZORFuzzProduct_H

#include <fuzzer/FuzzedDataProvider.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ZORListPtrZORPathElement.h"

class ZORBaseObject;
class ZORFrmEditor;
class ZORFrmWindow;
class ZORPathElement;
class ZORTestProductObject;
class ZORTestVisuComponent;
class ZORViewer;

class ZORFuzzProduct {
 public:
  explicit ZORFuzzProduct(FuzzedDataProvider& ioData);
  ~ZORFuzzProduct();
  ZORFuzzProduct(const ZORFuzzProduct&) = delete;
  ZORFuzzProduct& operator=(const ZORFuzzProduct&) = delete;

  const ZORListPtrZORPathElement& GetSelection() const { return _Selection; }
  ZORListPtrZORPathElement& GetSelection() { return _Selection; }
  const std::vector<ZORTestProductObject*>& GetObjects() const { return _Objects; }
  const std::vector<ZORTestVisuComponent*>& GetVisuComponents() const { return _VisuComponents; }
  // Null when the input chose none.
  ZORFrmWindow* GetWindow() const { return _pWindow; }
  ZORViewer* GetViewer() const { return _pViewer.get(); }

  // Gives up the highlighted set's holds: its members go.
  void EmptyHighlightedSet();
  // The objects whose hold count is not what it was once the product was
  // built, one line each; empty when there are none.
  std::string DescribeHoldChanges() const;

 private:
  void BuildObjects(FuzzedDataProvider& ioData);
  void BuildSelection(FuzzedDataProvider& ioData);
  void BuildDisplay(FuzzedDataProvider& ioData);
  void BuildSession(FuzzedDataProvider& ioData);
  void BuildEditor(FuzzedDataProvider& ioData);
  void Keep(ZORBaseObject* ipObject);

  std::vector<ZORTestProductObject*> _Objects;
  // Parent position of each object, -1 for a top object.
  std::vector<int> _Parents;
  std::vector<ZORPathElement*> _Paths;
  ZORListPtrZORPathElement _Selection;
  std::vector<ZORTestVisuComponent*> _VisuComponents;
  std::unique_ptr<ZORViewer> _pViewer;
  ZORFrmWindow* _pWindow = nullptr;
  ZORFrmEditor* _pEditor = nullptr;
  // Every framework object the product holds, with its hold count once built.
  std::vector<std::pair<const ZORBaseObject*, unsigned long>> _BuiltHolds;
};

#endif
