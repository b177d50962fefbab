// The picture of a run (see ZORHostSvgWriter.h).
#include "outputs/ZORHostSvgWriter.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/ZORHostText.h"
#include "common/ZORHostTextCut.h"
#include "run/ZORHostResultReplay.h"

namespace {

// Sizes in pixels. The height functions add up the same constants by which the writing functions
// move down, so a change of spacing has to be made in both, or boxes overlap or leave their panel.
const int kMargin = 16;
const int kPanelTitleHeight = 30;
const int kBandHeight = 30;
const int kGroupWidth = 230;
const int kGroupGap = 12;
// Used both when the layout measures its rows and when a panel places its groups; both must split
// the groups alike for RowHeights to fit.
const std::size_t kGroupsPerRow = 5;
const int kRowHeight = 24;
const int kRowGap = 4;
const int kLegendWidth = 270;
const int kLegendRowHeight = 22;
// A line of text inside a panel, and a line of the key above the panels.
const int kNoteHeight = 20;
const int kKeyLineHeight = 16;
const int kMinimumWidth = 640;
const int kLabelPadding = 6;
const char kUnstyledFill[] = "#e4e4e4";
const char kEllipsis[] = "\u2026";

// Width in em of an ASCII character in a common sans-serif font, rounded
// up: the picture cuts and wraps its text by these, so that text stays in
// its box with the fonts that renderers usually pick.
double AsciiWidth(char iCharacter) {
  // The sets are tried in this order and before the capitals, so "I" counts as 0.44 and "M" as
  // 1.02, not as 0.8. Digits and the other small letters get the last value.
  static const std::string_view _Narrow = "il.,:;'|!`";
  static const std::string_view _Half = "fjrtI()[]{}\"-/\\ ";
  static const std::string_view _Wide = "mwMW@%";
  if (_Narrow.find(iCharacter) != std::string_view::npos) return 0.32;
  if (_Half.find(iCharacter) != std::string_view::npos) return 0.44;
  if (_Wide.find(iCharacter) != std::string_view::npos) return 1.02;
  if (iCharacter >= 'A' && iCharacter <= 'Z') return 0.8;
  return 0.66;
}


// Takes the ellipsis as a full em, since Fit puts it into every text it cuts. Other characters
// beyond ASCII go by their terminal columns: two columns count 1.05, one counts 0.8, and combining
// characters, which have none, count 0. A negative code point counts as one column.
double CodePointWidth(int iCodePoint) {
  if (iCodePoint >= 0 && iCodePoint < 0x80) return AsciiWidth(static_cast<char>(iCodePoint));
  if (iCodePoint == 0x2026) return 1.0;
  int columns = iCodePoint < 0 ? 1 : utf8proc_charwidth(iCodePoint);
  return columns <= 0 ? 0.0 : columns >= 2 ? 1.05 : 0.8;
}

// The width in pixels that iText takes at iSize pixels, estimated on the
// generous side.
double TextWidth(std::string_view iText, int iSize, bool iBold) {
  // Summed in em first: "Bolt" is 0.8 + 0.66 + 0.32 + 0.44 = 2.22 em, so 26.64 pixels at size 12,
  // and about 29.84 in bold.
  double ems = 0;
  for (std::size_t position = 0; position < iText.size();) {
    auto [codePoint, length] = ZORHostDecodeCharacter(iText, position);
    ems += CodePointWidth(codePoint);
    position += length;
  }
  return ems * iSize * (iBold ? 1.12 : 1.0);
}

// iText followed by iSuffix, iText cut with "…" where the two would take
// more than iRoom pixels. Characters are never split, and combining
// characters stay with the character they follow.
std::string Fit(const std::string& iText, const std::string& iSuffix, double iRoom, int iSize, bool iBold) {
  // Text that fits whole is returned before any room is set aside for the ellipsis, which would
  // otherwise cut names that just fit.
  if (TextWidth(iText + iSuffix, iSize, iBold) <= iRoom) return iText + iSuffix;
  // The suffix is never cut; the name gives way to it. When the suffix and the ellipsis alone
  // exceed the room, the budget is negative, no visible character of the name is kept, and the
  // result is wider than iRoom.
  double budget = iRoom - TextWidth(std::string(kEllipsis) + iSuffix, iSize, iBold);
  double width = 0;
  std::size_t kept = 0;
  for (std::size_t position = 0; position < iText.size();) {
    auto [codePoint, length] = ZORHostDecodeCharacter(iText, position);
    double characterWidth = CodePointWidth(codePoint) * iSize * (iBold ? 1.12 : 1.0);
    // Characters without width pass even when the budget is used up; this keeps a combining mark
    // with the letter before it.
    if (characterWidth > 0 && width + characterWidth > budget) break;
    width += characterWidth;
    position += length;
    kept = position;
  }
  return iText.substr(0, kept) + kEllipsis + iSuffix;
}

// iText in lines of iRoom pixels at most, broken at blanks; a word longer
// than a line is cut to fit.
std::vector<std::string> Wrap(const std::string& iText, double iRoom, int iSize) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  // The test includes the end of the text, so that the last word, which has no blank behind it, is
  // taken too; start then moves past the end and the loop stops.
  while (start <= iText.size()) {
    std::size_t end = iText.find(' ', start);
    if (end == std::string::npos) end = iText.size();
    std::string word = iText.substr(start, end - start);
    // Two blanks in a row give an empty word, which adds its blank to the line, so inner blanks
    // survive. Leading blanks are lost, because an empty line takes the word alone.
    std::string candidate = line.empty() ? word : line + " " + word;
    // The test for an empty line keeps an overlong first word from pushing an empty line before
    // it.
    if (!line.empty() && TextWidth(candidate, iSize, false) > iRoom) {
      lines.push_back(line);
      candidate = word;
    }
    line = TextWidth(candidate, iSize, false) > iRoom ? Fit(candidate, "", iRoom, iSize, false) : candidate;
    start = end + 1;
  }
  // Empty text, or text of blanks alone, gives no line at all.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Text for XML: markup characters as entities, and the two code points that
// XML 1.0 cannot hold written out. Control characters are escaped before,
// by ZORHostEscapeControls.
std::string Xml(std::string_view iText) {
  // Quotes are replaced as well as the markup characters, so the result fits both between tags and
  // inside a quoted attribute.
  std::string escaped;
  escaped.reserve(iText.size());
  for (std::size_t position = 0; position < iText.size(); ++position) {
    char character = iText[position];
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
        // These three bytes are U+FFFE and U+FFFF in UTF-8. Near the end of the text substr gives
        // fewer bytes, which match neither.
        if (iText.substr(position, 3) == "\xEF\xBF\xBE" || iText.substr(position, 3) == "\xEF\xBF\xBF") {
          escaped += iText[position + 2] == '\xBE' ? "\\ufffe" : "\\uffff";
          // With the step of the loop this passes over all three bytes of the character.
          position += 2;
        } else {
          escaped += character;
        }
    }
  }
  return escaped;
}

