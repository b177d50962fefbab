// The report's tables: columns as wide as their widest cell in terminal
// columns, two blanks apart, numbers right-aligned; a cell wider than the
// padding limit keeps its whole text and pushes only the rest of its own
// row, so that one long name does not widen every row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ZORHostTextTable.h"

namespace {

std::string Table(const std::vector<std::vector<std::string>>& iRows) {
  std::string text;
  ZORHostTextTable({"object", "depth"}, {false, true})
      .Write([&text](const std::string& iLine) { text += iLine; }, "  ", [&](const ZORHostTextTable::Row& iRow) {
        for (const std::vector<std::string>& row : iRows) iRow(row);
      });
  return text;
}

TEST(ZORHostTextTableTest, ColumnsAreAsWideAsTheirWidestCell) {
  EXPECT_EQ("  object      depth\n"
            "  Bolt            1\n"
            "  Deck plate     12\n"
            "  \u87ba\u6813            3\n",
            Table({{"Bolt", "1"}, {"Deck plate", "12"}, {"\u87ba\u6813", "3"}}));
}

TEST(ZORHostTextTableTest, CellPastThePaddingLimitKeepsItsTextAndTheOtherRowsTheirWidth) {
  const std::size_t limit = ZORHostTextTable::kMaxPaddedWidth;
  std::string longName(limit * 20, 'L');
  std::string wide(limit - 2, 'w');
  std::string text = Table({{"Bolt", "1"}, {longName, "2"}, {wide, "3"}});
  std::string padded = std::string(limit - 4, ' ');
  EXPECT_EQ("  object" + std::string(limit - 6, ' ') + "  depth\n" + "  Bolt" + padded + "      1\n" + "  " +
                longName + "      2\n" + "  " + wide + "        3\n",
            text);
}

}  // namespace
