/*
 * Lays out the objects of a run as nested boxes and writes them as one SVG document, with the
 * panels stacked downwards. ZORHostSvgText sorts the flat object list into bands and groups once,
 * through Bands, and hands them to a new ZORHostPanelWriter for each view mode. Its Write places
 * the boxes through Box, which gets the fill from FillOf and notes the style index in _Used.
 * WriteLegend then lists what _Used holds, so it has to run after the boxes.
 */
#include "ZORHostSvgWriter.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

namespace {

// Sizes are in pixels: the viewBox has the same width and height as the document, so one SVG unit
// is one pixel. GroupHeight and Write both build on these values and have to agree.
const int _Margin = 16;
const int _TitleHeight = 30;
const int _BandHeight = 30;
const int _GroupWidth = 230;
const int _GroupGap = 12;
const int _GroupsPerRow = 5;
const int _RowHeight = 24;
const int _RowGap = 4;
const int _LegendWidth = 270;
const int _LegendRowHeight = 22;
const char* const _UnstyledFill = "#e4e4e4";

// Makes text fit for element content and for quoted attribute values. It works on one input
// character at a time, so the ampersand of an entity it has just written is not escaped again.
// Bytes of multi-byte UTF-8 characters are 0x80 or more and pass through.
std::string Escape(const std::string& iText) {
  std::string escaped;
  for (char character : iText) {
    switch (character) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&apos;";
        break;
      default:
        // Control characters other than blanks cannot stand in XML 1.0.
        if (static_cast<unsigned char>(character) < 0x20 && character != '\t' && character != '\n' &&
            character != '\r')
          escaped += '?';
        else
          escaped += character;
    }
  }
  return escaped;
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so that an accented letter of
// two bytes takes one place in a label.
std::size_t CharacterCount(const std::string& iText) {
  std::size_t count = 0;
  for (char character : iText)
    if ((static_cast<unsigned char>(character) & 0xC0) != 0x80) ++count;
  return count;
}

// A name cut to iRoom characters at most, ending with an ellipsis when cut.
std::string Fit(const std::string& iText, std::size_t iRoom) {
  if (CharacterCount(iText) <= iRoom) return iText;
  std::size_t kept = 0;
  std::size_t position = 0;
  // Stops at the first byte of character number iRoom, so iRoom - 1 whole characters stay and the
  // ellipsis takes the last place: "Handlebar" with room 6 keeps "Handl". iRoom has to be at least
  // 1.
  for (; position < iText.size(); ++position) {
    if ((static_cast<unsigned char>(iText[position]) & 0xC0) == 0x80) continue;
    if (kept + 1 == iRoom) break;
    ++kept;
  }
  return iText.substr(0, position) + "\u2026";
}

// The characters of 12 pixel sans-serif that fit into a box of iWidth pixels.
std::size_t Room(int iWidth) { return static_cast<std::size_t>(std::max(4, (iWidth - 12) / 7)); }

int Clamp(int iValue, int iLow, int iHigh) { return std::max(iLow, std::min(iHigh, iValue)); }

// Clamps because scene colours may lie outside 0 to 255: (300, -5, 16) gives #ff0010. Two digits
// for each component also keep the text at seven characters, which fill the buffer exactly with
// the ending NUL.
std::string HexColor(int iRed, int iGreen, int iBlue) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<unsigned int>(Clamp(iRed, 0, 255)),
                static_cast<unsigned int>(Clamp(iGreen, 0, 255)), static_cast<unsigned int>(Clamp(iBlue, 0, 255)));
  return text;
}

std::string Number(double iValue) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", iValue);
  return text;
}

// How one displayed object is drawn in one view mode.
struct ZORHostFill {
  int StyleIndex = -1;  // the index that decided the fill, or -1
  bool Styled = false;  // false: light grey with a dashed outline
  std::string Color = _UnstyledFill;
  // Stays 1.0 for unstyled and 2D fills; a material can lower it to 0.25.
  double Opacity = 1.0;
  bool DarkText = true;
  std::string Origin;  // "3D", "2D", "default", "none"
};

