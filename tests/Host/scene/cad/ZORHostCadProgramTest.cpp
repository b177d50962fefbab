// CAD products through the built program: a product that cannot be read is
// refused like a bad scene (exit status 2, one line that names the file and
// the fault, nothing on standard output, no output file left), a product's
// written scene reads back and runs as the product does, and a rules file
// changes the run and warns of a rule that matches no object; no output
// replaces a file that the run reads (the product, its rules, the files the
// product refers to).
#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <filesystem>

#include "support/ZORHostProcess.h"

namespace {

std::string TestData(const std::string& iName) { return std::string(ZOR_HOST_TEST_DIR) + "/scene/cad/data/" + iName; }
// The small product of examples/cad/, made by bench/step-generator --demo
// (its "S\xC3\xA4ge" then written in STEP's \X2\ encoding by hand).
std::string DemoProduct() { return std::string(ZOR_PROJECT_DIR) + "/examples/cad/demo.stp"; }

struct ZORHostBadProduct {
  const char* Name;
  // The file under test, named as the program is given it.
  const char* File;
  // Makes it in the test's directory.
  void (*Make)(const ZORHostTestDirectory& iDirectory);
  const char* Error;
};

void PrintTo(const ZORHostBadProduct& iProduct, std::ostream* opStream) { *opStream << iProduct.Name; }

std::string DemoText() { return ZORReadFile(DemoProduct()); }

const ZORHostBadProduct _BadProducts[] = {
    {"TruncatedStep", "part.stp",
     [](const ZORHostTestDirectory& iDirectory) { iDirectory.Write("part.stp", DemoText().substr(0, 20000)); },
     "part.stp: cannot read the product: not a STEP file, or a broken one"},
    {"NotStep", "part.step", [](const ZORHostTestDirectory& iDirectory) { iDirectory.Write("part.step", "hello\n"); },
     "part.step: cannot read the product: not a STEP file, or a broken one"},
    // Known by its start, whatever its name.
    {"StepWithoutData", "part.dat",
     [](const ZORHostTestDirectory& iDirectory) {
       iDirectory.Write("part.dat", "ISO-10303-21;\nHEADER;\nENDSEC;\nEND-ISO-10303-21;\n");
     },
     "part.dat: cannot read the product: not a STEP file, or a broken one"},
    {"NotIges", "part.igs", [](const ZORHostTestDirectory& iDirectory) { iDirectory.Write("part.igs", "hello\n"); },
     "part.igs: cannot read the product: the IGES file gives no shape"},
    {"TruncatedGltf", "part.gltf",
     [](const ZORHostTestDirectory& iDirectory) {
       iDirectory.Write("part.gltf", ZORReadFile(TestData("cubes.gltf")).substr(0, 500));
     },
     "part.gltf: cannot read the product: not a glTF file, or a broken one"},
    {"MissingExternalFile", "s1/s1-c5-214.stp",
     [](const ZORHostTestDirectory& iDirectory) {
       std::filesystem::copy(std::string(ZOR_CAX_IF_DIR) + "/s1-c5-214", iDirectory.PathOf("s1"));
       std::filesystem::remove(iDirectory.PathOf("s1/HEAD_BACK.stp"));
     },
     "s1/s1-c5-214.stp: cannot read the external file \"HEAD_BACK.stp\" that the product refers to (no such file)"},
    {"Missing", "none.stp", [](const ZORHostTestDirectory&) {},
     "none.stp: cannot open the product: No such file or directory"},
    {"Directory", "folder.step",
     [](const ZORHostTestDirectory& iDirectory) {
       std::filesystem::create_directory(iDirectory.PathOf("folder.step"));
     },
     "folder.step: cannot read the product: it is a directory"},
};

class ZORHostBadProductTest : public ::testing::TestWithParam<ZORHostBadProduct> {};

TEST_P(ZORHostBadProductTest, FailsWithOneErrorAndNoOutput) {
  ZORHostTestDirectory directory;
  GetParam().Make(directory);
  std::set<std::string> before = directory.List();
  ZORHostProcessResult run =
      ZORRunCompassHost({"--svg", "picture.svg", "-o", "report.txt", GetParam().File}, directory.GetPath());
  EXPECT_EQ(2, run.ExitStatus);
  EXPECT_EQ(std::string("compass-host: error: ") + GetParam().Error + "\n", run.Err);
  EXPECT_EQ("", run.Out);
  EXPECT_EQ(before, directory.List());
}

INSTANTIATE_TEST_SUITE_P(Products, ZORHostBadProductTest, ::testing::ValuesIn(_BadProducts),
                         [](const ::testing::TestParamInfo<ZORHostBadProduct>& iInfo) { return iInfo.param.Name; });

// The report without its first line, which names the source.
std::string WithoutTitle(const std::string& iReport) { return iReport.substr(iReport.find('\n') + 1); }

TEST(ZORHostCadProgramTest, WrittenSceneReadsBackAndRunsAsTheProduct) {
  const std::string products[] = {DemoProduct(), std::string(ZOR_CAX_IF_DIR) + "/as1-oc-214.stp",
                                  std::string(ZOR_CAX_IF_DIR) + "/s1-c5-214/s1-c5-214.stp", TestData("cubes.gltf")};
  for (const std::string& product : products) {
    SCOPED_TRACE(product);
    ZORHostTestDirectory directory;
    ZORHostProcessResult write = ZORRunCompassHost({"--write-scene", "scene.json", product}, directory.GetPath());
    ASSERT_EQ(0, write.ExitStatus) << write.Err;
    EXPECT_EQ("", write.Err);
    ZORHostProcessResult again = ZORRunCompassHost({"--write-scene", "again.json", "scene.json"}, directory.GetPath());
    EXPECT_EQ(directory.Read("scene.json"), directory.Read("again.json"));
    ZORHostProcessResult fromProduct = ZORRunCompassHost({product}, directory.GetPath());
    ZORHostProcessResult fromScene = ZORRunCompassHost({"scene.json"}, directory.GetPath());
    ASSERT_EQ(0, fromProduct.ExitStatus) << fromProduct.Err;
    EXPECT_EQ(WithoutTitle(fromScene.Out), WithoutTitle(fromProduct.Out));
  }
}

TEST(ZORHostCadProgramTest, RulesChangeTheRunAndWarnOfARuleThatMatchesNothing) {
  ZORHostTestDirectory directory;
  directory.Write("rules.json", R"({
  "session": {"workshop": "Shop", "workbench": null},
  "refinementColors": [{"name": "Done", "rgba": [0, 200, 0, 0]}],
  "rules": [
    {"match": {"attribute": "Maturity", "value": "Released"}, "style": {"refinement": "Done"}},
    {"match": {"layer": "Glaz*"}, "ghosted": true},
    {"match": {"name": "Nothing*"}, "selected": true}
  ]
})");
  ZORHostProcessResult run =
      ZORRunCompassHost({"--rules", "rules.json", "--write-scene", "scene.json", DemoProduct()}, directory.GetPath());
  EXPECT_EQ(0, run.ExitStatus);
  EXPECT_EQ("compass-host: warning: rules.json:7:5: at /rules/2: the rule matches no object\n", run.Err);
  std::string scene = directory.Read("scene.json");
  EXPECT_NE(std::string::npos, scene.find(R"("session": {"workshop": "Shop", "workbench": null, "online": true})"));
  EXPECT_NE(std::string::npos, scene.find(R"("style": {"refinement": "Done"})"));
  EXPECT_NE(std::string::npos, scene.find(R"("ghosted": true)"));
  // The colour of the demo's other maturity is not made: no rule asks for it.
  EXPECT_NE(std::string::npos, scene.find(R"("refinementColors": [{"name": "Done", "rgba": [0, 200, 0, 0]}])"));

