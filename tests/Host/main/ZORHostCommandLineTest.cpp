// The command line through the built program: every spelling that works
// (values after "=" or joined to a short option, "--", "-" for standard
// input and output) does what its plain form does; every bad, empty or
// conflicting command line is refused with one clear error and exit status
// 2 before anything runs or is written; every option of the option table,
// those added later included, refuses "=" with nothing after it (and never
// takes the next word for its value), a flag refuses any value, and an
// option given twice is refused.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "main/ZORHostOptions.h"
#include "support/ZORHostProcess.h"

namespace {

using ZORJson = nlohmann::ordered_json;

struct ZORBadCommandLine {
  std::vector<std::string> Arguments;
  // The error, after "compass-host: error: ".
  const char* Error;
  // A fault of the command line's form, which points at the help: the
  // error ends with " (see compass-host --help)". The outputs that clash
  // are faults of the files they name.
  bool IsUsage = true;
};

TEST(ZORHostCommandLineTest, BadCommandLineIsRefusedBeforeAnythingRuns) {
  const ZORBadCommandLine cases[] = {
      {{"-o", "report.txt", "--colour"}, "unknown option \"--colour\""},
      {{"-o", "report.txt", "-x"}, "unknown option \"-x\""},
      {{"-o", "report.txt", "--svg"}, "--svg needs a value"},
      {{"-o", "report.txt", "--svg="}, "--svg: the value is empty"},
      {{"--svg", "picture.svg", "-o"}, "--output needs a value"},
      {{"-o", "report.txt", "--json=yes"}, "--json takes no value"},
      {{"-o", "report.txt", "--json=true"}, "--json takes no value"},
      {{"-o", "report.txt", "--json=1"}, "--json takes no value"},
      {{"-o", "report.txt", "--help=1"}, "--help takes no value"},
      {{"-o", "report.txt", "--json", "--json"}, "--json is given 2 times"},
      {{"-o", "report.txt", "--view-modes", "0,5"}, "--view-modes: \"5\" is not a view mode from 0 to 4"},
      {{"-o", "report.txt", "--view-modes", "1,1"}, "--view-modes: view mode 1 is given twice"},
      {{"-o", "report.txt", "--view-modes", "0,,1"}, "--view-modes: empty entry in \"0,,1\""},
      {{"-o", "report.txt", "--steps", "styles,paint"},
       "--steps: unknown step \"paint\" (steps: selection, styles, shading, filters, simulation, dump)"},
      {{"-o", "report.txt", "a.json", "b.json"}, "one scene file at most: 2 given"},
      // After "--" every word is a scene file.
      {{"--", "-dash.json", "--json"}, "one scene file at most: 2 given"},
      // Empty values.
      {{"-o", "report.txt", ""}, "the scene file name is empty"},
      {{"-o", "report.txt", "--svg", ""}, "--svg: the value is empty"},
      {{"--svg", "picture.svg", "-o", ""}, "--output: the value is empty"},
      {{"--write-scene", ""}, "--write-scene: the value is empty"},
      {{"-o", "report.txt", "--html", ""}, "--html: the value is empty"},
      {{"-o", "report.txt", "--steps", ""}, "--steps: the value is empty"},
      {{"-o", "report.txt", "--view-modes="}, "--view-modes: the value is empty"},
      {{"-o", "report.txt", "--view-modes=", "--steps=styles"}, "--view-modes: the value is empty"},
      // Options that do not go together.
      {{"-o", "report.txt", "--svg", "a.svg", "--svg", "b.svg"}, "--svg is given 2 times"},
      {{"--write-scene", "scene.json", "--json"}, "--json excludes --write-scene"},
      {{"--write-scene", "scene.json", "--svg", "picture.svg"}, "--svg excludes --write-scene"},
      {{"--write-scene", "scene.json", "-o", "report.txt"}, "--output excludes --write-scene"},
      {{"--write-scene", "scene.json", "--steps", "styles"}, "--steps excludes --write-scene"},
      {{"--write-scene", "scene.json", "--html", "page.html"}, "--html excludes --write-scene"},
      {{"--html", "same.html", "-o", "same.html"}, "--html and --output write to the same file (same.html, same.html)",
       false},
      {{"--svg", "-"}, "--svg and the report both write to standard output", false},
      {{"--json", "--svg", "-", "-o", "-"}, "--svg and --output both write to standard output", false},
      {{"--svg", "same.txt", "-o", "same.txt"}, "--svg and --output write to the same file (same.txt, same.txt)", false},
      {{"--svg", "same.txt", "-o", "./same.txt"}, "--svg and --output write to the same file (same.txt, ./same.txt)",
       false},
      // Quoted words are cut to a readable length.
      {{"-o", "report.txt", "--" + std::string(200, 'x')},
       "unknown option \"--xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\u2026\" (138 more characters)"},
  };
  for (const ZORBadCommandLine& testCase : cases) {
    SCOPED_TRACE(::testing::PrintToString(testCase.Arguments));
    ZORHostTestDirectory directory;
    ZORHostProcessResult run = ZORRunCompassHost(testCase.Arguments, directory.GetPath());
    EXPECT_EQ(2, run.ExitStatus);
    EXPECT_EQ(std::string("compass-host: error: ") + testCase.Error + (testCase.IsUsage ? " (see compass-host --help)" : "") +
                  "\n",
              run.Err);
    EXPECT_EQ("", run.Out);
    EXPECT_TRUE(directory.List().empty());
  }
}

class ZORHostSpellingTest : public ::testing::Test {
 protected:
  ZORHostProcessResult Run(const std::vector<std::string>& iArguments, const ZORHostProcessOptions& iOptions = {}) {
    ZORHostProcessResult run = ZORRunCompassHost(iArguments, _Directory.GetPath(), iOptions);
    EXPECT_EQ(0, run.ExitStatus) << run.Err;
    EXPECT_EQ("", run.Err);
    return run;
  }

