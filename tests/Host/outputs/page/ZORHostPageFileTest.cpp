// The page file that compass-host --html writes: an HTML document whose
// data block is the run's (the same objects as the JSON results of the same
// run) and whose glb block, decoded, is byte for byte the glb that --glb
// writes; both stand before the page's script, which reads them. Nothing
// in it names a place on the network.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/ZORHostProcess.h"

namespace {

// Base64 back to bytes, blanks skipped; the oracle of the page's glb block.
std::string DecodeBase64(const std::string& iText) {
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  unsigned int bits = 0;
  int count = 0;
  for (char character : iText) {
    std::size_t value = alphabet.find(character);
    if (value == std::string::npos) continue;
    bits = (bits << 6) | static_cast<unsigned int>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes += static_cast<char>((bits >> count) & 0xff);
    }
  }
  return bytes;
}

// The text of the script element with the id, or empty.
std::string Block(const std::string& iPage, const std::string& iId, std::size_t* oAt = nullptr) {
  std::string open = "id=\"" + iId + "\">";
  std::size_t start = iPage.find(open);
  if (start == std::string::npos) return "";
  start += open.size();
  if (oAt) *oAt = start;
  return iPage.substr(start, iPage.find("</script>", start) - start);
}

TEST(ZORHostPageFileTest, HoldsTheRunsDataAndTheGlbBeforeTheScript) {
  ZORHostTestDirectory directory;
  ZORHostProcessResult run = ZORRunCompassHost(
      {"--html", "page.html", "--glb", "product.glb", "--json", "-o", "results.json"}, directory.GetPath());
  ASSERT_EQ(0, run.ExitStatus) << run.Err;
  std::string page = directory.Read("page.html");
  EXPECT_EQ(0u, page.find("<!DOCTYPE html>"));
  std::size_t dataAt = 0, glbAt = 0;
  nlohmann::json data = nlohmann::json::parse(Block(page, "compass-data", &dataAt));
  nlohmann::json results = nlohmann::json::parse(directory.Read("results.json"));
  ASSERT_EQ(results["objects"].size(), data["objects"].size());
  for (std::size_t k = 0; k < data["objects"].size(); ++k)
    EXPECT_EQ(results["objects"][k]["name"], data["objects"][k]["name"]);
  EXPECT_EQ(results["viewModes"], data["viewModes"]);
  EXPECT_EQ(directory.Read("product.glb"), DecodeBase64(Block(page, "compass-glb", &glbAt)));
  // The page's own script comes after both blocks, and the page closes.
  std::size_t script = page.rfind("<script>");
  EXPECT_LT(dataAt, glbAt);
  EXPECT_LT(glbAt, script);
  EXPECT_NE(std::string::npos, page.find("</html>", script));
  // Loads nothing: no src, href or url() leads off the page (the licence
  // texts of the bundled code name their sites in comments only).
  for (const char* pOpening : {"src=", "href=", "url("})
    for (std::size_t at = page.find(pOpening); at != std::string::npos; at = page.find(pOpening, at + 1)) {
      std::string target = page.substr(at + std::string(pOpening).size(), 8);
      if (!target.empty() && (target[0] == '"' || target[0] == '\'')) target.erase(0, 1);
      EXPECT_NE(0u, target.rfind("http", 0)) << page.substr(at, 40);
      EXPECT_NE(0u, target.rfind("//", 0)) << page.substr(at, 40);
    }
}

TEST(ZORHostPageFileTest, AnOutputThatCannotBeWrittenLeavesNoPage) {
  ZORHostTestDirectory directory;
  ZORHostProcessResult run =
      ZORRunCompassHost({"--html", "page.html", "--svg", "missing/picture.svg"}, directory.GetPath());
  EXPECT_EQ(1, run.ExitStatus);
  EXPECT_FALSE(directory.Exists("page.html"));
}

}  // namespace
