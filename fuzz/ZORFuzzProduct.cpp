// The generated product of the library's operations fuzzer. Every choice is
// drawn from a small range, so that short inputs reach every kind of
// product, display and session.
#include "ZORFuzzProduct.h"

#include <iterator>

#include "ZORFrmEditor.h"
#include "ZORFrmWindow.h"
#include "ZORHSO.h"
#include "ZOROmyOnlineOfflineSwitch.h"
#include "ZORPLMBIColor.h"
#include "ZORPLMCompQuadrantsOpennessManager.h"
#include "ZORPLMCompWorkbenchUtilities.h"
#include "ZORPLMCompassFrmWindow.h"
#include "ZORPLMCustomizationServices.h"
#include "ZORPathElement.h"
#include "ZORTestHolds.h"
#include "ZORTestSelection.h"
#include "ZORTestShadingSession.h"
#include "ZORTestVisuComponent.h"
#include "ZORTypes.h"
#include "ZORViewer.h"

namespace {
// kObjectNames is declared with this length, so raising the constant without adding names leaves
// null entries at the end of the table. BuildDisplay takes its names from the same table, so
// kMaxVisuComponents must not go above this value.
const int kMaxObjects = 8;
const int kMaxPaths = 6;
const int kMaxVisuComponents = 4;
const int kMaxColors = 4;

const char* const kObjectNames[kMaxObjects] = {"Root", "Frame", "Deck", "Wheel", "Motor", "Bolt", "Nut", "Cable"};
const char* const kBIKeys[] = {"BI_Released", "BI_InWork", "BI_Frozen", "BI_Obsolete"};
const char* const kOpennessNames[] = {"Open_Public", "Open_Private", "Open_Shared", "Open_Secret"};

// The array comes by reference so that its length is deduced: a table can gain entries without a
// change at the calls. Once the input is used up, the provider answers the lower bound, so the
// first entry of a table is what an exhausted input gets.
template <class T, std::size_t nbChoices>
T Pick(FuzzedDataProvider& ioData, const T (&iChoices)[nbChoices]) {
  return iChoices[ioData.ConsumeIntegralInRange<std::size_t>(0, nbChoices - 1)];
}

// A colour component mostly on the scale 0 to 255, at times just outside.
int Component(FuzzedDataProvider& ioData) { return ioData.ConsumeIntegralInRange<int>(-2, 300); }

// S_OK fills three of the six places, so about half the draws succeed and the rest of a sequence
// still gets somewhere.
HRESULT Result(FuzzedDataProvider& ioData) {
  const HRESULT kResults[] = {S_OK, S_OK, S_OK, S_FALSE, E_FAIL, E_INVALIDARG};
  return Pick(ioData, kResults);
}
}  // namespace

// The order matters twice. BuildSelection needs the objects and their parents, and BuildEditor
// must come last because it reads the hold counts of everything kept before it. It is also the
// order in which the input is consumed, so swapping two steps gives saved inputs another meaning.
ZORFuzzProduct::ZORFuzzProduct(FuzzedDataProvider& ioData) : _Selection(0) {
  BuildObjects(ioData);
  BuildSelection(ioData);
  BuildDisplay(ioData);
  BuildSession(ioData);
  BuildEditor(ioData);
}

// The viewer is not released here: its unique_ptr frees it after this body, so it is still there
// while the window that was given its address is released.
ZORFuzzProduct::~ZORFuzzProduct() {
  // Paths first: they hold the objects.
  for (ZORPathElement* pPath : _Paths) pPath->Release();
  for (ZORTestVisuComponent* pVisu : _VisuComponents) pVisu->Release();
  for (ZORTestProductObject* pObject : _Objects) pObject->Release();
  if (_pWindow) _pWindow->Release();
  if (_pEditor) _pEditor->Release();
}

// Records the pointer without taking a hold. The count of 0 only fills the place until BuildEditor
// reads the real one.
void ZORFuzzProduct::Keep(ZORBaseObject* ipObject) { _BuiltHolds.emplace_back(ipObject, 0ul); }