  ZORHostTestDirectory _Directory;
};

TEST_F(ZORHostSpellingTest, EverySpellingOfAnOptionDoesWhatItsPlainFormDoes) {
  const std::string report = Run({}).Out;
  const std::string json = Run({"--json"}).Out;
  ASSERT_EQ(0, Run({"--svg", "plain.svg"}).ExitStatus);
  const std::string picture = _Directory.Read("plain.svg");

  struct Case {
    std::vector<std::string> Arguments;
    // What standard output shows, and which file holds what.
    std::string Out;
    std::map<std::string, std::string> Files;
  };
  const Case cases[] = {
      {{"--svg=picture.svg"}, report, {{"picture.svg", picture}}},
      {{"-oreport.txt"}, "", {{"report.txt", report}}},
      {{"--output=report.txt"}, "", {{"report.txt", report}}},
      {{"--output", "report.txt", "--json"}, "", {{"report.txt", json}}},
      {{"-o", "-"}, report, {}},
      {{"--json", "-o-"}, json, {}},
      {{"--svg", "picture.svg", "-o", "-"}, report, {{"picture.svg", picture}}},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(::testing::PrintToString(testCase.Arguments));
    ZORHostTestDirectory directory;
    ZORHostProcessResult run = ZORRunCompassHost(testCase.Arguments, directory.GetPath());
    EXPECT_EQ(0, run.ExitStatus) << run.Err;
    EXPECT_EQ(testCase.Out, run.Out);
    std::set<std::string> names;
    for (const auto& [name, text] : testCase.Files) {
      names.insert(name);
      EXPECT_EQ(text, directory.Read(name)) << name;
    }
    EXPECT_EQ(names, directory.List());
  }
}

TEST_F(ZORHostSpellingTest, SceneComesFromStandardInputOrFromAFileNamedAfterTheOptionsEnd) {
  ASSERT_EQ(0, Run({"--write-scene", "scooter.json"}).ExitStatus);
  std::string scene = _Directory.Read("scooter.json");
  _Directory.Write("-dash.json", scene);
  ZORJson fromFile = ZORJson::parse(Run({"--json", "scooter.json"}).Out);

  ZORHostProcessOptions input;
  input.HasInput = true;
  input.Input = scene;
  struct Case {
    std::vector<std::string> Arguments;
    const char* Source;
  };
  const Case cases[] = {
      {{"--json", "-"}, "<stdin>"},
      {{"--json", "--", "-"}, "<stdin>"},
      {{"--json", "--", "-dash.json"}, "-dash.json"},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(::testing::PrintToString(testCase.Arguments));
    ZORHostProcessResult run = ZORRunCompassHost(testCase.Arguments, _Directory.GetPath(), input);
    ASSERT_EQ(0, run.ExitStatus) << run.Err;
    ZORJson results = ZORJson::parse(run.Out);
    EXPECT_EQ(testCase.Source, results["scene"]["source"]);
    results["scene"]["source"] = fromFile["scene"]["source"];
    EXPECT_EQ(fromFile, results);
  }

  // The scene written from standard input is the scene read.
  ZORHostProcessResult written = ZORRunCompassHost({"--write-scene", "-", "-"}, _Directory.GetPath(), input);
  EXPECT_EQ(0, written.ExitStatus) << written.Err;
  EXPECT_EQ(scene, written.Out);
}

TEST_F(ZORHostSpellingTest, VersionComesFromTheProject) {
  EXPECT_EQ(std::string("compass-host ") + ZOR_PROJECT_VERSION + "\n", Run({"--version"}).Out);
}

TEST_F(ZORHostSpellingTest, HelpIsMadeFromTheOptionsAndNamesEachOne) {
  std::string help = Run({"--help"}).Out;
  EXPECT_EQ(help, Run({"-h"}).Out);
  for (const char* pText : {"Usage: compass-host [--json]", "--json", "--svg FILE", "-o, --output FILE",
                            "--view-modes LIST", "--steps LIST", "--write-scene FILE", "--html FILE", "--version",
                            "-h, --help", "PRODUCT | -", "--rules FILE", "PLMCOMPASS_DEBUG", "share/doc/compass-host/",
                            "cad.md"})
    EXPECT_NE(std::string::npos, help.find(pText)) << pText;
  EXPECT_TRUE(_Directory.List().empty());
}

// Every option of the option table, so that an option added later is
// checked without a word here. The scene file stands after each faulty
// word, where "--svg=" once took it for the picture's file and overwrote it.
class ZORHostOptionTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(0, ZORRunCompassHost({"--write-scene", "scene.json"}, _Directory.GetPath()).ExitStatus);
    _Scene = _Directory.Read("scene.json");
  }

  // The command line is refused with iError, and nothing is written.
  void ExpectRefused(const std::vector<std::string>& iArguments, const std::string& iError) {
    SCOPED_TRACE(::testing::PrintToString(iArguments));
    ZORHostProcessResult run = ZORRunCompassHost(iArguments, _Directory.GetPath());
    EXPECT_EQ(2, run.ExitStatus);
    EXPECT_EQ("compass-host: error: " + iError + " (see compass-host --help)\n", run.Err);
    EXPECT_EQ("", run.Out);
    EXPECT_EQ(_Scene, _Directory.Read("scene.json"));
    EXPECT_EQ((std::set<std::string>{"scene.json"}), _Directory.List());
  }

  // A value that the option takes.
  static std::string ValueFor(const std::string& iOption) {
    if (iOption == "--view-modes") return "0";
    if (iOption == "--steps") return "styles";
    return "out.txt";
  }

  ZORHostTestDirectory _Directory;
  std::string _Scene;
};