// A name or message as the picture shows it: as the report shows it.
std::string Shown(const std::string& iText) { return ZORHostEscapeControls(iText); }

int Clamp(int iValue, int iLow, int iHigh) { return std::max(iLow, std::min(iHigh, iValue)); }

// Clamping keeps each part at two digits, so the text fills the 8 bytes exactly with its "#" and
// closing null: 300, -5, 16 gives "#ff0010".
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

std::string Count(std::size_t iCount, const char* iWord) {
  return std::to_string(iCount) + " " + iWord + (iCount == 1 ? "" : "s");
}

// How a style index is drawn, the same in boxes and legends.
struct ZORHostLook {
  bool Styled = false;  // false: light grey with a dashed outline
  std::string Color = kUnstyledFill;
  double Opacity = 1.0;
  bool DarkText = true;
};

// The style records of one view mode by index.
typedef std::map<int, const ZORHostStyleRow*> ZORHostStyleRows;

// The result points into iTables, which must stay unchanged while it is in use. If an index occurs
// twice in a view mode, the first row is kept, as emplace does not replace.
ZORHostStyleRows StyleRowsOf(const std::vector<ZORHostStyleTable>& iTables, int iViewMode) {
  ZORHostStyleRows rows;
  for (const ZORHostStyleTable& table : iTables)
    if (table.ViewMode == iViewMode)
      for (const ZORHostStyleRow& row : table.Rows) rows.emplace(static_cast<int>(row.Index), &row);
  return rows;
}

const ZORHostStyleRow* FindRow(const ZORHostStyleRows& iRows, int iIndex) {
  auto found = iRows.find(iIndex);
  return found == iRows.end() ? nullptr : found->second;
}

// An index of 0 or below, one without a row and a row without a material all give the same
// unstyled look. Index 0 is not even looked up, so a row registered under 0 has no effect on the
// drawing.
ZORHostLook LookOf(const ZORHostStyleRows& iRows, int iIndex) {
  ZORHostLook look;
  const ZORHostStyleRow* pRow = iIndex > 0 ? FindRow(iRows, iIndex) : nullptr;
  if (!pRow || !pRow->HasMaterial) return look;
  look.Styled = true;
  look.Color = HexColor(pRow->Red, pRow->Green, pRow->Blue);
  // Transparency runs from 0 to 255: 102 gives an opacity of 0.60. The floor of 0.25 keeps a fully
  // transparent style visible in the picture.
  look.Opacity = std::max(0.25, std::min(1.0, 1.0 - Clamp(pRow->Transparency, 0, 255) / 255.0));
  // The usual luma weights, from 0 for black to 255 for white. Red 200, green 30, blue 30 gives
  // about 81, so its label is white, unless the opacity is below 0.55 and the light ground shows
  // through.
  double luminance =
      0.299 * Clamp(pRow->Red, 0, 255) + 0.587 * Clamp(pRow->Green, 0, 255) + 0.114 * Clamp(pRow->Blue, 0, 255);
  look.DarkText = luminance > 140 || look.Opacity < 0.55;
  return look;
}