void ZORFuzzProduct::BuildObjects(FuzzedDataProvider& ioData) {
  const int nbObjects = ioData.ConsumeIntegralInRange<int>(1, kMaxObjects);
  for (int position = 0; position < nbObjects; ++position) {
    const char* pName = kObjectNames[position];
    const unsigned answers = ioData.ConsumeIntegralInRange<unsigned>(0, 7);
    ZORTestProductObject* pObject = nullptr;
    switch (ioData.ConsumeIntegralInRange<int>(0, 2)) {
      case 0:
        pObject = new ZORTestAssembly(pName, answers);
        break;
      case 1:
        pObject = new ZORTestPart(pName, answers);
        break;
      default:
        pObject = new ZORTestProductObject(pName, answers);
        break;
    }
    // Nothing is pushed for a null object, so _Objects and _Parents stay parallel: one position
    // means the same object in both.
    if (!pObject) continue;
    _Objects.push_back(pObject);
    // The object is already in the list, so size - 2 is the position just before its own: the
    // third object, at position 2, draws from -1 to 1. A parent thus always comes earlier, which
    // rules out cycles and makes the walk up in BuildSelection end. The first object is a top
    // object and takes no input.
    _Parents.push_back(_Objects.size() == 1 ? -1 : ioData.ConsumeIntegralInRange<int>(-1, int(_Objects.size()) - 2));
    Keep(pObject);
  }
}

void ZORFuzzProduct::BuildSelection(FuzzedDataProvider& ioData) {
  if (_Objects.empty()) return;
  const int nbPaths = ioData.ConsumeIntegralInRange<int>(0, kMaxPaths);
  for (int path = 0; path < nbPaths; ++path) {
    // The range goes one past the last position, and that extra value stands for a null entry:
    // with three objects, 0 to 2 pick an object and 3 appends null.
    const int picked = ioData.ConsumeIntegralInRange<int>(0, int(_Objects.size()));
    if (picked == int(_Objects.size())) {
      _Selection.Append(nullptr);
      continue;
    }
    std::vector<int> chain;
    // Walks up from the picked object, inserting each parent in front, so the chain reads from the
    // top down. With parents {-1, 0, 1} and 2 picked, it becomes {0, 1, 2}. It holds at least the
    // picked object, so front() below is valid.
    for (int position = picked; position >= 0; position = _Parents[position]) chain.insert(chain.begin(), position);
    ZORPathElement* pPath = new ZORPathElement(_Objects[chain.front()]->AsUnknown());
    if (!pPath) continue;
    // Starts at the second position, because the top object already went to the constructor.
    for (auto position = std::next(chain.begin()); position != chain.end(); ++position)
      pPath->AddChildElement(_Objects[*position]->AsUnknown());
    _Paths.push_back(pPath);
    _Selection.Append(pPath);
    Keep(pPath);
  }
}

void ZORFuzzProduct::BuildDisplay(FuzzedDataProvider& ioData) {
  const int nbVisuComponents = ioData.ConsumeIntegralInRange<int>(0, kMaxVisuComponents);
  for (int position = 0; position < nbVisuComponents; ++position) {
    ZORTestVisuComponent* pVisu =
        new ZORTestVisuComponent(kObjectNames[position], ioData.ConsumeIntegralInRange<unsigned>(0, 7));
    if (!pVisu) continue;
    // The last choice calls no MakeRep, so some components go without that step.
    switch (ioData.ConsumeIntegralInRange<int>(0, 2)) {
      case 0:
        pVisu->MakeRep(false);
        break;
      case 1:
        pVisu->MakeRep(true);
        break;
      default:
        break;
    }
    if (ioData.ConsumeBool()) pVisu->MakeNavigationBagRep();
    pVisu->SetGetBagRepResult(Result(ioData));
    pVisu->SetGhosted(ioData.ConsumeIntegralInRange<int>(0, 2));
    pVisu->SetIsGhostedResult(Result(ioData));
    _VisuComponents.push_back(pVisu);
    Keep(pVisu);
  }

  _pViewer = std::make_unique<ZORViewer>(ioData.ConsumeIntegralInRange<int>(0, 3) == 0 ? ZORViewer::WithoutViewpoint
                                                                                       : ZORViewer::WithMainViewpoint);
  switch (ioData.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
      break;
    case 1:
      _pWindow = new ZORFrmWindow("Product1");
      break;
    default: {
      // Kept in a pointer of its own type for the flag call, as _pWindow has only the base type.
      // Values 2 and 3 both come here, so this window is drawn more often than the plain one.
      ZORPLMCompassFrmWindow* pWindow = new ZORPLMCompassFrmWindow("Product1");
      if (pWindow) pWindow->SetStyleNotificationFlag(ioData.ConsumeIntegralInRange<unsigned char>(0, 2));
      _pWindow = pWindow;
      break;
    }
  }
  if (_pWindow) {
    // One value in four leaves the window without the viewer, though GetViewer() still returns it.
    if (ioData.ConsumeIntegralInRange<int>(0, 3) != 0) _pWindow->SetCompassViewer(_pViewer.get());
    Keep(_pWindow);
  }
}

