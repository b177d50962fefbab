// ZORHostTextTable.h
//
// A table of the report: columns as wide as their widest cell, two blanks
// apart, measured in terminal columns (wide characters count two, combining
// characters none), so that rows line up whatever script the names use.
//
//   ZORHostTextTable table({"object", "depth"}, {false, true});
//   table.Write([&](const std::string& iLine) { out << iLine; }, "  ", [&](const ZORHostTextTable::Row& iRow) {
//     for (const Object& object : objects) iRow({object.Name, std::to_string(object.Depth)});
//   });
//
// The rows are walked twice, once to measure the columns and once to write
// them, so that a table of a large scene is never held whole. Every cell is
// shown through ZORHostEscapeControls.
//
// A column is padded to its widest cell, but never past
// ZORHostTextTable::kMaxPaddedWidth columns: a longer cell keeps its whole
// text and pushes the rest of its own row to the right, while the other rows
// keep the table's width. So one long name does not pad every row of the
// table to its length.
#ifndef ZORHostTextTable_H
#define ZORHostTextTable_H

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class ZORHostTextTable {
 public:
  // Hands one row's cells to the table.
  typedef std::function<void(const std::vector<std::string>& iCells)> Row;
  // Hands every row, in order, to iRow; called twice.
  typedef std::function<void(const Row& iRow)> Rows;
  // Where the lines go, each ending with its new line.
  typedef std::function<void(const std::string& iLine)> Output;

  static constexpr std::size_t kMaxPaddedWidth = 48;

  explicit ZORHostTextTable(std::vector<std::string> iHeader, std::vector<bool> iRightAligned = {});

  // Writes the header and the rows, each line starting with iIndent.
  void Write(const Output& iOutput, const std::string& iIndent, const Rows& iRows) const;

 private:
  std::vector<std::string> _Header;
  std::vector<bool> _RightAligned;
};

#endif
