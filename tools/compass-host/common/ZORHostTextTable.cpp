// The report's text tables (see ZORHostTextTable.h).
#include "common/ZORHostTextTable.h"

#include <algorithm>

#include "common/ZORHostText.h"

// iRightAligned may be shorter than the header: Write aligns a column without an entry to the
// left.
ZORHostTextTable::ZORHostTextTable(std::vector<std::string> iHeader, std::vector<bool> iRightAligned)
    : _Header(std::move(iHeader)), _RightAligned(std::move(iRightAligned)) {}

void ZORHostTextTable::Write(const Output& iOutput, const std::string& iIndent, const Rows& iRows) const {
  std::vector<std::size_t> widths;
  std::vector<std::string> escaped;
  std::vector<std::size_t> cellWidths;
  auto escape = [&](const std::vector<std::string>& iCells) {
    escaped.resize(iCells.size());
    cellWidths.resize(iCells.size());
    for (std::size_t column = 0; column < iCells.size(); ++column) {
      escaped[column] = ZORHostEscapeControls(iCells[column]);
      cellWidths[column] = ZORHostDisplayWidth(escaped[column]);
    }
  };
  // Raises widths to the widest cell seen so far, each cell counted as kMaxPaddedWidth at most:
  // cells of 10 and 60 columns give 48.
  auto measure = [&](const std::vector<std::string>& iCells) {
    escape(iCells);
    for (std::size_t column = 0; column < escaped.size(); ++column) {
      if (widths.size() <= column) widths.push_back(0);
      widths[column] = std::max(widths[column], std::min(cellWidths[column], kMaxPaddedWidth));
    }
  };
  std::string line;
  auto write = [&](const std::vector<std::string>& iCells) {
    escape(iCells);
    line = iIndent;
    for (std::size_t column = 0; column < escaped.size(); ++column) {
      std::size_t width = widths[column];
      // The sizes are unsigned, so the test keeps a 60-column cell in a 48-column table from
      // wrapping round to a huge padding. A 5-column cell in a width of 12 gets 7 blanks.
      std::string padding(width > cellWidths[column] ? width - cellWidths[column] : 0, ' ');
      bool right = column < _RightAligned.size() && _RightAligned[column];
      bool last = column + 1 == escaped.size();
      if (right) {
        line += padding;
        line += escaped[column];
      } else {
        line += escaped[column];
        if (!last) line += padding;
      }
      if (!last) line += "  ";
    }
    line += '\n';
    iOutput(line);
  };

  measure(_Header);
  // The second walk must hand no row longer than the longest one measured here, because write
  // reads widths unchecked.
  iRows(measure);
  write(_Header);
  iRows(write);
}