// Answers a pointer into iResults, or null when the view mode has no table or the table has no
// such index, so callers test it. The pointer holds as long as the tables are not changed.
const ZORHostStyleRow* FindRow(const ZORHostResults& iResults, int iViewMode, int iIndex) {
  for (const ZORHostStyleTable& table : iResults.StyleTables)
    if (table.ViewMode == iViewMode)
      for (const ZORHostStyleRow& row : table.Rows)
        if (static_cast<int>(row.Index) == iIndex) return &row;
  return nullptr;
}

// Picks the source in a fixed order: a 3D index of 0 or more wins over a styled 2D representation,
// even when the box stays grey because the index is 0, has no row or has no material. With neither
// source the fill keeps index -1 and origin "none".
ZORHostFill FillOf(const ZORHostResults& iResults, const ZORHostObjectViewStyle& iStyle) {
  ZORHostFill fill;
  fill.Origin = "none";
  if (iStyle.Shown3D >= 0) {
    fill.StyleIndex = iStyle.Shown3D;
    fill.Origin = iStyle.Shown3D == 0 ? "default" : "3D";
    const ZORHostStyleRow* pRow = FindRow(iResults, iStyle.ViewMode, iStyle.Shown3D);
    if (iStyle.Shown3D > 0 && pRow && pRow->HasMaterial) {
      fill.Styled = true;
      fill.Color = HexColor(pRow->Red, pRow->Green, pRow->Blue);
      // Transparency runs from 0 (opaque) to 255, and the floor of 0.25 keeps the box visible: 102
      // gives 1 - 0.4 = 0.6, while 255 gives 0, which is raised to 0.25.
      fill.Opacity = std::max(0.25, std::min(1.0, 1.0 - Clamp(pRow->Transparency, 0, 255) / 255.0));
      // Weighted brightness on a scale of 0 to 255: pure red gives 76 and gets white text, pure
      // yellow gives 226 and gets black. Below an opacity of 0.55 the light background shows
      // through, so the text is dark whatever the colour.
      double luminance = 0.299 * Clamp(pRow->Red, 0, 255) + 0.587 * Clamp(pRow->Green, 0, 255) +
                         0.114 * Clamp(pRow->Blue, 0, 255);
      fill.DarkText = luminance > 140 || fill.Opacity < 0.55;
    }
  } else if (iStyle.Styled2D) {
    // The 2D representation shows the style that was asked for.
    fill.StyleIndex = iStyle.Requested;
    fill.Origin = "2D";
    fill.Styled = true;
    // The colour word holds red in its top byte, then green, then blue; the lowest byte is not
    // used here. 0xFF8000FF gives 255, 128, 0, whose brightness of about 151 asks for dark text.
    int red = static_cast<int>((iStyle.Color2D >> 24) & 0xFF);
    int green = static_cast<int>((iStyle.Color2D >> 16) & 0xFF);
    int blue = static_cast<int>((iStyle.Color2D >> 8) & 0xFF);
    fill.Color = HexColor(red, green, blue);
    fill.DarkText = 0.299 * red + 0.587 * green + 0.114 * blue > 140;
  }
  return fill;
}

// Null means that the object has no entry for this view mode; Box then draws it as bare structure.
const ZORHostObjectViewStyle* StyleFor(const ZORHostObjectResult& iObject, int iViewMode) {
  for (const ZORHostObjectViewStyle& style : iObject.Styles)
    if (style.ViewMode == iViewMode) return &style;
  return nullptr;
}

// A sub-assembly (or a lone child of a top object) with the objects below
// it, in tree order.
struct ZORHostGroup {
  // Head and Members are positions in the Objects list of the results, so they hold as long as
  // that list keeps its order.
  std::size_t Head = 0;
  std::vector<std::size_t> Members;
};

// A top object (depth 0), also kept as a position, with the groups below it.
struct ZORHostBand {
  std::size_t Top = 0;
  std::vector<ZORHostGroup> Groups;
};

// Relies on tree order, parents before their children, and looks at Depth alone. Depths 0, 1, 2,
// 3, 1, 0 give a first band with two groups, the first of them holding positions 2 and 3, and a
// second band without groups. An object that comes before a band or group that could take it is
// left out.
std::vector<ZORHostBand> Bands(const ZORHostResults& iResults) {
  std::vector<ZORHostBand> bands;
  for (std::size_t position = 0; position < iResults.Objects.size(); ++position) {
    const ZORHostObjectResult& object = iResults.Objects[position];
    if (object.Depth == 0) {
      bands.push_back(ZORHostBand{position, {}});
    } else if (!bands.empty()) {
      if (object.Depth == 1)
        bands.back().Groups.push_back(ZORHostGroup{position, {}});
      else if (!bands.back().Groups.empty())
        bands.back().Groups.back().Members.push_back(position);
    }
  }
  return bands;
}

