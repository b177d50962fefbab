// Real loads and unloads of the library. Each test runs in a child process
// (a gtest death-test fork), so that every load is the first one of its
// process and the environment can be set before it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "ZORElfSymbols.h"
#include "ZORListPtrZORBaseUnknown.h"
#include "ZORListPtrZORPathElement.h"
#include "ZORPLMCustomizationServices.h"
#include "ZORPathElement.h"
#include "ZORString.h"
#include "ZORTestReports.h"

namespace {
// The loaded library and the addresses of its exports, found by their
// demangled names.
class ZORLoadedLibrary {
 public:
  ZORLoadedLibrary() {
    std::string error;
    ZORReadExportedSymbols(ZOR_LIBRARY_PATH, _Symbols, error);
    // RTLD_NOW resolves every function reference at load, so an unresolved one makes the load fail
    // here and not at a later call. The symbol list comes from the file and not from the handle,
    // so it does not depend on the load succeeding.
    _pHandle = dlopen(ZOR_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  }
  ~ZORLoadedLibrary() { Unload(); }

  bool IsLoaded() const { return _pHandle != nullptr; }
  // Closes the handle; answers whether the library really left the process.
  bool Unload() {
    if (_pHandle) dlclose(_pHandle);
    // Clearing the handle lets the destructor run after an explicit Unload without closing it
    // twice.
    _pHandle = nullptr;
    // RTLD_NOLOAD answers a handle only when the library is still in the process. That handle
    // counts as one more reference, so it is closed again before answering false.
    void* pStill = dlopen(ZOR_LIBRARY_PATH, RTLD_NOW | RTLD_NOLOAD);
    if (!pStill) return true;
    dlclose(pStill);
    return false;
  }

  // The export whose demangled name begins with iPrefix.
  void* Find(const char* iPrefix) const {
    // rfind from position 0 tests only the start of the name, and the first match in table order
    // wins. Ending a function's prefix with "(" keeps longer names from matching.
    for (const ZORExportedSymbol& symbol : _Symbols)
      if (symbol.Demangled.rfind(iPrefix, 0) == 0) return dlsym(_pHandle, symbol.Mangled.c_str());
    return nullptr;
  }
  // The address is read at once, so iName must match an export of the loaded library.
  unsigned char ReadByte(const char* iName) const { return *static_cast<unsigned char*>(Find(iName)); }
  int ReadInt(const char* iName) const { return *static_cast<int*>(Find(iName)); }

 private:
  std::vector<ZORExportedSymbol> _Symbols;
  void* _pHandle = nullptr;
};

// Ends the child process: 0 when every check held.
[[noreturn]] void Finish(bool iSucceeded) {
  std::fflush(stderr);
  // _Exit runs no static destructors, exit handlers or destructors of locals, so the checks alone
  // decide the status and a library not explicitly unloaded stays loaded to the end.
  std::_Exit(iSucceeded ? 0 : 1);
}

// The parent judges the child by its exit status, so a failed check ends the child with 1 at once
// and leaves its text on stderr. The do/while form makes the macro one statement, usable as the
// body of a for.
#define ZOR_CHILD_CHECK(iCondition)                                 \
  do {                                                              \
    if (!(iCondition)) {                                            \
      std::fprintf(stderr, "child check failed: %s\n", #iCondition); \
      Finish(false);                                                \
    }                                                               \
  } while (0)

// Must run before the library is loaded for the load to see the value. Null removes the variable,
// which is a different case from setting it to an empty string.
void SetDebugVariable(const char* iValue) {
  if (iValue)
    setenv("PLMCOMPASS_DEBUG", iValue, 1);
  else
    unsetenv("PLMCOMPASS_DEBUG");
}

typedef int (*ZORMarkerFunction)();
typedef int (*ZORGetDebugFunction)();
// dlsym gives an untyped address, so nothing checks these pointer types against the library: they
// must be kept equal to the exported signatures by hand.
typedef HRESULT (*ZORFilterSelectionListFunction)(const ZORListPtrZORPathElement&, const IID&,
                                                   ZORListPtrZORBaseUnknown*&, ZORListPtrZORPathElement*&, int,
                                                   unsigned char);

class ZORModuleLoad : public ::testing::Test {
 protected:
  // The threadsafe style starts the test program afresh for the child instead of only forking, so
  // the child does not inherit libraries the parent has loaded.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

void LoadWithoutCalls() {
  SetDebugVariable(nullptr);
  ZORLoadedLibrary library;
  ZOR_CHILD_CHECK(library.IsLoaded());
  ZOR_CHILD_CHECK(library.ReadByte("ZORPLMCompShadingUtilities::_IsModeOnlinePrevious") == 1);
  ZOR_CHILD_CHECK(library.ReadByte("ZORPLMCompShadingUtilities::_IsModeOnline") == 1);
  ZOR_CHILD_CHECK(library.ReadByte("ZORPLMCompShadingUtilities::_bOpennessOfflineOnlineReplaceTodoStatus") == 0);
  ZOR_CHILD_CHECK(library.ReadInt("ZORPLMCompDumpUtilities::_Debug1") == 0);
  auto marker = reinterpret_cast<ZORMarkerFunction>(library.Find("VELMORAN_QUIL2_INTERNAL_ZORPLMCompassBaseLight"));
  ZOR_CHILD_CHECK(marker != nullptr);
  // Repeated calls show that the answer does not change from one call to the next.
  for (int call = 0; call < 3; ++call) ZOR_CHILD_CHECK(marker() == 1);
  ZOR_CHILD_CHECK(library.Unload());
  Finish(true);
}

// The empty pattern accepts whatever stderr holds, so only the exit status of 0 counts.
TEST_F(ZORModuleLoad, StartsWithTheInitialFlagsAndTheMarkerAnswersOne) {
  EXPECT_EXIT(LoadWithoutCalls(), ::testing::ExitedWithCode(0), "");
}

struct ZORDebugVariableCase {
  const char* Value;  // null: not set
  int Debug1;
};

// gtest prints a parameter with this operator, and the quotes keep an empty value apart from an
// unset one.
std::ostream& operator<<(std::ostream& ioStream, const ZORDebugVariableCase& iCase) {
  return ioStream << "PLMCOMPASS_DEBUG=" << (iCase.Value ? std::string("\"") + iCase.Value + "\"" : "unset");
}

class ZORModuleDebugFlag : public ZORModuleLoad, public ::testing::WithParamInterface<ZORDebugVariableCase> {};

void LoadWithDebugVariable(const ZORDebugVariableCase& iCase) {
  SetDebugVariable(iCase.Value);
  ZORLoadedLibrary library;
  ZOR_CHILD_CHECK(library.IsLoaded());
  ZOR_CHILD_CHECK(library.ReadInt("ZORPLMCompDumpUtilities::_Debug1") == iCase.Debug1);
  Finish(true);
}

TEST_P(ZORModuleDebugFlag, IsSetAtLoadFromTheEnvironment) {
  EXPECT_EXIT(LoadWithDebugVariable(GetParam()), ::testing::ExitedWithCode(0), "");
}

// The flag is expected to be 1 for odd numbers, such as 5 and -1, and 0 for even ones, for text
// without a number and for no value. Leading blanks and trailing text do not matter: "7 and more"
// counts as 7. 99999999999 is odd but does not fit an int, and is expected to give 0.
INSTANTIATE_TEST_SUITE_P(Values, ZORModuleDebugFlag,
                         ::testing::Values(ZORDebugVariableCase{nullptr, 0}, ZORDebugVariableCase{"", 0},
                                           ZORDebugVariableCase{"0", 0}, ZORDebugVariableCase{"2", 0},
                                           ZORDebugVariableCase{"-4", 0}, ZORDebugVariableCase{"letters", 0},
                                           ZORDebugVariableCase{"1", 1}, ZORDebugVariableCase{"5", 1},
                                           ZORDebugVariableCase{"-1", 1}, ZORDebugVariableCase{"99999999999", 0},
                                           ZORDebugVariableCase{"-2147483647", 1}, ZORDebugVariableCase{" 3", 1},
                                           ZORDebugVariableCase{"7 and more", 1}));

void ChangeVariableAfterLoad() {
  SetDebugVariable(nullptr);
  ZORLoadedLibrary library;
  ZOR_CHILD_CHECK(library.IsLoaded());
  SetDebugVariable("1");
  ZOR_CHILD_CHECK(library.ReadInt("ZORPLMCompDumpUtilities::_Debug1") == 0);
  auto getDebug = reinterpret_cast<ZORGetDebugFunction>(library.Find("ZORPLMCompDumpUtilities::GetDebug1("));
  ZOR_CHILD_CHECK(getDebug != nullptr);
  // The function follows the variable as it is now, while the stored flag keeps its value from the
  // load, both before and after this call.
  ZOR_CHILD_CHECK(getDebug() == 1);
  ZOR_CHILD_CHECK(library.ReadInt("ZORPLMCompDumpUtilities::_Debug1") == 0);
  Finish(true);
}

TEST_F(ZORModuleLoad, ChangingTheVariableAfterLoadLeavesTheFlag) {
  EXPECT_EXIT(ChangeVariableAfterLoad(), ::testing::ExitedWithCode(0), "");
}

// The workshop-name constant of the selection filter is a ZORString: the
// framework's count of live strings shows when it is built and destroyed.
struct ZORUnloadCase {
  const char* Name;
  int GoodCalls;    // calls that get past the output check
  int FailedCalls;  // calls refused at the output check
  long Built;       // strings the library keeps until unload
};

std::ostream& operator<<(std::ostream& ioStream, const ZORUnloadCase& iCase) { return ioStream << iCase.Name; }

class ZORModuleUnload : public ZORModuleLoad, public ::testing::WithParamInterface<ZORUnloadCase> {};

void CallThenUnload(const ZORUnloadCase& iCase) {
  ZORPLMCustomizationServices::SetCurrentWorkshop("Design");
  ZORReportRecorder reports;
  // Counted after the workshop is set and the recorder is made, so that strings they hold are in
  // both sides of the later comparisons.
  long before = ZORString::GetLiveCount();
  ZORLoadedLibrary library;
  ZOR_CHILD_CHECK(library.IsLoaded());
  // Loading alone builds no string: the constant appears only with the first call that gets past
  // the output check.
  ZOR_CHILD_CHECK(ZORString::GetLiveCount() == before);
  auto filter = reinterpret_cast<ZORFilterSelectionListFunction>(
      library.Find("ZORPLMCompFilterUtilities::FilterSelectionList("));
  ZOR_CHILD_CHECK(filter != nullptr);
  ZORListPtrZORPathElement selection;
  for (int call = 0; call < iCase.GoodCalls; ++call) {
    // Both outputs start as null, which the call requires, and the lists it hands back belong to
    // the caller, who deletes them.
    ZORListPtrZORBaseUnknown* pObjects = nullptr;
    ZORListPtrZORPathElement* pPaths = nullptr;
    ZOR_CHILD_CHECK(filter(selection, IID_ZORBaseUnknown, pObjects, pPaths, 0, 0) == S_OK);
    delete pObjects;
    delete pPaths;
  }
  for (int call = 0; call < iCase.FailedCalls; ++call) {
    ZORListPtrZORBaseUnknown objects;
    // A non-null output on entry is what gets the call refused. The list stands on the stack, so
    // it is not deleted here.
    ZORListPtrZORBaseUnknown* pObjects = &objects;
    ZORListPtrZORPathElement* pPaths = nullptr;
    ZOR_CHILD_CHECK(filter(selection, IID_ZORBaseUnknown, pObjects, pPaths, 0, 0) == E_INVALIDARG);
  }
  // Built does not grow with the calls: five good calls still leave before + 1, and three refused
  // ones leave before.
  ZOR_CHILD_CHECK(ZORString::GetLiveCount() == before + iCase.Built);
  ZOR_CHILD_CHECK(library.Unload());
  // Unloading must destroy the constant exactly once: a count above before means it was left
  // alive, one below means it was destroyed twice.
  ZOR_CHILD_CHECK(ZORString::GetLiveCount() == before);
  Finish(true);
}

TEST_P(ZORModuleUnload, DestroysTheWorkshopConstantOnceOrNever) {
  EXPECT_EXIT(CallThenUnload(GetParam()), ::testing::ExitedWithCode(0), "");
}

// The last argument names each test after its case, so Name must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Calls, ZORModuleUnload,
                         ::testing::Values(ZORUnloadCase{"NoCall", 0, 0, 0}, ZORUnloadCase{"OneCall", 1, 0, 1},
                                           ZORUnloadCase{"ManyCalls", 5, 0, 1},
                                           ZORUnloadCase{"OnlyRefusedCalls", 0, 3, 0},
                                           ZORUnloadCase{"GoodAndRefused", 2, 2, 1}),
                         [](const ::testing::TestParamInfo<ZORUnloadCase>& iInfo) { return iInfo.param.Name; });
}  // namespace