void ZORFuzzProduct::BuildSession(FuzzedDataProvider& ioData) {
  // An exhausted input draws 0 here and skips the whole shading session.
  if (ioData.ConsumeIntegralInRange<int>(0, 4) != 0) {
    ZORTestShadingSession session;
    const int nbBIColors = ioData.ConsumeIntegralInRange<int>(0, kMaxColors);
    for (int color = 0; color < nbBIColors; ++color) {
      ZORPLMBIColor* pColor =
          session.AddBIColor(ioData.ConsumeIntegralInRange<unsigned>(0, 4), Pick(ioData, kBIKeys), Component(ioData),
                             Component(ioData), Component(ioData), Component(ioData));
      // The null test comes first, so a colour that was not made consumes no input for either
      // result.
      if (pColor && ioData.ConsumeIntegralInRange<int>(0, 5) == 0) pColor->SetRGBAColorResult(E_FAIL);
      if (pColor && ioData.ConsumeIntegralInRange<int>(0, 5) == 0) pColor->SetMaterialIndexResult(E_FAIL);
    }
    const int nbOpennessColors = ioData.ConsumeIntegralInRange<int>(0, kMaxColors);
    for (int color = 0; color < nbOpennessColors; ++color)
      session.AddOpennessColor(ioData.ConsumeIntegralInRange<unsigned>(0, 4), Pick(ioData, kOpennessNames),
                               Component(ioData), Component(ioData), Component(ioData), Component(ioData));
    const int nbOverrides = ioData.ConsumeIntegralInRange<int>(0, 2);
    for (int override = 0; override < nbOverrides; ++override) {
      std::vector<unsigned int> values(ioData.ConsumeIntegralInRange<std::size_t>(0, 5));
      for (unsigned int& value : values) value = ioData.ConsumeIntegral<unsigned int>();
      session.SetColorOverride(Pick(ioData, kOpennessNames), values);
    }
    if (ZORTestBIServiceObject* pBI = session.GetBIServiceObject()) {
      if (ioData.ConsumeIntegralInRange<int>(0, 7) == 0) pBI->SetAnswersCustomization(false);
      if (ioData.ConsumeIntegralInRange<int>(0, 7) == 0) pBI->SetAnswersMaterials(false);
      if (ioData.ConsumeIntegralInRange<int>(0, 7) == 0)
        pBI->SetTrailingNullBIColor(ioData.ConsumeIntegralInRange<unsigned>(0, 4));
    }
    if (ioData.ConsumeIntegralInRange<int>(0, 7) == 0) ZORTestShadingSession::RemovePreferences();
    // Removal comes after the answers are set above, since pBI points to the object being removed.
    if (ioData.ConsumeIntegralInRange<int>(0, 7) == 0) session.RemoveBIServiceObject();
  }

  switch (ioData.ConsumeIntegralInRange<int>(0, 5)) {
    case 0:
      ZORPLMCustomizationServices::SetCurrentWorkshop("VALWorkshop");
      break;
    case 1:
      ZORPLMCustomizationServices::SetCurrentWorkshop("Shop", E_FAIL);
      break;
    default:
      break;  // "Shop" with a shading session, none without
  }
  if (ioData.ConsumeBool()) ZORPLMCompWorkbenchUtilities::SetCurrentWorkbench("Assembly");

  ZOROmyOnlineOfflineSwitch::SetOnline(ioData.ConsumeIntegralInRange<int>(0, 3) == 0 ? 0 : 1);
  const int nbReadings = ioData.ConsumeIntegralInRange<int>(0, 3);
  for (int reading = 0; reading < nbReadings; ++reading) ZOROmyOnlineOfflineSwitch::QueueReading(ioData.ConsumeBool());

  ZORPLMCompQuadrantsOpennessManager* pManager = ZORPLMCompQuadrantsOpennessManager::GetManager();
  if (pManager) {
    if (ioData.ConsumeBool()) pManager->DefineContext("Shop_Assembly_PLMCompassOpennessContext");
    if (ioData.ConsumeIntegralInRange<int>(0, 3) == 0) pManager->SetWorkshopToBeReplaced("Shop", 1);
    // The upper bound follows OperationCount, so an operation added to the enum before it is drawn
    // without a change here.
    const int nbAnswers = ioData.ConsumeIntegralInRange<int>(0, 2);
    for (int answer = 0; answer < nbAnswers; ++answer)
      pManager->SetResult(static_cast<ZORPLMCompQuadrantsOpennessManager::Operation>(ioData.ConsumeIntegralInRange<int>(
                              0, ZORPLMCompQuadrantsOpennessManager::OperationCount - 1)),
                          Result(ioData));
    if (ioData.ConsumeIntegralInRange<int>(0, 7) == 0) {
      // The five sizes are drawn independently, so they can disagree with one another.
      std::vector<int> sizes(5);
      for (int& size : sizes) size = ioData.ConsumeIntegralInRange<int>(0, 3);
      pManager->ScriptColors(
          ioData.ConsumeIntegralInRange<unsigned>(0, 4),
          ZORScriptedOpennessColors(sizes, ioData.ConsumeIntegralInRange<int>(0, 3), Result(ioData)));
    }
    // Gives back what GetManager() handed out. The fuzzer takes its singleton balance before the
    // product is built, so without this call the first check after an operation would fail.
    ZORPLMCompQuadrantsOpennessManager::Destroy();
  }
}