// The style index that decides how an object is drawn in a view mode, and
// where it shows: "3D" (or "default" for style 0) on the 3D representation,
// "2D" on the compass 2D representation only, or "none" (index -1).
std::pair<int, const char*> DecidingIndex(const ZORHostObjectViewStyle& iStyle) {
  // The 3D representation decides first, even when it shows the default style 0; the 2D one counts
  // only when 3D shows nothing. For 2D the index asked for is used, since the record holds no
  // shown index for it here.
  if (iStyle.Shown3D >= 0) return {iStyle.Shown3D, iStyle.Shown3D == 0 ? "default" : "3D"};
  if (iStyle.Styled2D) return {iStyle.Requested, "2D"};
  return {-1, "none"};
}

// Gives null when the object has no record for the view mode; callers treat that as no style. The
// pointer leads into iObject.
const ZORHostObjectViewStyle* StyleFor(const ZORHostObjectResult& iObject, int iViewMode) {
  for (const ZORHostObjectViewStyle& style : iObject.Styles)
    if (style.ViewMode == iViewMode) return &style;
  return nullptr;
}

// What a panel draws of the structure. Every panel draws the same objects.
struct ZORHostRow {
  // The place of the object in the list of drawn objects, as are Head and Top below; those places
  // stay valid because the list only grows.
  std::size_t Object = 0;
  // Objects below it, deeper than the levels drawn.
  std::size_t Hidden = 0;
};

// An object of depth 1 with the objects below it, in tree order.
struct ZORHostGroup {
  std::size_t Head = 0;
  std::vector<ZORHostRow> Rows;
  std::size_t More = 0;  // objects below it not drawn
};

struct ZORHostBand {
  std::size_t Top = 0;
  std::vector<ZORHostGroup> Groups;
  std::size_t MoreGroups = 0;
  std::size_t MoreGroupObjects = 0;  // those and the objects below them
  // The height of each row of groups (kGroupsPerRow to a row): that of
  // its tallest group.
  std::vector<int> RowHeights;
};

struct ZORHostLayout {
  std::vector<ZORHostBand> Bands;
  std::size_t MoreBands = 0;
  std::size_t MoreBandObjects = 0;  // those and the objects below them
  // The sum of MoreBandObjects, MoreGroupObjects, More and Hidden, made by Finish. Each object
  // left out is counted in exactly one of these, so nothing is counted twice.
  std::size_t NotDrawn = 0;
  // Starts at 1, so that a scene without groups still gets room for one.
  std::size_t GroupsPerRow = 1;
};

// Mirrors WriteGroup: the head box and the space around it take 38 pixels and each row 28, so
// three rows make 122. The note on objects not drawn takes a row of its own.
int GroupHeight(const ZORHostGroup& iGroup) {
  std::size_t rows = iGroup.Rows.size() + (iGroup.More > 0 ? 1 : 0);
  return kRowHeight + 8 + static_cast<int>(rows) * (kRowHeight + kRowGap) + 6;
}

// Lays out the objects as they come in tree order, keeping a copy of each
// object drawn (iDrawn) and only counting the others.
class ZORHostLayoutBuilder {
 public:
  ZORHostLayoutBuilder(ZORHostLayout& oLayout, std::vector<ZORHostObjectResult>& oDrawn)
      : _Layout(oLayout), _Drawn(oDrawn) {}

  // Relies on tree order: an object belongs to the last band, group or row begun before it. The
  // three flags remember whether that ancestor was drawn; if it was not, the object is only
  // counted, at the place where its ancestor was left out.
  void Add(const ZORHostObjectResult& iObject) {
    ZORHostLayout& layout = _Layout;
    int depth = iObject.Depth;
    if (depth == 0) {
      _BandDrawn = layout.Bands.size() < ZORHostSvgLimits::Bands;
      if (_BandDrawn) {
        layout.Bands.push_back(ZORHostBand{Keep(iObject), {}, 0, 0, {}});
      } else {
        ++layout.MoreBands;
        ++layout.MoreBandObjects;
      }
      // No group is open until an object of depth 1 comes, so a deeper object can't be put into a
      // group of the band before.
      _GroupDrawn = false;
      return;
    }
    // Also holds before the first top object, when there is no band yet and Bands.back() must not
    // be called.
    if (!_BandDrawn) {
      ++layout.MoreBandObjects;
      return;
    }
    ZORHostBand& band = layout.Bands.back();
    if (depth == 1) {
      _GroupDrawn = band.Groups.size() < ZORHostSvgLimits::GroupsPerBand;
      if (_GroupDrawn) {
        band.Groups.push_back(ZORHostGroup{Keep(iObject), {}, 0});
      } else {
        ++band.MoreGroups;
        ++band.MoreGroupObjects;
      }
      // The new group has no rows, and a flag left from the group before would make Rows.back()
      // read an empty list.
      _DeepestRowDrawn = false;
      return;
    }
    if (!_GroupDrawn) {
      ++band.MoreGroupObjects;
      return;
    }
    ZORHostGroup& group = band.Groups.back();
    // Too deep to draw: counted on the last row when that row stands at the deepest level, so its
    // box can say "(+2 below)", otherwise on the group.
    if (depth > ZORHostSvgLimits::Depth) {
      if (_DeepestRowDrawn)
        ++group.Rows.back().Hidden;
      else
        ++group.More;
      return;
    }
    if (group.Rows.size() < ZORHostSvgLimits::RowsPerGroup) {
      group.Rows.push_back(ZORHostRow{Keep(iObject), 0});
      _DeepestRowDrawn = depth == ZORHostSvgLimits::Depth;
    } else {
      ++group.More;
      // What lies below a row left out must be counted on the group, not on the last row that was
      // drawn, which belongs to another branch.
      _DeepestRowDrawn = false;
    }
  }

