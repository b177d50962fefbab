// The built library exports exactly its four classes (every static member,
// private ones included, and the static data) and the marker function.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ZORElfSymbols.h"

namespace {
// Symbols that the linker itself defines in every shared library.
bool IsToolchainSymbol(const ZORExportedSymbol& iSymbol) {
  static const char* const _Names[] = {"_init", "_fini", "_edata", "_end", "__bss_start"};
  // Comparing with a std::string goes by content, not by pointer. Without this filter these names
  // would be reported as unexpected exports.
  return std::find(std::begin(_Names), std::end(_Names), iSymbol.Mangled) != std::end(_Names);
}

// One entry stands for one exported symbol, not for one name: parameter lists are dropped before
// comparing, so a function with two overloads, such as FilterGhostedGeometryForShading, must be
// listed twice. Adding or removing an overload, a static member or a static data item of these
// classes means changing this list.
std::vector<std::string> ExpectedNames() {
  std::vector<std::string> names = {
      "VELMORAN_QUIL2_INTERNAL_ZORPLMCompassBaseLight",
      "ZORPLMCompFilterUtilities::FilterSelectionList",
      "ZORPLMCompFilterUtilities::NoFilterSelectionList",
      "ZORPLMCompFilterUtilities::BuildFilteredPathElementList",
      "ZORPLMCompFilterUtilities::BuildFilteredPathElementListFromClassId",
      "ZORPLMCompFilterUtilities::CloneFilteredPathElementList",
      "ZORPLMCompShadingUtilities::UpdateMaterial",
      "ZORPLMCompShadingUtilities::BuildPLMRenderingStylesForRefinement",
      "ZORPLMCompShadingUtilities::BuildPLMRenderingStylesForWorkshop",
      "ZORPLMCompShadingUtilities::BuildPLMRenderingStylesForFacet",
      "ZORPLMCompShadingUtilities::LoadOpennessInformationForWorkshop",
      "ZORPLMCompShadingUtilities::SetPLMViewMode",
      "ZORPLMCompShadingUtilities::BuildShadingRepresentation",
      "ZORPLMCompShadingUtilities::BuildShadingRepresentationForRefinement",
      "ZORPLMCompShadingUtilities::ResetShadingRepresentation",
      "ZORPLMCompShadingUtilities::ResetShadingRepresentationForRefinement",
      "ZORPLMCompShadingUtilities::FilterGhostedGeometryForShading",
      "ZORPLMCompShadingUtilities::FilterGhostedGeometryForShading",
      "ZORPLMCompShadingUtilities::FilterTerminalGeometryForShading",
      "ZORPLMCompShadingUtilities::BuilGraphicMaterial",
      "ZORPLMCompShadingUtilities::BuilGraphicMaterialFromRBGT",
      "ZORPLMCompShadingUtilities::FillInPLMRenderingStyleManagerForRefinement",
      "ZORPLMCompShadingUtilities::GetAllColorsForOpenness",
      "ZORPLMCompShadingUtilities::SetIndexesAndOtherColorsInformationForOpenness",
      "ZORPLMCompShadingUtilities::_IsModeOnlinePrevious",
      "ZORPLMCompShadingUtilities::_IsModeOnline",
      "ZORPLMCompShadingUtilities::_bOpennessOfflineOnlineReplaceTodoStatus",
      "ZORPLMCompSimulationUtilities::SaveCurrentHSOList",
      "ZORPLMCompSimulationUtilities::RestoreHSOList",
      "ZORPLMCompSimulationUtilities::RemoveAllHSOList",
      "ZORPLMCompSimulationUtilities::BuildRepPathFromSelection",
      "ZORPLMCompDumpUtilities::DumpPathElementOfLabel",
      "ZORPLMCompDumpUtilities::AddElementString",
      "ZORPLMCompDumpUtilities::GetDebug1",
      "ZORPLMCompDumpUtilities::_Debug1",
  };
  // std::set_difference needs both ranges sorted by the same order, so the entries above can stand
  // in any order.
  std::sort(names.begin(), names.end());
  return names;
}
}  // namespace

// Both sides are reduced to sorted lists of qualified names and subtracted in each direction, so
// one run reports everything missing and everything in excess. Parameter types are not compared,
// so a changed signature passes as long as the name and the number of overloads stay.
TEST(ZORModuleSymbolTable, ExportsExactlyTheFourClassesAndTheMarker) {
  std::vector<ZORExportedSymbol> symbols;
  std::string error;
  // Stops here when the library cannot be read, as an empty list would report every expected name
  // as missing.
  ASSERT_TRUE(ZORReadExportedSymbols(ZOR_LIBRARY_PATH, symbols, error)) << error;

  std::vector<std::string> exported;
  for (const ZORExportedSymbol& symbol : symbols)
    if (!IsToolchainSymbol(symbol)) exported.push_back(ZORQualifiedName(symbol.Demangled));
  std::sort(exported.begin(), exported.end());

  std::vector<std::string> expected = ExpectedNames();
  std::vector<std::string> missing, unexpected;
  // Duplicates are counted: a name expected twice but exported once is reported missing once, and
  // one exported three times but expected twice is unexpected once.
  std::set_difference(expected.begin(), expected.end(), exported.begin(), exported.end(), std::back_inserter(missing));
  std::set_difference(exported.begin(), exported.end(), expected.begin(), expected.end(),
                      std::back_inserter(unexpected));
  // Puts each name on its own line: "A" and "B" give "\n  A\n  B".
  auto join = [](const std::vector<std::string>& iNames) {
    std::string text;
    for (const std::string& name : iNames) text += "\n  " + name;
    return text;
  };
  EXPECT_TRUE(missing.empty()) << "not exported:" << join(missing);
  EXPECT_TRUE(unexpected.empty()) << "exported but not expected:" << join(unexpected);
}

// Compares the mangled name, where the test above uses the demangled one: a marker compiled with
// C++ linkage would have a different symbol name and not be found here.
TEST(ZORModuleSymbolTable, MarkerHasItsPlainName) {
  std::vector<ZORExportedSymbol> symbols;
  std::string error;
  ASSERT_TRUE(ZORReadExportedSymbols(ZOR_LIBRARY_PATH, symbols, error)) << error;
  auto marker = std::find_if(symbols.begin(), symbols.end(), [](const ZORExportedSymbol& iSymbol) {
    return iSymbol.Mangled == "VELMORAN_QUIL2_INTERNAL_ZORPLMCompassBaseLight";
  });
  // An assertion and not an expectation, because the next line dereferences the iterator.
  ASSERT_NE(marker, symbols.end());
  // A data symbol of the same name would pass the name search, so the type is checked too.
  EXPECT_TRUE(marker->IsFunction);
}