// Must match the steps in Write: 4 above the head, 24 for the head, a gap of 6, then 28 for each
// member. Two members give 24 + 8 + 56 + 6 = 94.
int GroupHeight(const ZORHostGroup& iGroup) {
  return _RowHeight + 8 + static_cast<int>(iGroup.Members.size()) * (_RowHeight + _RowGap) + 6;
}

// Serves one view mode and one call of Write, since _Used is not emptied in between. The results
// and the stream are held by reference and must outlive the writer.
class ZORHostPanelWriter {
 public:
  ZORHostPanelWriter(const ZORHostResults& iResults, int iViewMode, std::ostringstream& ioSvg)
      : _Results(iResults), _ViewMode(iViewMode), _Svg(ioSvg) {}

  // Writes the panel with its top left corner at (iX, iY); answers its height.
  int Write(int iX, int iY, int iWidth, const std::vector<ZORHostBand>& iBands) {
    // The boxes go to a buffer first: the panel's background has to stand before them in the
    // document, as SVG paints later elements on top, yet its height depends on where they end.
    std::ostringstream body;
    int y = iY + _TitleHeight + 8;
    // Gives back the width that ZORHostSvgText set aside for the groups, 242 for each group of the
    // widest row.
    int groupsWidth = iWidth - _LegendWidth - 2 * _Margin;
    for (const ZORHostBand& band : iBands) {
      Box(body, band.Top, iX + _Margin, y, groupsWidth, _BandHeight, true);
      y += _BandHeight + 8;
      // Wraps the groups into rows of five: seven groups give a row of five and a row of two. The
      // tallest group of a row sets where the next row starts.
      for (std::size_t first = 0; first < band.Groups.size(); first += _GroupsPerRow) {
        int rowHeight = 0;
        for (std::size_t index = first; index < std::min(band.Groups.size(), first + _GroupsPerRow); ++index) {
          const ZORHostGroup& group = band.Groups[index];
          int x = iX + _Margin + static_cast<int>(index - first) * (_GroupWidth + _GroupGap);
          int height = GroupHeight(group);
          body << "    <rect class=\"group\" x=\"" << x << "\" y=\"" << y << "\" width=\"" << _GroupWidth
               << "\" height=\"" << height << "\" rx=\"6\" fill=\"#fafafa\" stroke=\"#b0b0b0\"/>\n";
          Box(body, group.Head, x + 4, y + 4, _GroupWidth - 8, _RowHeight, true);
          int rowY = y + 4 + _RowHeight + 6;
          for (std::size_t member : group.Members) {
            // Shifts a member 10 pixels for each level below depth 2, up to 40 from depth 6 on.
            // The width shrinks by the same amount, which keeps the right edges in line and the
            // narrowest box at 182 pixels.
            int indent = std::min(4, _Results.Objects[member].Depth - 2) * 10;
            Box(body, member, x + 4 + indent, rowY, _GroupWidth - 8 - indent, _RowHeight, false);
            rowY += _RowHeight + _RowGap;
          }
          rowHeight = std::max(rowHeight, height);
        }
        y += rowHeight + _GroupGap;
      }
    }

    int legendX = iX + iWidth - _LegendWidth - _Margin / 2;
    int legendHeight = WriteLegend(body, legendX, iY + _TitleHeight + 8);
    // The longer of the two columns sets the height, so a long legend beside few boxes still fits.
    int height = std::max(y - iY, _TitleHeight + 8 + legendHeight) + _Margin / 2;

    _Svg << "  <g class=\"panel\" data-view-mode=\"" << _ViewMode << "\">\n";
    _Svg << "    <rect x=\"" << iX << "\" y=\"" << iY << "\" width=\"" << iWidth << "\" height=\"" << height
         << "\" rx=\"8\" fill=\"#ffffff\" stroke=\"#808080\"/>\n";
    _Svg << "    <text x=\"" << iX + _Margin << "\" y=\"" << iY + 21
         << "\" font-size=\"16\" font-weight=\"bold\">View mode " << _ViewMode << "</text>\n";
    _Svg << body.str();
    _Svg << "  </g>\n";
    return height;
  }