  // Once every object was added.
  void Finish() {
    // Must run once and only after the last Add, since heights and totals depend on complete
    // groups.
    ZORHostLayout& layout = _Layout;
    layout.NotDrawn = layout.MoreBandObjects;
    for (ZORHostBand& band : layout.Bands) {
      // Seven groups give two entries in RowHeights: one for the first five and one for the other
      // two.
      for (std::size_t first = 0; first < band.Groups.size(); first += kGroupsPerRow) {
        int rowHeight = 0;
        for (std::size_t index = first; index < std::min(band.Groups.size(), first + kGroupsPerRow); ++index)
          rowHeight = std::max(rowHeight, GroupHeight(band.Groups[index]));
        band.RowHeights.push_back(rowHeight);
      }
      layout.NotDrawn += band.MoreGroupObjects;
      layout.GroupsPerRow = std::max(layout.GroupsPerRow, std::min(band.Groups.size(), kGroupsPerRow));
      for (const ZORHostGroup& group : band.Groups) {
        layout.NotDrawn += group.More;
        for (const ZORHostRow& row : group.Rows) layout.NotDrawn += row.Hidden;
      }
    }
  }

 private:
  // A copy of a drawn object, its name cut to a readable length; answers
  // where it is kept.
  std::size_t Keep(const ZORHostObjectResult& iObject) {
    // Only objects within the limits are copied, which bounds the memory a large scene takes. The
    // name is cut and Parent dropped because the drawing needs no more of them.
    _Drawn.push_back(iObject);
    _Drawn.back().Name = ZORHostCutText(iObject.Name);
    _Drawn.back().Parent.clear();
    return _Drawn.size() - 1;
  }

  ZORHostLayout& _Layout;
  std::vector<ZORHostObjectResult>& _Drawn;
  bool _BandDrawn = false;
  bool _GroupDrawn = false;
  // Whether the last row drawn stands at the deepest level drawn: the
  // objects below it are then counted on it.
  bool _DeepestRowDrawn = false;
};

// The height of a panel's structure below its title.
int StructureHeight(const ZORHostLayout& iLayout) {
  // Takes the same steps as the band loop in the panel's Write, including the 8 pixels at the top
  // and the lines for what is not drawn.
  int height = 8;
  for (const ZORHostBand& band : iLayout.Bands) {
    height += kBandHeight + 8;
    for (int rowHeight : band.RowHeights) height += rowHeight + kGroupGap;
    if (band.MoreGroups > 0) height += kNoteHeight;
  }
  if (iLayout.MoreBands > 0) height += kNoteHeight;
  return height;
}

// One legend line: a style index and how many displayed objects show it.
struct ZORHostLegendEntry {
  int Index = -1;
  std::size_t Objects = 0;
};

// The legend counts of each view mode: how many displayed objects show each
// style index (-1: none).
typedef std::map<int, std::map<int, std::size_t>> ZORHostLegendCounts;

// Called for every object of the run, drawn or not, so the legends stay complete when the boxes
// are limited. An object without a record for a view mode counts under -1.
void CountForLegends(const ZORHostObjectResult& iObject, const std::vector<int>& iViewModes,
                     ZORHostLegendCounts& ioCounts) {
  if (!iObject.Displayed) return;
  for (int viewMode : iViewModes) {
    const ZORHostObjectViewStyle* pStyle = StyleFor(iObject, viewMode);
    ++ioCounts[viewMode][pStyle ? DecidingIndex(*pStyle).first : -1];
  }
}

// The map is ordered by index, so "no style" (-1) comes first and the default style 0 next. A view
// mode without displayed objects gives an empty legend.
std::vector<ZORHostLegendEntry> LegendOf(const ZORHostLegendCounts& iCounts, int iViewMode) {
  std::vector<ZORHostLegendEntry> entries;
  auto found = iCounts.find(iViewMode);
  if (found != iCounts.end())
    for (const auto& [index, objects] : found->second) entries.push_back({index, objects});
  return entries;
}

// The heading takes 22 pixels, and a legend longer than the limit gets one more row for the line
// that counts the rest.
int LegendHeight(const std::vector<ZORHostLegendEntry>& iEntries) {
  std::size_t rows = std::min(iEntries.size(), ZORHostSvgLimits::LegendRows);
  if (iEntries.size() > rows) ++rows;
  return 22 + static_cast<int>(rows) * kLegendRowHeight;
}