void ZORFuzzProduct::BuildEditor(FuzzedDataProvider& ioData) {
  switch (ioData.ConsumeIntegralInRange<int>(0, 4)) {
    case 0:
      break;
    case 1:
      _pEditor = new ZORFrmEditor(ZORFrmEditor::WithoutHSO);
      break;
    default:
      _pEditor = new ZORFrmEditor(ZORFrmEditor::WithHSO);
      break;
  }
  // Must precede the loop below, or the editor would keep a recorded count of 0 and be reported as
  // changed.
  if (_pEditor) Keep(_pEditor);

  // "As built" is before the highlighted set and the frame take their holds.
  for (auto& [pObject, holds] : _BuiltHolds) holds = ZORHoldCount(pObject);

  // Leaves only now, so that a product without an editor has its counts recorded too.
  if (!_pEditor) return;
  // The frame's hold taken here is missing from the recorded counts, so ZORResetSession() has to
  // run before DescribeHoldChanges().
  ZORFrmEditor::SetCurrentEditor(_pEditor);
  ZORHSO* pHSO = _pEditor->GetHSO();
  if (!pHSO) return;
  for (ZORTestProductObject* pObject : _Objects)
    if (ioData.ConsumeIntegralInRange<int>(0, 3) == 0) pHSO->AddElement(pObject->AsUnknown());
  for (ZORTestVisuComponent* pVisu : _VisuComponents)
    if (ioData.ConsumeIntegralInRange<int>(0, 3) == 0) pHSO->AddElement(pVisu->AsUnknown());
  // Without this call the operations meet a set whose additions were not ended.
  if (ioData.ConsumeBool()) pHSO->EndAddElements();
}

// Reaches the set through the product's own editor, not the current one, so it still works after
// ZORResetSession() has given up the frame's hold. Without an editor or a set it does nothing.
void ZORFuzzProduct::EmptyHighlightedSet() {
  if (!_pEditor || !_pEditor->GetHSO()) return;
  _pEditor->GetHSO()->RemoveAllElements();
  _pEditor->GetHSO()->EndRemoveElements();
}

// Compares each recorded count with the present one and reports a difference either way: an object
// recorded with 2 holds and now at 3 gives a line ending "3 holds, 2 as built". It reads the
// objects themselves, so it must be called while the product still has its holds on them.
std::string ZORFuzzProduct::DescribeHoldChanges() const {
  std::string changes;
  for (const auto& [pObject, holds] : _BuiltHolds) {
    const unsigned long now = ZORHoldCount(pObject);
    if (now != holds)
      changes +=
          std::string(pObject->IsA()) + ": " + std::to_string(now) + " holds, " + std::to_string(holds) + " as built\n";
  }
  return changes;
}
