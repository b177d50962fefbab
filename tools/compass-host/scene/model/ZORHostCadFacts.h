// ZORHostCadFacts.h
//
// What a CAD product says of one of its instances, kept on the scene object
// made of it (ZORHostSceneObject::Cad), so that rules can choose the
// compass's colours by it and a scene written out keeps it:
//
//   if (const ZORHostOutOfLine<ZORHostCadFacts>& cad = object.Cad; cad && cad->HasColor)
//     Use(cad->Color);
//
// Plain data, owned by value. The CAD readers (scene/cad/) fill it; the
// scene reader reads it back from a scene's "cad" fields.
#ifndef ZORHostCadFacts_H
#define ZORHostCadFacts_H

#include <string>
#include <vector>

#include "scene/model/ZORHostColor.h"

// One user-defined attribute of a product: a name and its value as text.
struct ZORHostCadAttribute {
  std::string Name;
  std::string Value;

  bool operator==(const ZORHostCadAttribute&) const = default;
};

struct ZORHostCadFacts {
  // The instance's path in the CAD document: the label entries from the top
  // down, as OCCT's document explorer names them ("0:1:1:1./0:1:1:1:2.").
  std::string Path;
  // The name of the product that the instance places (its prototype).
  std::string Product;
  // The instance's colour, else its product's: sRGB red, green and blue on
  // 0 to 255, and the transparency on 0 (opaque) to 255.
  bool HasColor = false;
  ZORHostColor Color;
  // The layers of the instance and of its product, each once, in that order.
  std::vector<std::string> Layers;
  // The product's user-defined attributes, in the order of the file; a
  // name stands once.
  std::vector<ZORHostCadAttribute> Attributes;

  // The value of the attribute iName, or null.
  const std::string* FindAttribute(const std::string& iName) const {
    for (const ZORHostCadAttribute& attribute : Attributes)
      if (attribute.Name == iName) return &attribute.Value;
    return nullptr;
  }

  bool operator==(const ZORHostCadFacts&) const = default;
};

#endif