// Draws one panel from data it does not own: the drawn objects and the layout are held by
// reference, and _Rows points into the style tables. All of them must outlive the panel unchanged.
class ZORHostPanelWriter {
 public:
  // iViewMode -1: the panel of a run without shading.
  ZORHostPanelWriter(const std::vector<ZORHostObjectResult>& iDrawn, const std::vector<ZORHostStyleTable>& iTables,
                     const ZORHostLayout& iLayout, const ZORHostLegendCounts& iLegends, int iViewMode)
      : _Drawn(iDrawn), _Layout(iLayout), _ViewMode(iViewMode), _Rows(StyleRowsOf(iTables, iViewMode)) {
    // Stays empty in a panel without shading, where neither Height nor Write reads it.
    if (Shaded()) _Legend = LegendOf(iLegends, iViewMode);
  }

  // The structure and the legend stand side by side, so the taller of the two decides. Callers use
  // this to place the next panel and to size the whole picture.
  int Height() const {
    int height = kPanelTitleHeight + StructureHeight(_Layout);
    if (Shaded()) height = std::max(height, kPanelTitleHeight + 8 + LegendHeight(_Legend));
    return height + kMargin / 2;
  }

  // Writes the panel with its top left corner at (iX, iY).
  void Write(int iX, int iY, int iWidth, std::ostream& ioOut) const {
    int height = Height();
    if (Shaded())
      ioOut << "  <g class=\"panel\" data-view-mode=\"" << _ViewMode << "\">\n";
    else
      ioOut << "  <g class=\"panel not-shaded\">\n";
    ioOut << "    <rect x=\"" << iX << "\" y=\"" << iY << "\" width=\"" << iWidth << "\" height=\"" << height
          << "\" rx=\"8\" fill=\"#ffffff\" stroke=\"#808080\"/>\n";
    std::string title = Shaded() ? "View mode " + std::to_string(_ViewMode) : std::string("Not shaded");
    Text(ioOut, iX + kMargin, iY + 21, 16, true, "#000000", title);

    int y = iY + kPanelTitleHeight + 8;
    // The legend's width is taken off only when there is a legend; otherwise the structure gets
    // the full panel.
    int structureWidth = iWidth - 2 * kMargin - (Shaded() ? kLegendWidth : 0);
    if (!Shaded()) {
      Text(ioOut, iX + kMargin + 120, iY + 21, 12, false, "#404040",
           Fit("The shading step did not run: no object shows a style.", "", structureWidth - 120.0, 12, false));
    }
    for (const ZORHostBand& band : _Layout.Bands) {
      Box(ioOut, band.Top, iX + kMargin, y, structureWidth, kBandHeight, true, 0);
      y += kBandHeight + 8;
      for (std::size_t row = 0; row < band.RowHeights.size(); ++row) {
        // RowHeights has one entry for each kGroupsPerRow groups, so the row number times that
        // gives the row's first group.
        std::size_t first = row * kGroupsPerRow;
        for (std::size_t index = first; index < std::min(band.Groups.size(), first + kGroupsPerRow); ++index) {
          int x = iX + kMargin + static_cast<int>(index - first) * (kGroupWidth + kGroupGap);
          WriteGroup(ioOut, band.Groups[index], x, y);
        }
        // Moves down by the tallest group of the row, so that the groups of the next row start on
        // one line.
        y += band.RowHeights[row] + kGroupGap;
      }
      if (band.MoreGroups > 0) {
        Text(ioOut, iX + kMargin, y + 12, 12, false, "#606060",
             Fit(kEllipsis + std::string(" ") + Count(band.MoreGroups, "more object") + " under " +
                     Shown(_Drawn[band.Top].Name) + " (" + Count(band.MoreGroupObjects, "object") +
                     " with those below them) not drawn",
                 "", structureWidth, 12, false));
        y += kNoteHeight;
      }
    }
    if (_Layout.MoreBands > 0)
      Text(ioOut, iX + kMargin, y + 12, 12, false, "#606060",
           Fit(kEllipsis + std::string(" ") + Count(_Layout.MoreBands, "more top object") + " (" +
                   Count(_Layout.MoreBandObjects, "object") + " with those below them) not drawn",
               "", structureWidth, 12, false));

    if (Shaded()) WriteLegend(ioOut, iX + iWidth - kLegendWidth - kMargin / 2, iY + kPanelTitleHeight + 8);
    ioOut << "  </g>\n";
  }

 private:
  bool Shaded() const { return _ViewMode >= 0; }

  void WriteGroup(std::ostream& ioOut, const ZORHostGroup& iGroup, int iX, int iY) const {
    ioOut << "    <rect class=\"group\" x=\"" << iX << "\" y=\"" << iY << "\" width=\"" << kGroupWidth << "\" height=\""
          << GroupHeight(iGroup) << "\" rx=\"6\" fill=\"#fafafa\" stroke=\"#b0b0b0\"/>\n";
    Box(ioOut, iGroup.Head, iX + 4, iY + 4, kGroupWidth - 8, kRowHeight, true, 0);
    int rowY = iY + 4 + kRowHeight + 6;
    for (const ZORHostRow& row : iGroup.Rows) {
      // Depth 2 stands at the left edge, depth 3 is moved by 10 pixels, and from depth 6 on the
      // indent stays at 40. The box is made narrower by the same amount, so the right edges stay
      // in line.
      int indent = std::min(4, _Drawn[row.Object].Depth - 2) * 10;
      Box(ioOut, row.Object, iX + 4 + indent, rowY, kGroupWidth - 8 - indent, kRowHeight, false, row.Hidden);
      rowY += kRowHeight + kRowGap;
    }
    if (iGroup.More > 0) {
      ioOut << "    <rect class=\"collapsed\" x=\"" << iX + 4 << "\" y=\"" << rowY << "\" width=\"" << kGroupWidth - 8
            << "\" height=\"" << kRowHeight
            << "\" rx=\"4\" fill=\"none\" stroke=\"#b0b0b0\" stroke-dasharray=\"2 2\"/>\n";
      Text(ioOut, iX + 4 + kLabelPadding, rowY + kRowHeight / 2 + 4, 12, false, "#606060",
           Fit(kEllipsis + std::string(" ") + Count(iGroup.More, "more object") + " not drawn", "",
               kGroupWidth - 8 - 2 * kLabelPadding, 12, false));
    }
  }