  // A named colour that nothing gives is refused at its place.
  directory.Write("bad.json", "{\"rules\": [{\"style\": {\"bi\": \"Nope\"}}]}");
  ZORHostProcessResult bad = ZORRunCompassHost({"--rules", "bad.json", DemoProduct()}, directory.GetPath());
  EXPECT_EQ(2, bad.ExitStatus);
  EXPECT_EQ(
      "compass-host: error: bad.json:1:29: at /rules/0/style/bi: unknown BI colour \"Nope\" (the rules and the "
      "product give none of that name)\n",
      bad.Err);
  EXPECT_EQ("", bad.Out);
}

}  // namespace

namespace {

TEST(ZORHostCadProgramTest, RulesOfTheDocsAreTheExampleAndMatchTheDemo) {
  std::string doc = ZORReadProjectFile("docs/cad.md");
  std::size_t section = doc.find("## The rules file");
  std::size_t start = doc.find("```json\n", section);
  ASSERT_NE(std::string::npos, start);
  start += 8;
  std::string rules = doc.substr(start, doc.find("```", start) - start);
  EXPECT_EQ(ZORReadProjectFile("examples/cad/demo-rules.json"), rules);
  ZORHostTestDirectory directory;
  ZORHostProcessResult run =
      ZORRunCompassHost({"--rules", std::string(ZOR_PROJECT_DIR) + "/examples/cad/demo-rules.json", "--write-scene",
                         "scene.json", DemoProduct()},
                        directory.GetPath());
  EXPECT_EQ(0, run.ExitStatus);
  EXPECT_EQ("", run.Err) << "every rule of the example matches an object of the demo";
  EXPECT_NE(std::string::npos, directory.Read("scene.json").find(R"("style": {"refinement": "Released"})"));
}

TEST(ZORHostCadProgramTest, OutputNeverReplacesAFileTheRunReads) {
  ZORHostTestDirectory directory;
  std::filesystem::copy(DemoProduct(), directory.PathOf("demo.stp"));
  directory.Write("rules.json", "{}\n");
  // An assembly of several files: each external file is read too.
  std::filesystem::copy(std::string(ZOR_CAX_IF_DIR) + "/s1-c5-214", directory.PathOf("s1"));
  // A glTF product whose buffer is a file of its own.
  tinygltf::TinyGLTF gltf;
  tinygltf::Model model;
  std::string error, warning;
  ASSERT_TRUE(gltf.LoadASCIIFromFile(&model, &error, &warning, TestData("cubes.gltf"))) << error;
  for (tinygltf::Buffer& buffer : model.buffers) buffer.uri = "cubes.bin";
  ASSERT_TRUE(gltf.WriteGltfSceneToFile(&model, directory.PathOf("cubes.gltf"), false, false, true, false));
  ASSERT_TRUE(std::filesystem::exists(directory.PathOf("cubes.bin")));
  struct Case {
    std::vector<std::string> Arguments;
    const char* Target;
    const char* Error;
  };
  const Case cases[] = {
      {{"--write-scene", "demo.stp", "demo.stp"},
       "demo.stp",
       "--write-scene demo.stp: that is the product being read (demo.stp); an output never replaces its input"},
      {{"--rules", "rules.json", "--write-scene", "rules.json", "demo.stp"},
       "rules.json",
       "--write-scene rules.json: that is the rules being read (rules.json); an output never replaces its input"},
      {{"--rules", "rules.json", "-o", "./rules.json", "demo.stp"},
       "rules.json",
       "--output ./rules.json: that is the rules being read (rules.json); an output never replaces its input"},
      {{"--svg", "s1/HEAD_BACK.stp", "s1/s1-c5-214.stp"},
       "s1/HEAD_BACK.stp",
       "--svg s1/HEAD_BACK.stp: that is a file of the product being read (s1/HEAD_BACK.stp); an output never "
       "replaces its input"},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(::testing::PrintToString(testCase.Arguments));
    const std::string before = directory.Read(testCase.Target);
    const std::set<std::string> files = directory.List();
    ZORHostProcessResult run = ZORRunCompassHost(testCase.Arguments, directory.GetPath());
    EXPECT_EQ(2, run.ExitStatus);
    EXPECT_EQ(std::string("compass-host: error: ") + testCase.Error + "\n", run.Err);
    EXPECT_EQ(before, directory.Read(testCase.Target));
    EXPECT_EQ(files, directory.List());
  }
  // The glTF reader names its buffer by the full path it opened.
  const std::string buffer = directory.Read("cubes.bin");
  ZORHostProcessResult run = ZORRunCompassHost({"--glb", "cubes.bin", "cubes.gltf"}, directory.GetPath());
  EXPECT_EQ(2, run.ExitStatus);
  EXPECT_NE(std::string::npos, run.Err.find("--glb cubes.bin: that is a file of the product being read (")) << run.Err;
  EXPECT_EQ(buffer, directory.Read("cubes.bin"));
  // What the run reads as the product's files is no output's concern when
  // the names differ.
  EXPECT_EQ(0, ZORRunCompassHost({"--write-scene", "s1.json", "s1/s1-c5-214.stp"}, directory.GetPath()).ExitStatus);
}

}  // namespace