 private:
  // One object's box; displayed objects are filled with their style.
  void Box(std::ostringstream& ioBody, std::size_t iObject, int iX, int iY, int iWidth, int iHeight, bool iBold) {
    const ZORHostObjectResult& object = _Results.Objects[iObject];
    // An object that is not displayed and a displayed one without an entry for this view mode get
    // the same outline, and neither adds to the legend.
    const ZORHostObjectViewStyle* pStyle = object.Displayed ? StyleFor(object, _ViewMode) : nullptr;
    if (!pStyle) {
      ioBody << "    <rect class=\"structure\" x=\"" << iX << "\" y=\"" << iY << "\" width=\"" << iWidth
             << "\" height=\"" << iHeight << "\" rx=\"4\" fill=\"none\" stroke=\"#b0b0b0\"/>\n";
      // The suffix comes off the room first, so that it survives when the name is cut. The
      // subtraction is unsigned, so the suffix has to be shorter than the room: a box of 182
      // pixels has room for 24 characters, which leaves 16 for the name.
      std::string suffix = " (no 3D)";
      Label(ioBody, Fit(object.Name, Room(iWidth) - CharacterCount(suffix)) + suffix, iX, iY, iHeight, true, iBold,
            "#606060");
      return;
    }
    ZORHostFill fill = FillOf(_Results, *pStyle);
    // An index of -1 is entered too and gives the legend its "no style" row.
    _Used.insert(fill.StyleIndex);
    std::string suffix;
    if (fill.StyleIndex >= 0) suffix += "  [" + std::to_string(fill.StyleIndex) + "]";
    if (fill.Origin == "2D") suffix += " 2D";
    std::string label = Fit(object.Name, Room(iWidth) - CharacterCount(suffix)) + suffix;
    // The attribute and the title carry the whole name, as the label may be cut.
    ioBody << "    <rect class=\"part\" data-object=\"" << Escape(object.Name) << "\" data-view-mode=\"" << _ViewMode
           << "\" data-style-index=\"" << fill.StyleIndex << "\" data-origin=\"" << fill.Origin << "\" x=\"" << iX
           << "\" y=\"" << iY << "\" width=\"" << iWidth << "\" height=\"" << iHeight << "\" rx=\"4\" fill=\""
           << fill.Color << "\" fill-opacity=\"" << Number(fill.Opacity) << "\" stroke=\""
           << (fill.Styled ? "#404040" : "#909090") << "\"" << (fill.Styled ? "" : " stroke-dasharray=\"4 3\"")
           << "><title>" << Escape(object.Name + ": " + Describe(fill)) << "</title></rect>\n";
    Label(ioBody, label, iX, iY, iHeight, fill.DarkText, iBold, nullptr);
  }

  void Label(std::ostringstream& ioBody, const std::string& iText, int iX, int iY, int iHeight, bool iDark,
             bool iBold, const char* ipColor) {
    // Puts the baseline 4 pixels below the middle, which roughly centres 12 pixel text: 16 below
    // the top for a height of 24. Without pointer events the text lets the mouse reach the box
    // beneath, so that its title can show as a tooltip.
    ioBody << "    <text x=\"" << iX + 6 << "\" y=\"" << iY + iHeight / 2 + 4 << "\" font-size=\"12\""
           << (iBold ? " font-weight=\"bold\"" : "") << " fill=\""
           << (ipColor ? ipColor : (iDark ? "#000000" : "#ffffff")) << "\" pointer-events=\"none\">"
           << Escape(iText) << "</text>\n";
  }

  std::string Describe(const ZORHostFill& iFill) const {
    if (iFill.Origin == "none") return "no style";
    std::string text = "style " + std::to_string(iFill.StyleIndex);
    const ZORHostStyleRow* pRow = FindRow(_Results, _ViewMode, iFill.StyleIndex);
    if (pRow) text += " (" + pRow->Group + (pRow->Name.empty() ? "" : " " + pRow->Name) + ")";
    if (iFill.Origin == "2D") text += ", on the compass 2D representation";
    return text;
  }

