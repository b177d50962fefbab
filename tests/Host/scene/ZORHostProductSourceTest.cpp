// The choice of a product's reader: by the file's extension in any case,
// else by its first bytes; and, in a build without CAD readers, the one
// line that refuses a CAD file.
#include <gtest/gtest.h>

#include <filesystem>

#include "scene/ZORHostProductSource.h"
#include "support/ZORHostProcess.h"

namespace {

// Each case gives a name and a content that may disagree, which shows which of the two decides.
TEST(ZORHostProductSourceTest, FormatComesFromTheExtensionElseFromTheStart) {
  struct Case {
    const char* File;
    const char* Text;
    ZORHostProductFormat Format;
  };
  using Format = ZORHostProductFormat;
  // A byte order mark and blanks before the STEP header are passed over. A start that is too
  // short, "ISO-10303" without its end, falls back to JSON, as does an empty file. In "dir.step/a"
  // the dot belongs to the directory, so the file counts as having no extension.
  const Case cases[] = {
      {"a.json", "ISO-10303-21;", Format::Json},  // the extension decides
      {"a.step", "{}", Format::Step},
      {"a.STP", "", Format::Step},
      {"a.iges", "", Format::Iges},
      {"a.IGS", "", Format::Iges},
      {"a.glb", "", Format::Gltf},
      {"a.glTF", "", Format::Gltf},
      {"a.dat", "ISO-10303-21;\nHEADER;", Format::Step},
      {"a.dat", "\xEF\xBB\xBF\r\n  ISO-10303-21;", Format::Step},
      {"a", "glTF\x02\x00\x00\x00", Format::Gltf},
      {"a.txt", "{\"objects\": []}", Format::Json},
      {"a.txt", "ISO-10303", Format::Json},
      {"dir.step/a", "", Format::Json},
  };
  ZORHostTestDirectory directory;
  std::filesystem::create_directory(directory.PathOf("dir.step"));
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.File);
    // Some names occur twice, so the format is asked for right after each write, before the next
    // case replaces the content.
    directory.Write(testCase.File, testCase.Text);
    EXPECT_EQ(testCase.Format, ZORHostProductFormatOf(directory.PathOf(testCase.File)));
  }
}

// Runs in both kinds of build and expects a failure in each: the file has the STEP header line and
// nothing after it, so CAD readers reject it too.
TEST(ZORHostProductSourceTest, CadFileNeedsTheCadReaders) {
  ZORHostTestDirectory directory;
  directory.Write("part.step", "ISO-10303-21;\n");
  ZORHostProcessResult run = ZORRunCompassHost({"--write-scene", "scene.json", "part.step"}, directory.GetPath());
  EXPECT_EQ(2, run.ExitStatus);
  // ZOR_HOST_CAD is used as a value here, so the build must define it as a number even when the
  // readers are off.
  EXPECT_EQ(ZOR_HOST_CAD != 0, ZORHostReadsCad());
  const std::string error =
      ZORHostReadsCad()
          ? "compass-host: error: part.step: cannot read the product: not a STEP file, or a broken one\n"
          : "compass-host: error: part.step: cannot read the product: this compass-host was built without CAD "
            "readers (ZOR_HOST_CAD off); it reads JSON scenes only\n";
  EXPECT_EQ(error, run.Err);
  // The listing also shows that scene.json was not begun.
  EXPECT_EQ((std::set<std::string>{"part.step"}), directory.List());
}

}  // namespace
