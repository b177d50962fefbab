// ZORHostTextTable.h
//
// A table of the report: columns as wide as their widest cell, two blanks
// apart, measured in terminal columns (wide characters count two, combining
// characters none), so that rows line up whatever script the names use.
//
//   ZORHostTextTable table({"object", "depth"}, {false, true});
//   table.Write(out, "  ", objects.size(), [&](std::size_t iRow, std::vector<std::string>& oCells) {
//     oCells = {objects[iRow].Name, std::to_string(objects[iRow].Depth)};
//   });
//
// The rows are asked for twice, once to measure the columns and once to
// write them, so that a table of a large scene is never held whole. Every
// cell is shown through ZORHostEscapeControls.
#ifndef ZORHostTextTable_H
#define ZORHostTextTable_H

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

class ZORHostTextTable {
 public:
  typedef std::function<void(std::size_t iRow, std::vector<std::string>& oCells)> RowSource;

  explicit ZORHostTextTable(std::vector<std::string> iHeader, std::vector<bool> iRightAligned = {});

  // Writes the header and the iRowCount rows of iRows, each line starting
  // with iIndent.
  void Write(std::ostream& ioOut, const std::string& iIndent, std::size_t iRowCount, const RowSource& iRows) const;

 private:
  std::vector<std::string> _Header;
  std::vector<bool> _RightAligned;
};

#endif