TEST_F(ZORHostOptionTableTest, EqualsWithNothingAfterItIsAnEmptyValueAndAFlagTakesNone) {
  std::vector<ZORHostOptionName> options = ZORHostOptionNames();
  ASSERT_FALSE(options.empty());
  std::size_t withValue = 0;
  for (const ZORHostOptionName& option : options) {
    if (option.Long.empty()) continue;
    if (option.TakesValue) {
      ++withValue;
      ExpectRefused({option.Long + "=", "scene.json"}, option.Long + ": the value is empty");
      ExpectRefused({option.Long, "", "scene.json"}, option.Long + ": the value is empty");
    } else {
      for (const char* pValue : {"", "true", "1", "false", "0"})
        ExpectRefused({option.Long + "=" + pValue, "scene.json"}, option.Long + " takes no value");
    }
  }
  // The table is read: the options of the run are in it.
  EXPECT_LE(5u, withValue);
}

TEST_F(ZORHostOptionTableTest, OptionGivenTwiceIsRefused) {
  for (const ZORHostOptionName& option : ZORHostOptionNames()) {
    // --help and --version stop at their first word: nothing runs.
    if (option.Long == "--help" || option.Long == "--version") continue;
    std::string name = option.Long.empty() ? option.Short : option.Long;
    std::vector<std::string> once{name};
    if (option.TakesValue) once.push_back(ValueFor(option.Long));
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    twice.push_back("scene.json");
    // CLI11 names an option by its long name.
    ExpectRefused(twice, (option.Long.empty() ? name : option.Long) + " is given 2 times");
  }
}

}  // namespace
