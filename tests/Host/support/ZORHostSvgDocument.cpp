// The host's picture for a test (see ZORHostSvgDocument.h).
#include "support/ZORHostSvgDocument.h"

#include <expat.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "support/ZORHostProcess.h"

namespace {

// Expat's callbacks share two vectors: Start appends each element and pushes its index on _Open,
// Characters adds to the innermost open element, and End pops. _Open holds indexes, not pointers,
// because _Elements moves as it grows. Nothing clears _Elements, so an object serves for one
// Parse.
class ZORSvgParser {
 public:
  std::vector<ZORSvgElement> Parse(const std::string& iText, std::string& oError) {
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, &Start, &End);
    XML_SetCharacterDataHandler(parser, &Characters);
    // The last argument marks this buffer as the whole document, so an empty text or an unclosed
    // element is an error. The elements begun before the error are still returned, and oError is
    // left untouched on success.
    if (XML_Parse(parser, iText.data(), static_cast<int>(iText.size()), 1) == XML_STATUS_ERROR)
      oError = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
               std::to_string(XML_GetCurrentLineNumber(parser));
    XML_ParserFree(parser);
    return _Elements;
  }

 private:
  static void Start(void* ipData, const XML_Char* iName, const XML_Char** iAttributes) {
    auto* pParser = static_cast<ZORSvgParser*>(ipData);
    ZORSvgElement element;
    element.Name = iName;
    // Expat passes names and values alternately and ends the array with null, hence the step of
    // two.
    for (int index = 0; iAttributes[index]; index += 2) element.Attributes[iAttributes[index]] = iAttributes[index + 1];
    element.Depth = static_cast<int>(pParser->_Open.size());
    // The panel is inherited from the parent: a rect inside a g whose data-view-mode is "2" gets
    // 2, as does the g itself, and an element after that g closes takes its own parent's value
    // again.
    int panel = pParser->_Open.empty() ? -1 : pParser->_Elements[pParser->_Open.back()].Panel;
    if (element.Name == "g" && element.Attributes.count("data-view-mode"))
      panel = std::stoi(element.Attributes["data-view-mode"]);
    element.Panel = panel;
    pParser->_Open.push_back(pParser->_Elements.size());
    pParser->_Elements.push_back(std::move(element));
  }
  static void End(void* ipData, const XML_Char*) { static_cast<ZORSvgParser*>(ipData)->_Open.pop_back(); }
  static void Characters(void* ipData, const XML_Char* iText, int iLength) {
    auto* pParser = static_cast<ZORSvgParser*>(ipData);
    // Expat may deliver one run of text in several pieces, so each is appended.
    if (!pParser->_Open.empty())
      pParser->_Elements[pParser->_Open.back()].Text.append(iText, static_cast<std::size_t>(iLength));
  }

  std::vector<ZORSvgElement> _Elements;
  std::vector<std::size_t> _Open;
};

}  // namespace

// The class attribute is compared whole: class="a b" does not match "a".
bool ZORSvgElement::Is(const char* iName, const char* iClass) const {
  auto found = Attributes.find("class");
  return Name == iName && found != Attributes.end() && found->second == iClass;
}

std::string ZORSvgElement::Attribute(const std::string& iName) const {
  auto found = Attributes.find(iName);
  return found == Attributes.end() ? std::string() : found->second;
}

// An absent attribute reads as an empty string, on which std::stoi throws std::invalid_argument.
int ZORSvgElement::Number(const std::string& iName) const { return std::stoi(Attribute(iName)); }

std::vector<ZORSvgElement> ZORReadSvg(const std::string& iText, std::string& oError) {
  return ZORSvgParser().Parse(iText, oError);
}

ZORRgb ZORBlend(const std::string& iColor, double iOpacity, ZORRgb iBackground) {
  unsigned long value = std::strtoul(iColor.c_str() + 1, nullptr, 16);
  auto blend = [&](unsigned long iComponent, int iUnder) {
    // "#ff0000" at 0.5 over white gives {255, 128, 128}: green is 0 * 0.5 + 255 * 0.5 = 127.5,
    // which lround takes to 128.
    return static_cast<int>(std::lround(static_cast<double>(iComponent) * iOpacity + iUnder * (1.0 - iOpacity)));
  };
  return {blend((value >> 16) & 0xFF, iBackground.Red), blend((value >> 8) & 0xFF, iBackground.Green),
          blend(value & 0xFF, iBackground.Blue)};
}

int ZORColorDistance(ZORRgb iFirst, ZORRgb iSecond) {
  return std::max({std::abs(iFirst.Red - iSecond.Red), std::abs(iFirst.Green - iSecond.Green),
                   std::abs(iFirst.Blue - iSecond.Blue)});
}

ZORRgb ZORPicture::At(int iX, int iY) const {
  // No real pixel equals {-1, -1, -1}, as components are bytes. A picture that failed has no width
  // or height, so it gives this answer everywhere.
  if (iX < 0 || iY < 0 || iX >= Width || iY >= Height) return {-1, -1, -1};
  std::size_t offset =
      (static_cast<std::size_t>(iY) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(iX)) * 4;
  return {Rgba[offset], Rgba[offset + 1], Rgba[offset + 2]};
}

ZORPicture ZORRenderSvg(const std::string& iSvgPath) {
  ZORPicture picture;
  std::string pngPath = iSvgPath + ".png";
  // The PNG goes to a new regular file of the test's own.
  ZORHostProcessResult run = ZORRunProgram({ZOR_RSVG_CONVERT, "--format", "png", "--output", pngPath, iSvgPath},
                                           std::filesystem::current_path().string(), {});
  if (run.ExitStatus != 0) {
    picture.Error = "rsvg-convert failed: " + run.Err;
    return picture;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, pngPath.c_str())) {
    picture.Error = std::string("cannot read the PNG: ") + image.message;
    return picture;
  }
  // The format must be set before PNG_IMAGE_SIZE, which computes from it; RGBA gives the four
  // bytes per pixel that At counts on.
  image.format = PNG_FORMAT_RGBA;
  picture.Rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.Rgba.data(), 0, nullptr)) {
    picture.Error = std::string("cannot decode the PNG: ") + image.message;
    picture.Rgba.clear();
    return picture;
  }
  // The size is set only after decoding succeeds, so a nonzero size goes with filled pixels.
  picture.Width = static_cast<int>(image.width);
  picture.Height = static_cast<int>(image.height);
  unlink(pngPath.c_str());
  return picture;
}
