// What reaches a terminal through the built program: names that hold
// control characters are shown escaped wherever the report shows them, the
// report's tables line up by the columns a terminal gives each character
// (wide characters two, combining characters none), and a progress line is
// drawn on standard error only when it is a terminal, and erased, before
// anything goes to standard output too.
#include <gtest/gtest.h>

#include <map>

#include "support/ZORHostProcess.h"

namespace {

// Bytes that a terminal acts on: C0 controls other than the line break,
// DEL, and the C1 controls in UTF-8.
std::string RawControls(const std::string& iText) {
  std::string found;
  for (std::size_t position = 0; position < iText.size(); ++position) {
    unsigned char byte = static_cast<unsigned char>(iText[position]);
    bool c1 = byte == 0xC2 && position + 1 < iText.size() && static_cast<unsigned char>(iText[position + 1]) < 0xA0;
    if ((byte < 0x20 && byte != '\n') || byte == 0x7F || c1) found += std::to_string(byte) + " ";
  }
  return found;
}

TEST(ZORHostTerminalTest, ControlCharactersOfTheSceneAreShownEscapedInTheReport) {
  ZORHostTestDirectory directory;
  // Every kind of text the report shows from a scene: the scene's name,
  // the workshop, object names in every section, a colour's name, a path's
  // navigation texts (which the path dump joins) in its trace.
  directory.Write("scene.json", R"({
    "name": "Red\u001b[31m scene",
    "session": {"workshop": "Shop\u0007", "workbench": "Bench"},
    "objects": [
      {"name": "Top\nline", "children": ["Bolt\u001b[31m"], "visu": "bag", "navigationTexts": ["A\u009b1", "B\tC"]},
      {"name": "Bolt\u001b[31m", "visu": "bag", "style": {"refinement": "Done\r"}}
    ],
    "refinementColors": [{"name": "Done\r", "rgba": [1, 2, 3, 0]}],
    "selection": [["Top\nline", "Bolt\u001b[31m"]],
    "highlighted": ["Bolt\u001b[31m"]
  })");
  ZORHostProcessResult run = ZORRunCompassHost({"scene.json"}, directory.GetPath(), {"PLMCOMPASS_DEBUG=1"});
  ASSERT_EQ(0, run.ExitStatus) << run.Err;
  EXPECT_EQ("", RawControls(run.Out));
  for (const char* pShown :
       {"Compass host: Red\\x1b[31m scene", "workshop \"Shop\\x07\"", "Top\\nline / Bolt\\x1b[31m",
        "refinement Done\\r", "element 1: A\\u009b1B\\tC", "Highlighted set before: Bolt\\x1b[31m"})
    EXPECT_NE(std::string::npos, run.Out.find(pShown)) << pShown;
}

TEST(ZORHostTerminalTest, TableColumnsLineUpByTheWidthATerminalGivesEachCharacter) {
  // Four names of four columns each: plain, wide (two CJK characters),
  // combining (e and a combining acute accent, then "tau"), and wide with
  // combining; and one of five columns, so that the padding is not zero.
  const std::vector<std::string> names = {"Bolt", "\u87ba\u6813", "e\u0301tau", "\u87ba\u0301\u6813", "Bolts"};
  std::string objects;
  for (const std::string& name : names) {
    if (!objects.empty()) objects += ", ";
    objects += R"({"name": ")";
    objects += name;
    objects += R"(", "visu": "bag"})";
  }
  ZORHostTestDirectory directory;
  directory.Write("scene.json", R"({"objects": [)" + objects + "]}");
  ZORHostProcessResult run =
      ZORRunCompassHost({"scene.json", "--steps", "styles,shading,filters"}, directory.GetPath());
  ASSERT_EQ(0, run.ExitStatus) << run.Err;

  // In each table, the rows of the names of four columns differ in the name
  // only: what follows it (the padding, then the other columns) is the same.
  for (const char* pSection : {"== Object styles", "== Shading input filters"}) {
    SCOPED_TRACE(pSection);
    std::size_t start = run.Out.find(pSection);
    ASSERT_NE(std::string::npos, start);
    std::map<std::string, std::string> rests;
    for (const std::string& name : names) {
      std::size_t at = run.Out.find("\n  " + name + " ", start);
      ASSERT_NE(std::string::npos, at) << name;
      std::size_t rest = at + 3 + name.size();
      rests[name] = run.Out.substr(rest, run.Out.find('\n', rest) - rest);
    }
    for (std::size_t index = 1; index < 4; ++index) EXPECT_EQ(rests[names[0]], rests[names[index]]) << names[index];
    EXPECT_EQ(rests[names[0]].substr(1), rests["Bolts"]);
  }
}

class ZORHostProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZORHostProcessResult run = ZORRunCompassHost({}, _Directory.GetPath());
    ASSERT_EQ(0, run.ExitStatus);
    _Report = run.Out;
  }

  // The lines drawn on the terminal, each one the text after an erase.
  static std::vector<std::string> Drawn(const std::string& iTerminal) {
    std::vector<std::string> lines;
    const std::string erase = "\r\x1b[K";
    for (std::size_t at = iTerminal.find(erase); at != std::string::npos;) {
      std::size_t next = iTerminal.find(erase, at + erase.size());
      lines.push_back(iTerminal.substr(at + erase.size(), next == std::string::npos ? next : next - at - erase.size()));
      at = next;
    }
    return lines;
  }

  ZORHostTestDirectory _Directory;
  std::string _Report;
};

TEST_F(ZORHostProgressTest, TerminalSeesAProgressLineRedrawnInPlaceAndErased) {
  ZORHostProcessOptions options;
  options.ErrorIsTerminal = true;
  options.TerminalColumns = 60;
  ZORHostProcessResult run = ZORRunCompassHost({}, _Directory.GetPath(), options);
  ASSERT_EQ(0, run.ExitStatus) << run.Err;
  EXPECT_EQ(_Report, run.Out);

  std::vector<std::string> lines = Drawn(run.Err);
  ASSERT_GE(lines.size(), 3u) << run.Err;
  // Nothing before the first erase, and the last one leaves the line empty.
  EXPECT_EQ(0u, run.Err.find("\r\x1b[K"));
  EXPECT_EQ("", lines.back());
  bool sawCall = false;
  for (std::size_t index = 0; index + 1 < lines.size(); ++index) {
    const std::string& line = lines[index];
    SCOPED_TRACE(line);
    EXPECT_EQ(0u, line.find("compass-host: "));
    EXPECT_EQ(std::string::npos, line.find_first_of("\r\n"));
    // Within the terminal's width, one column to spare (the text is ASCII
    // but for the ellipsis of a cut line).
    std::size_t columns = 0;
    for (char character : line) columns += (static_cast<unsigned char>(character) & 0xC0) != 0x80;
    EXPECT_LE(columns, 59u);
    sawCall = sawCall || line.find("compass-host: [shading] ZORPLMCompShadingUtilities::") == 0;
  }
  EXPECT_TRUE(sawCall) << run.Err;
}

TEST_F(ZORHostProgressTest, ReportOnTheSameTerminalStartsOnALineOfItsOwn) {
  // compass-host on a terminal, standard output and error alike: the
  // progress line is erased before the report comes, and not drawn again.
  ZORHostProcessOptions options;
  options.ErrorIsTerminal = true;
  options.OutputIsTerminal = true;
  ZORHostProcessResult run = ZORRunCompassHost({}, _Directory.GetPath(), options);
  ASSERT_EQ(0, run.ExitStatus) << run.Err;
  const std::string erase = "\r\x1b[K";
  std::size_t start = run.Err.find("Compass host: ");
  ASSERT_NE(std::string::npos, start) << run.Err;
  ASSERT_GE(start, erase.size());
  EXPECT_EQ(erase, run.Err.substr(start - erase.size(), erase.size())) << run.Err.substr(0, start);
  EXPECT_EQ(std::string::npos, run.Err.find(erase, start));
  // The terminal turns each line break into a carriage return and a line
  // feed; the report is whole.
  std::string report;
  for (std::size_t at = start; at < run.Err.size(); ++at)
    if (!(run.Err[at] == '\r' && at + 1 < run.Err.size() && run.Err[at + 1] == '\n')) report += run.Err[at];
  EXPECT_EQ(_Report, report);
}

TEST_F(ZORHostProgressTest, ErrorStartsOnALineOfItsOwn) {
  ZORHostProcessOptions options;
  options.ErrorIsTerminal = true;
  ZORHostProcessResult run = ZORRunCompassHost({"--svg", "missing/picture.svg"}, _Directory.GetPath(), options);
  EXPECT_EQ(1, run.ExitStatus);
  // The terminal turns the program's line break into a carriage return and
  // a line feed.
  const std::string error =
      "compass-host: error: cannot write missing/picture.svg: cannot find its directory: No such file or "
      "directory\r\n";
  ASSERT_GE(run.Err.size(), error.size());
  EXPECT_EQ(error, run.Err.substr(run.Err.size() - error.size())) << run.Err;
  std::string before = run.Err.substr(0, run.Err.size() - error.size());
  EXPECT_TRUE(before.empty() || (before.size() >= 4 && before.substr(before.size() - 4) == "\r\x1b[K")) << before;
}

}  // namespace