  // One object's box: a displayed object of a shaded panel is filled in the
  // look of its style, anything else is an outline.
  void Box(std::ostream& ioOut, std::size_t iObject, int iX, int iY, int iWidth, int iHeight, bool iBold,
           std::size_t iHidden) const {
    const ZORHostObjectResult& object = _Drawn[iObject];
    double room = iWidth - 2.0 * kLabelPadding;
    std::string hidden = iHidden > 0 ? " (+" + std::to_string(iHidden) + " below)" : std::string();
    // Puts 12 pixel text about in the middle of the box: 16 pixels below the top of a row 24 high.
    int baseline = iY + iHeight / 2 + 4;
    if (!Shaded() || !object.Displayed) {
      ioOut << "    <rect class=\"structure\" x=\"" << iX << "\" y=\"" << iY << "\" width=\"" << iWidth
            << "\" height=\"" << iHeight << "\" rx=\"4\" fill=\"none\" stroke=\"#b0b0b0\"/>\n";
      // "(no 3D)" is added only in a shaded panel, where it explains why this box has no fill;
      // without shading no box has one.
      std::string suffix = (Shaded() ? std::string(" (no 3D)") : std::string()) + hidden;
      Text(ioOut, iX + kLabelPadding, baseline, 12, iBold, "#606060", Fit(Shown(object.Name), suffix, room, 12, iBold));
      return;
    }
    const ZORHostObjectViewStyle* pStyle = StyleFor(object, _ViewMode);
    // Read when the object has no record for this view mode, so that the code below needs no test
    // for null. It has to live as long as the reference style.
    ZORHostObjectViewStyle none;
    none.ViewMode = _ViewMode;
    const ZORHostObjectViewStyle& style = pStyle ? *pStyle : none;
    auto [index, origin] = DecidingIndex(style);
    ZORHostLook look = LookOf(_Rows, index);

    // The marks go into the suffix, which Fit never cuts, so a long name can't hide them: index 3
    // set by a notification, with two objects hidden below, gives " [3]* (+2 below)".
    std::string suffix;
    if (index >= 0) suffix += " [" + std::to_string(index) + "]";
    if (style.Via == "notification") suffix += "*";
    // Made a string first, because comparing the two pointers would compare addresses and not
    // text.
    if (std::string(origin) == "2D") suffix += " 2D";
    if (style.MissingStyle) suffix += " !";
    suffix += hidden;

    // The attributes and the title carry the name without the cut that Fit makes for the label, so
    // the longer form can be read by hovering. The label lets the pointer through to this box for
    // that reason.
    ioOut << "    <rect class=\"part\" data-object=\"" << Xml(Shown(object.Name)) << "\" data-view-mode=\"" << _ViewMode
          << "\" data-style-index=\"" << index << "\" data-origin=\"" << origin << "\" x=\"" << iX << "\" y=\"" << iY
          << "\" width=\"" << iWidth << "\" height=\"" << iHeight << "\" rx=\"4\" fill=\"" << look.Color
          << "\" fill-opacity=\"" << Number(look.Opacity) << "\" stroke=\"" << (look.Styled ? "#404040" : "#909090")
          << "\"" << (look.Styled ? "" : " stroke-dasharray=\"4 3\"") << "><title>"
          << Xml(Shown(object.Name) + ": " + Describe(style, index, origin)) << "</title></rect>\n";
    Text(ioOut, iX + kLabelPadding, baseline, 12, iBold, look.DarkText ? "#000000" : "#ffffff",
         Fit(Shown(object.Name), suffix, room, 12, iBold));
  }

  // Puts the marks of the label into words for the hover text. The row may be missing for an index
  // that no table holds; the text then gives the bare number.
  std::string Describe(const ZORHostObjectViewStyle& iStyle, int iIndex, const char* iOrigin) const {
    if (iIndex < 0) return "no style";
    std::string text = "style " + std::to_string(iIndex);
    if (const ZORHostStyleRow* pRow = FindRow(_Rows, iIndex))
      text += " (" + pRow->Group + (pRow->Name.empty() ? "" : " " + Shown(pRow->Name)) + ")";
    if (std::string(iOrigin) == "2D") text += ", on the compass 2D representation";
    // Applies to the 3D representation only: for 2D the index given is already the one asked for.
    if (iStyle.Shown3D >= 0 && iStyle.Shown3D != iStyle.Requested)
      text += ", asked for " + std::to_string(iStyle.Requested);
    if (iStyle.Via == "notification") text += ", set through a model notification";
    if (iStyle.MissingStyle) text += "; its colour has no style in this view mode";
    return text;
  }