  int WriteLegend(std::ostringstream& ioBody, int iX, int iY) {
    ioBody << "    <g class=\"legend\">\n";
    ioBody << "    <text x=\"" << iX << "\" y=\"" << iY + 12 << "\" font-size=\"13\" font-weight=\"bold\">"
           << "Style indexes</text>\n";
    int y = iY + 22;
    // The set is sorted, so -1 comes first and the style indexes follow upwards.
    for (int index : _Used) {
      std::string text;
      std::string color = _UnstyledFill;
      double opacity = 1.0;
      bool styled = false;
      if (index < 0) {
        text = "no style";
      } else {
        const ZORHostStyleRow* pRow = FindRow(_Results, _ViewMode, index);
        text = std::to_string(index) + "  " + (pRow ? pRow->Group : std::string("not registered"));
        if (pRow && !pRow->Name.empty()) text += "  " + pRow->Name;
        // Follows the same rule as the 3D branch of FillOf, opacity floor included, so that swatch
        // and box look alike; a change to one has to be made in the other. Index 0 stays grey even
        // when its row has a material.
        if (pRow && pRow->HasMaterial && index > 0) {
          styled = true;
          color = HexColor(pRow->Red, pRow->Green, pRow->Blue);
          opacity = std::max(0.25, std::min(1.0, 1.0 - Clamp(pRow->Transparency, 0, 255) / 255.0));
        }
      }
      ioBody << "    <rect class=\"swatch\" data-style-index=\"" << index << "\" x=\"" << iX << "\" y=\"" << y
             << "\" width=\"28\" height=\"16\" rx=\"3\" fill=\"" << color << "\" fill-opacity=\"" << Number(opacity)
             << "\" stroke=\"#404040\"" << (styled ? "" : " stroke-dasharray=\"4 3\"") << "/>\n";
      ioBody << "    <text x=\"" << iX + 36 << "\" y=\"" << y + 12 << "\" font-size=\"12\">" << Escape(text)
             << "</text>\n";
      y += _LegendRowHeight;
    }
    ioBody << "    </g>\n";
    return y - iY;
  }

  const ZORHostResults& _Results;
  int _ViewMode;
  std::ostringstream& _Svg;
  std::set<int> _Used;
};

}  // namespace

std::string ZORHostSvgText(const ZORHostResults& iResults) {
  std::vector<ZORHostBand> bands = Bands(iResults);
  // Starts at 1 so that a scene without groups still gets bands of usable width, and ends at five
  // because Write wraps there. Five groups give a panel of 32 + 5 * 242 + 270 = 1512.
  std::size_t groupsPerRow = 1;
  for (const ZORHostBand& band : bands)
    groupsPerRow = std::max(groupsPerRow, std::min<std::size_t>(band.Groups.size(), _GroupsPerRow));
  int panelWidth = 2 * _Margin + static_cast<int>(groupsPerRow) * (_GroupWidth + _GroupGap) + _LegendWidth;

  // The panels are built before the document's opening tag, which states the total height. y
  // starts below the two heading lines and moves down by each panel's height and a margin.
  std::ostringstream panels;
  int y = 56;
  for (int viewMode : iResults.ViewModes) {
    ZORHostPanelWriter writer(iResults, viewMode, panels);
    y += writer.Write(_Margin, y, panelWidth, bands) + _Margin;
  }

  int width = panelWidth + 2 * _Margin;
  std::ostringstream svg;
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << y << "\" viewBox=\"0 0 "
      << width << " " << y << "\" font-family=\"sans-serif\">\n";
  std::string title = "Compass shading: " + (iResults.SceneName.empty() ? iResults.SceneSource : iResults.SceneName);
  svg << "  <title>" << Escape(title) << "</title>\n";
  svg << "  <rect x=\"0\" y=\"0\" width=\"" << width << "\" height=\"" << y << "\" fill=\"#f0f0f0\"/>\n";
  svg << "  <text x=\"" << _Margin << "\" y=\"26\" font-size=\"20\" font-weight=\"bold\">" << Escape(title)
      << "</text>\n";
  svg << "  <text x=\"" << _Margin << "\" y=\"44\" font-size=\"12\" fill=\"#404040\">"
      << Escape("Each box is a displayed object filled with the colour of the style it shows; [n] is the style "
                "index. Grey dashed: the default style or none.")
      << "</text>\n";
  svg << panels.str();
  svg << "</svg>\n";
  return svg.str();
}
