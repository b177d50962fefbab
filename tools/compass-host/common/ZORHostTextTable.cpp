// The report's text tables (see ZORHostTextTable.h).
#include "common/ZORHostTextTable.h"

#include <algorithm>

#include "common/ZORHostText.h"

ZORHostTextTable::ZORHostTextTable(std::vector<std::string> iHeader, std::vector<bool> iRightAligned)
    : _Header(std::move(iHeader)), _RightAligned(std::move(iRightAligned)) {}

void ZORHostTextTable::Write(std::ostream& ioOut, const std::string& iIndent, std::size_t iRowCount,
                             const RowSource& iRows) const {
  std::vector<std::size_t> widths;
  std::vector<std::string> cells;
  auto escape = [](std::vector<std::string>& ioCells) {
    for (std::string& cell : ioCells) cell = ZORHostEscapeControls(cell);
  };
  auto measure = [&](const std::vector<std::string>& iCells) {
    for (std::size_t column = 0; column < iCells.size(); ++column) {
      if (widths.size() <= column) widths.push_back(0);
      widths[column] = std::max(widths[column], ZORHostDisplayWidth(iCells[column]));
    }
  };
  std::string line;
  auto write = [&](const std::vector<std::string>& iCells) {
    line = iIndent;
    for (std::size_t column = 0; column < iCells.size(); ++column) {
      std::string padding(widths[column] - ZORHostDisplayWidth(iCells[column]), ' ');
      bool right = column < _RightAligned.size() && _RightAligned[column];
      bool last = column + 1 == iCells.size();
      if (right) {
        line += padding;
        line += iCells[column];
      } else {
        line += iCells[column];
        if (!last) line += padding;
      }
      if (!last) line += "  ";
    }
    line += '\n';
    ioOut << line;
  };

  cells = _Header;
  escape(cells);
  measure(cells);
  for (std::size_t row = 0; row < iRowCount; ++row) {
    cells.clear();
    iRows(row, cells);
    escape(cells);
    measure(cells);
  }
  cells = _Header;
  escape(cells);
  write(cells);
  for (std::size_t row = 0; row < iRowCount; ++row) {
    cells.clear();
    iRows(row, cells);
    escape(cells);
    write(cells);
  }
}