  void WriteLegend(std::ostream& ioOut, int iX, int iY) const {
    ioOut << "    <g class=\"legend\">\n";
    Text(ioOut, iX, iY + 12, 13, true, "#000000", "Style indexes");
    int y = iY + 22;
    // The same limit as in LegendHeight, which reserves the room for these lines.
    std::size_t shown = std::min(_Legend.size(), ZORHostSvgLimits::LegendRows);
    for (std::size_t entry = 0; entry < shown; ++entry) {
      int index = _Legend[entry].Index;
      ZORHostLook look = LookOf(_Rows, index);
      std::string text;
      if (index < 0) {
        text = "no style";
      } else {
        const ZORHostStyleRow* pRow = FindRow(_Rows, index);
        // An index that objects show but no table of this view mode holds is still listed, so that
        // the counts add up to all displayed objects.
        text = std::to_string(index) + " " + (pRow ? pRow->Group : std::string("not registered"));
        if (pRow && !pRow->Name.empty()) text += " " + Shown(pRow->Name);
      }
      ioOut << "    <rect class=\"swatch\" data-style-index=\"" << index << "\" x=\"" << iX << "\" y=\"" << y
            << "\" width=\"28\" height=\"16\" rx=\"3\" fill=\"" << look.Color << "\" fill-opacity=\""
            << Number(look.Opacity) << "\" stroke=\"#404040\"" << (look.Styled ? "" : " stroke-dasharray=\"4 3\"")
            << "/>\n";
      // The count is passed as the suffix, so a long style name is cut before it. The room starts
      // behind the swatch, 36 pixels in.
      Text(ioOut, iX + 36, y + 12, 12, false, "#000000",
           Fit(text, " (" + std::to_string(_Legend[entry].Objects) + ")", kLegendWidth - 36.0 - kMargin, 12, false));
      y += kLegendRowHeight;
    }
    if (_Legend.size() > shown)
      Text(ioOut, iX + 36, y + 12, 12, false, "#606060",
           kEllipsis + std::string(" ") + Count(_Legend.size() - shown, "more style index"));
    ioOut << "    </g>\n";
  }

  static void Text(std::ostream& ioOut, int iX, int iY, int iSize, bool iBold, const char* iColor,
                   const std::string& iText) {
    // Spaces are the name's own: keep them as they are.
    ioOut << "    <text x=\"" << iX << "\" y=\"" << iY << "\" font-size=\"" << iSize << "\""
          << (iBold ? " font-weight=\"bold\"" : "") << " fill=\"" << iColor
          << "\" xml:space=\"preserve\" pointer-events=\"none\">" << Xml(iText) << "</text>\n";
  }

  // The objects drawn, which the layout names by their place here.
  const std::vector<ZORHostObjectResult>& _Drawn;
  const ZORHostLayout& _Layout;
  int _ViewMode;
  ZORHostStyleRows _Rows;
  std::vector<ZORHostLegendEntry> _Legend;
};

}  // namespace

// What the picture keeps of a run until it is written: a bounded part of it.
struct ZORHostSvgPicture {
  ZORHostRunHeader Header;
  // Names cut to a readable length.
  std::vector<ZORHostStyleTable> StyleTables;
  // Layout refers to these objects by their place, so the list must not be sorted or thinned once
  // the layout is made.
  std::vector<ZORHostObjectResult> Drawn;
  ZORHostLayout Layout;
  ZORHostLegendCounts Legends;
  std::size_t ObjectCount = 0;
};

// Constructor and destructor are defined here because unique_ptr can delete ZORHostSvgPicture only
// where the type is complete.
ZORHostSvgWriter::ZORHostSvgWriter() : _pPicture(std::make_unique<ZORHostSvgPicture>()) {}

ZORHostSvgWriter::~ZORHostSvgWriter() = default;

// Must come before OnObjects, which counts the legends for the view modes kept here.
void ZORHostSvgWriter::OnBegin(const ZORHostRunHeader& iHeader) {
  _pPicture->Header = iHeader;
  _pPicture->Header.SceneName = ZORHostCutText(iHeader.SceneName);
  _pPicture->Header.SceneSource = ZORHostCutText(iHeader.SceneSource);
}

void ZORHostSvgWriter::OnStyles(const ZORHostStyleResults& iStyles) {
  _pPicture->StyleTables = iStyles.StyleTables;
  for (ZORHostStyleTable& table : _pPicture->StyleTables)
    for (ZORHostStyleRow& row : table.Rows) row.Name = ZORHostCutText(row.Name);
}

// Lays out and counts in one pass, so the objects need not all be held at once. It adds to what
// the picture already has and is therefore meant to come once in a run.
void ZORHostSvgWriter::OnObjects(const ZORHostObjectsView& iObjects) {
  ZORHostSvgPicture& picture = *_pPicture;
  ZORHostLayoutBuilder layout(picture.Layout, picture.Drawn);
  iObjects.Objects.ForEach([&](const ZORHostObjectResult& iObject) {
    layout.Add(iObject);
    CountForLegends(iObject, picture.Header.ViewModes, picture.Legends);
  });
  layout.Finish();
  picture.ObjectCount = iObjects.Objects.GetCount();
}

// Only reads the picture, so it can be called again with the same result. Sizes are worked out
// first, because the opening svg element has to state the height of all panels.
void ZORHostSvgWriter::Write(std::ostream& ioOut) {
  const ZORHostSvgPicture& picture = *_pPicture;
  const ZORHostLayout& layout = picture.Layout;
  // One group to a row gives 32 + 242 + 270 + 32 = 576, which is raised to the minimum of 640;
  // five give 1544.
  int naturalWidth =
      2 * kMargin + static_cast<int>(layout.GroupsPerRow) * (kGroupWidth + kGroupGap) + kLegendWidth + 2 * kMargin;
  int width = std::max(kMinimumWidth, naturalWidth);
  int panelWidth = width - 2 * kMargin;
  double textRoom = width - 2.0 * kMargin;

  const bool shaded = ZORHostStepRan(picture.Header, "shading");
  // One panel for each view mode of the header, in its order, or a single one with view mode -1
  // when the shading step did not run.
  std::vector<ZORHostPanelWriter> panels;
  if (shaded)
    for (int viewMode : picture.Header.ViewModes)
      panels.emplace_back(picture.Drawn, picture.StyleTables, layout, picture.Legends, viewMode);
  else
    panels.emplace_back(picture.Drawn, picture.StyleTables, layout, picture.Legends, -1);

  std::string key =
      shaded
          ? "Each box is a displayed object, filled with the colour of the style it shows; [n] is the style index. "
            "Grey and dashed: the default style 0, or no style. 2D: the style shows on the compass 2D "
            "representation only. *: set through a model notification. !: the object's colour has no style in "
            "this view mode, so the host asked for 0."
          : "The shading step did not run, so no object shows a style: the boxes show the product structure.";
  std::vector<std::string> keyLines = Wrap(key, textRoom, 12);
  // Said only when something was left out, so a reader of a small scene is not told of limits that
  // had no effect.
  if (layout.NotDrawn > 0) {
    std::vector<std::string> more =
        Wrap("A large scene: " + std::to_string(layout.NotDrawn) + " of " + Count(picture.ObjectCount, "object") +
                 " are not drawn. Each panel draws at most " + std::to_string(ZORHostSvgLimits::Bands) +
                 " top objects, " + std::to_string(ZORHostSvgLimits::GroupsPerBand) + " objects under each, " +
                 std::to_string(ZORHostSvgLimits::RowsPerGroup) + " rows below those and " +
                 std::to_string(ZORHostSvgLimits::Depth + 1) +
                 " levels; what is left out is counted where it stands, and the legends count every object.",
             textRoom, 12);
    keyLines.insert(keyLines.end(), more.begin(), more.end());
  }

  // The first key line stands at 44 and each further one 16 lower, so three lines put the first
  // panel at 88. Both key texts have words, so there is at least one line and the subtraction
  // can't wrap.
  int y = 44 + static_cast<int>(keyLines.size() - 1) * kKeyLineHeight + 12;
  // The top of each panel, in the order of panels; the loop at the end uses the same places to
  // write them.
  std::vector<int> tops;
  for (const ZORHostPanelWriter& panel : panels) {
    tops.push_back(y);
    y += panel.Height() + kMargin;
  }
  int height = y;

  // A scene without a name is titled by its source instead.
  std::string name = picture.Header.SceneName.empty() ? picture.Header.SceneSource : picture.Header.SceneName;
  std::string title = "Compass shading: " + Shown(name);
  ioOut << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  ioOut << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << " " << height << "\" font-family=\"sans-serif\">\n";
  ioOut << "  <title>" << Xml(title) << "</title>\n";
  ioOut << "  <rect x=\"0\" y=\"0\" width=\"" << width << "\" height=\"" << height << "\" fill=\"#f0f0f0\"/>\n";
  ioOut << "  <text x=\"" << kMargin << "\" y=\"26\" font-size=\"20\" font-weight=\"bold\" xml:space=\"preserve\">"
        << Xml(Fit(title, "", textRoom, 20, true)) << "</text>\n";
  for (std::size_t line = 0; line < keyLines.size(); ++line)
    ioOut << "  <text class=\"key\" x=\"" << kMargin << "\" y=\"" << 44 + static_cast<int>(line) * kKeyLineHeight
          << "\" font-size=\"12\" fill=\"#404040\" xml:space=\"preserve\">" << Xml(keyLines[line]) << "</text>\n";
  for (std::size_t panel = 0; panel < panels.size(); ++panel)
    panels[panel].Write(kMargin, tops[panel], panelWidth, ioOut);
  ioOut << "</svg>\n";
}

// Feeds stored results through the same callbacks as a live run, in place of a second way to build
// the picture.
void ZORHostWriteSvg(const ZORHostResults& iResults, std::ostream& ioOut) {
  ZORHostSvgWriter writer;
  ZORHostReplayResults(iResults, writer);
  writer.Write(ioOut);
}
