// The quadrants openness manager. Every operation with an answer answers
// E_OUTOFMEMORY when memory runs out, with the manager and the caller's
// lists as they were: what it builds is built aside or appended to lists
// that are cut back on failure.
#include "ZORPLMCompQuadrantsOpennessManager.h"

#include <functional>
#include <initializer_list>
#include <new>
#include <utility>

#include "ZORSession.h"

namespace {
// Gives the pointer by reference, so that GetManager can hand the slot itself to the account and
// ResetInstance can set it back to null.
ZORPLMCompQuadrantsOpennessManager*& Instance() {
  static ZORPLMCompQuadrantsOpennessManager* _pInstance = nullptr;
  return _pInstance;
}

// Ties the manager's life to the session: a session reset runs ResetInstance, so contexts,
// workshop records, set results and scripts do not pass into the next session.
ZORSessionResetHook _SessionReset(&ZORPLMCompQuadrantsOpennessManager::ResetInstance);

// Positions in these lists start at 1. An append may run out of memory halfway, leaving part of
// the entries in ioTo; callers either cut the list back or reserve the room first.
void AppendAll(const ZORRawCollint& iFrom, ZORRawCollint& ioTo) {
  for (int position = 1; position <= iFrom.Size(); ++position) ioTo.Append(iFrom[position]);
}

// The hash of a context's name, and the part of it that an index slot keeps
// to tell most other names apart without reading them.
std::size_t NameHash(const ZORString& iName) { return std::hash<std::string>()(iName.GetStdString()); }
// The upper 32 bits serve as the tag because the lower bits already choose the slot: names that
// meet in one slot would often agree in their lower bits, and a tag made of those would tell
// little.
std::uint64_t HashTag(std::size_t iHash) { return static_cast<std::uint64_t>(iHash) >> 32; }

// Enters a position in an index with room for it (ZORPLMCompQuadrantsOpennessManager.h).
void PlaceInIndex(std::vector<std::uint64_t>& ioIndex, std::size_t iHash, std::size_t iPosition) {
  // The size is a power of two, so the mask keeps the low bits of the hash: 16 slots give the mask
  // 15, and a hash ending in 0x2A starts at slot 10.
  const std::size_t mask = ioIndex.size() - 1;
  std::size_t slot = iHash & mask;
  // The step grows by 1 at each collision, so a start at slot 10 of 16 tries 10, 11, 13, 0, 4 and
  // so on. With a power of two this reaches every slot, and the index keeps at least a quarter of
  // them empty, so the loop ends. FindContext must walk the same sequence.
  for (std::size_t step = 0; ioIndex[slot]; slot = (slot + ++step) & mask) {
  }
  // The tag fills the upper half and the position plus 1 the lower half. The added 1 keeps the
  // entry of position 0 from being 0, which marks an empty slot.
  ioIndex[slot] = HashTag(iHash) << 32 | (static_cast<std::uint64_t>(iPosition) + 1);
}

// Makes room in a view mode's record of style indexes for the largest of
// iCounts, so that recording that many later allocates nothing.
void ReserveIndexes(ZORRawCollint& ioIndexes, std::initializer_list<int> iCounts) {
  // Starting from 0 means that an empty list of counts, or a negative count, asks for no room. The
  // counts 4, 4, 4, 4, 4 and 6 ask for 6.
  int most = 0;
  for (int count : iCounts)
    if (count > most) most = count;
  ioIndexes.Reserve(most);
}

// Cuts a list back to the size it had: removing from the end allocates
// nothing.
template <class TList>
void CutBack(TList& ioList, int iSize) {
  while (ioList.Size() > iSize) ioList.RemovePosition(ioList.Size());
}
}  // namespace

ZORSingletonAccount& ZORPLMCompQuadrantsOpennessManager::GetAccount() {
  static ZORSingletonAccount _Account("ZORPLMCompQuadrantsOpennessManager");
  return _Account;
}

ZORPLMCompQuadrantsOpennessManager* ZORPLMCompQuadrantsOpennessManager::GetManager() {
  // The nothrow form makes a manager whose storage cannot be had a null pointer instead of an
  // exception.
  return GetAccount().HandOut(Instance(), [] { return new (std::nothrow) ZORPLMCompQuadrantsOpennessManager(); });
}

// Gives back to the account what GetManager handed out. The manager is not deleted in this body;
// ResetInstance does that.
void ZORPLMCompQuadrantsOpennessManager::Destroy() { GetAccount().Give(); }

// Pointers obtained from GetManager before the reset must not be used after it. The slot is set to
// null so that the deleted manager is not handed out again; deleting a null slot does nothing.
void ZORPLMCompQuadrantsOpennessManager::ResetInstance() {
  delete Instance();
  Instance() = nullptr;
}

ZORPLMCompQuadrantsOpennessManager::ZORPLMCompQuadrantsOpennessManager() = default;
ZORPLMCompQuadrantsOpennessManager::~ZORPLMCompQuadrantsOpennessManager() = default;

// Every operation that can be given a result calls this first, so the call count includes calls
// that then fail on a bad view mode, an unknown context or lack of memory. It returns true just
// for a failure set with SetResult, and the caller then leaves without doing its work. A success
// value is left for Answer.
bool ZORPLMCompQuadrantsOpennessManager::FailsAtOnce(Operation iOperation, HRESULT& oResult) {
  ++_CallCounts[iOperation];
  if (!_HasResult[iOperation] || SUCCEEDED(_Results[iOperation])) return false;
  oResult = _Results[iOperation];
  return true;
}

// A failure of the work itself wins over a set result. With S_FALSE set for AddContextCall, a
// defined context that is not loaded yet is loaded and S_FALSE is answered, while an undefined one
// still gets E_FAIL.
HRESULT ZORPLMCompQuadrantsOpennessManager::Answer(Operation iOperation, HRESULT iWorkResult) const {
  if (FAILED(iWorkResult) || !_HasResult[iOperation]) return iWorkResult;
  return _Results[iOperation];
}

// Answers the context's position in _Contexts, or kNoContext. Positions stay valid as contexts are
// added, because new ones go to the end and the one removal, in DefineContext, takes back the
// context just added.
std::size_t ZORPLMCompQuadrantsOpennessManager::FindContext(const ZORString& iContextName) const {
  // Before the first context there are no slots, and the mask computed from a size of 0 would lead
  // outside the index.
  if (_ContextIndex.empty()) return kNoContext;
  const std::size_t hash = NameHash(iContextName);
  const std::size_t mask = _ContextIndex.size() - 1;
  // An empty slot proves that the name is absent, because entries are never taken out of the index
  // and so leave no gap in a sequence of slots.
  for (std::size_t slot = hash & mask, step = 0; _ContextIndex[slot]; slot = (slot + ++step) & mask) {
    const std::uint64_t entry = _ContextIndex[slot];
    // A different tag rules the name out without reading the context. Equal tags prove nothing, so
    // the full names are compared below.
    if (entry >> 32 != HashTag(hash)) continue;
    // The lower half holds the position plus 1: a 6 there means position 5.
    const std::size_t position = static_cast<std::size_t>(entry & 0xFFFFFFFFu) - 1;
    if (_Contexts[position].Name == iContextName) return position;
  }
  return kNoContext;
}

// Must run right after a context is appended, while the index still lacks that one context. It
// throws std::bad_alloc when the index cannot grow.
void ZORPLMCompQuadrantsOpennessManager::IndexLastContext() {
  const std::size_t count = _Contexts.size();
  // Keeps at most three quarters of the slots filled. With 16 slots, the 12th context gives 48
  // against 48 and stays; the 13th gives 52 and doubles the index to 32. The first context finds
  // no slots at all and gets 16.
  if (4 * count > 3 * _ContextIndex.size()) {
    // Filled aside: an index that cannot grow stays as it was.
    std::size_t capacity = _ContextIndex.empty() ? 16 : _ContextIndex.size();
    while (4 * count > 3 * capacity) capacity *= 2;
    std::vector<std::uint64_t> grown(capacity, 0);
    // Slots depend on the size, so every earlier context is placed anew. The last one is left out,
    // since the line after this block enters it whether or not the index grew.
    for (std::size_t position = 0; position + 1 < count; ++position)
      PlaceInIndex(grown, NameHash(_Contexts[position].Name), position);
    _ContextIndex.swap(grown);
  }
  PlaceInIndex(_ContextIndex, NameHash(_Contexts.back().Name), count - 1);
}

// Looks without creating, for the const readers; null means that nothing has been recorded about
// the workshop.
const ZORPLMCompQuadrantsOpennessManager::WorkshopStatus* ZORPLMCompQuadrantsOpennessManager::FindWorkshop(
    const ZORString& iWSName) const {
  auto found = _Workshops.find(iWSName.GetStdString());
  return found == _Workshops.end() ? nullptr : &found->second;
}

// Finds the workshop's record or makes one with default values. Lack of memory comes back as null,
// which the callers turn into E_OUTOFMEMORY.
ZORPLMCompQuadrantsOpennessManager::WorkshopStatus* ZORPLMCompQuadrantsOpennessManager::MakeWorkshop(
    const ZORString& iWSName) noexcept {
  auto found = _Workshops.find(iWSName.GetStdString());
  if (found != _Workshops.end()) return &found->second;
  try {
    return &_Workshops.emplace(iWSName.GetStdString(), WorkshopStatus()).first->second;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

HRESULT ZORPLMCompQuadrantsOpennessManager::GetWorshopInitializationStatusExt(const ZORString& iWSName,
                                                                             unsigned char& oInitialized,
                                                                             unsigned char& oToBeReplaced) {
  HRESULT result = S_OK;
  const bool bFails = FailsAtOnce(GetWorshopInitializationStatusExtCall, result);
  // The record is made first, whatever the answer: the marks that follow a
  // loading then find their room.
  const WorkshopStatus* pStatus = MakeWorkshop(iWSName);
  if (!pStatus) return E_OUTOFMEMORY;
  // Tested after the record is made, so a set failure still leaves a record behind, with the
  // caller's two bytes untouched.
  if (bFails) return result;
  oInitialized = pStatus->Initialized;
  oToBeReplaced = pStatus->ToBeReplaced;
  return Answer(GetWorshopInitializationStatusExtCall, S_OK);
}

HRESULT ZORPLMCompQuadrantsOpennessManager::GetListOfOpennessContextsLight(ZORListValZORString& oContextNames) {
  HRESULT result = S_OK;
  if (FailsAtOnce(GetListOfOpennessContextsLightCall, result)) return result;
  // The names are appended after whatever the list already holds, so a failure cuts back to this
  // size and not to zero.
  const int sizeBefore = oContextNames.Size();
  try {
    for (const Context& context : _Contexts) oContextNames.Append(context.Name);
  } catch (const std::bad_alloc&) {
    CutBack(oContextNames, sizeBefore);
    return E_OUTOFMEMORY;
  }
  return Answer(GetListOfOpennessContextsLightCall, S_OK);
}

HRESULT ZORPLMCompQuadrantsOpennessManager::AddContext(ZORFrmWindow* ipFrmWindow, const ZORString& iContextName) {
  HRESULT result = S_OK;
  if (FailsAtOnce(AddContextCall, result)) return result;
  const std::size_t position = FindContext(iContextName);
  if (kNoContext == position) return E_FAIL;
  // A loaded context is not listed a second time, which keeps _LoadedContexts free of duplicates.
  // The window of the last load stays as it was.
  if (_Contexts[position].Loaded) return Answer(AddContextCall, S_FALSE);
  try {
    // The list grows before the flag is set: if the growth fails, the flag and the list still
    // agree that the context is not loaded.
    _LoadedContexts.push_back(position);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  _Contexts[position].Loaded = true;
  _pLastLoadWindow = ipFrmWindow;
  return Answer(AddContextCall, S_OK);
}

HRESULT ZORPLMCompQuadrantsOpennessManager::ReplaceContext(ZORFrmWindow* ipFrmWindow,
                                                           const ZORString& iContextName) {
  HRESULT result = S_OK;
  if (FailsAtOnce(ReplaceContextCall, result)) return result;
  const std::size_t position = FindContext(iContextName);
  if (kNoContext == position) return E_FAIL;
  // The new list of one position is allocated before anything changes. From here on clearing
  // flags, swapping and setting a flag need no memory, so the replacement happens whole or not at
  // all.
  std::vector<std::size_t> loadedNow;
  try {
    loadedNow.assign(1, position);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  // Clearing comes before setting because the context may itself be loaded already. With positions
  // 0 and 2 loaded and 2 as the replacement, both flags go down, the list becomes just 2, and flag
  // 2 goes up again.
  for (std::size_t loaded : _LoadedContexts) _Contexts[loaded].Loaded = false;
  _LoadedContexts.swap(loadedNow);
  _Contexts[position].Loaded = true;
  _pLastLoadWindow = ipFrmWindow;
  return Answer(ReplaceContextCall, S_OK);
}

HRESULT ZORPLMCompQuadrantsOpennessManager::VerifyContext(const ZORString& iContextName) {
  HRESULT result = S_OK;
  if (FailsAtOnce(VerifyContextCall, result)) return result;
  const std::size_t position = FindContext(iContextName);
  // A context that is defined but not loaded gets the same E_FAIL as an unknown name, and a
  // success value set with SetResult does not hide it.
  return Answer(VerifyContextCall, kNoContext != position && _Contexts[position].Loaded ? S_OK : E_FAIL);
}

HRESULT ZORPLMCompQuadrantsOpennessManager::SetWorkshopInitializationStatus(const ZORString& iWSName,
                                                                           unsigned char iInitialized) {
  HRESULT result = S_OK;
  if (FailsAtOnce(SetWorkshopInitializationStatusCall, result)) return result;
  WorkshopStatus* pStatus = MakeWorkshop(iWSName);
  if (!pStatus) return E_OUTOFMEMORY;
  pStatus->Initialized = iInitialized;
  // A workshop that is now initialized no longer waits to be replaced. Setting the status to 0
  // leaves that mark alone.
  if (iInitialized) pStatus->ToBeReplaced = 0;
  return Answer(SetWorkshopInitializationStatusCall, S_OK);
}

HRESULT ZORPLMCompQuadrantsOpennessManager::GetAllColorsOfQuadrantsOfOpennessContexts(
    unsigned int iPLMViewMode, ZORRawCollint& oListOfRed, ZORRawCollint& oListOfGreen, ZORRawCollint& oListOfBlue,
    ZORRawCollint& oListOfTransparency, ZORListValZORString& oListOfNames, int& oCount) {
  HRESULT result = S_OK;
  if (FailsAtOnce(GetAllColorsOfQuadrantsOfOpennessContextsCall, result)) return result;
  if (iPLMViewMode >= ZORVISPLMMAXVIEWMODE) return E_INVALIDARG;
  // The five lists may arrive with different lengths, so each size is remembered for its own cut
  // back on failure.
  const int sizes[] = {oListOfRed.Size(), oListOfGreen.Size(), oListOfBlue.Size(), oListOfTransparency.Size(),
                       oListOfNames.Size()};
  int count = 0;
  try {
    // A scripted answer takes the place of the loaded contexts' colours for this view mode. Its
    // lists need not have equal lengths, and its count is passed on as given, so the room reserved
    // is for the largest of these numbers.
    if (_HasScriptedColors[iPLMViewMode]) {
      const ZOROpennessColorsAnswer& answer = _ScriptedColors[iPLMViewMode];
      ReserveIndexes(_Indexes[iPLMViewMode], {answer.Red.Size(), answer.Green.Size(), answer.Blue.Size(),
                                              answer.Transparency.Size(), answer.Names.Size(), answer.Count});
      AppendAll(answer.Red, oListOfRed);
      AppendAll(answer.Green, oListOfGreen);
      AppendAll(answer.Blue, oListOfBlue);
      AppendAll(answer.Transparency, oListOfTransparency);
      for (int position = 1; position <= answer.Names.Size(); ++position) oListOfNames.Append(answer.Names[position]);
      oCount = answer.Count;
      return Answer(GetAllColorsOfQuadrantsOfOpennessContextsCall, answer.Result);
    }
    // The colours are counted before any is appended, to reserve room for as many style indexes.
    // SetIndexesAndNumberOfColorsInformation can then record one index per colour after the query
    // without needing memory.
    std::size_t nbColors = 0;
    for (std::size_t loaded : _LoadedContexts)
      if (const ContextColors* pColors = _Contexts[loaded].pColors.get()) nbColors += pColors->ByViewMode[iPLMViewMode].size();
    ReserveIndexes(_Indexes[iPLMViewMode], {static_cast<int>(nbColors)});
    // Colours come out in loading order, then in the order they were added to the context. One
    // colour makes one entry in each of the five lists, so the lists stay in step if they had
    // equal lengths on entry.
    for (std::size_t loaded : _LoadedContexts) {
      const ContextColors* pColors = _Contexts[loaded].pColors.get();
      if (!pColors) continue;
      for (const Color& color : pColors->ByViewMode[iPLMViewMode]) {
        oListOfRed.Append(color.Red);
        oListOfGreen.Append(color.Green);
        oListOfBlue.Append(color.Blue);
        oListOfTransparency.Append(color.Transparency);
        oListOfNames.Append(color.Name);
        ++count;
      }
    }
  } catch (const std::bad_alloc&) {
    CutBack(oListOfRed, sizes[0]);
    CutBack(oListOfGreen, sizes[1]);
    CutBack(oListOfBlue, sizes[2]);
    CutBack(oListOfTransparency, sizes[3]);
    CutBack(oListOfNames, sizes[4]);
    return E_OUTOFMEMORY;
  }
  // Written once all appends have succeeded, and counts just the colours added here: lists that
  // held 3 entries and receive 2 and 1 from two contexts end at 6, with a count of 3.
  oCount = count;
  return Answer(GetAllColorsOfQuadrantsOfOpennessContextsCall, S_OK);
}

HRESULT ZORPLMCompQuadrantsOpennessManager::SetIndexesAndNumberOfColorsInformation(unsigned int iPLMViewMode,
                                                                                  ZORRawCollint& iListOfIndexes) {
  HRESULT result = S_OK;
  if (FailsAtOnce(SetIndexesAndNumberOfColorsInformationCall, result)) return result;
  if (iPLMViewMode >= ZORVISPLMMAXVIEWMODE) return E_INVALIDARG;
  // Copied into the room the colour query made, when it suffices; more room
  // first otherwise, which may fail, leaving the record as it was.
  ZORRawCollint& indexes = _Indexes[iPLMViewMode];
  try {
    indexes.Reserve(iListOfIndexes.Size());
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  // The allocation is kept so that the appends that follow, which stand outside the try block, fit
  // into the reserved room and cannot fail.
  indexes.RemoveAll(ZORCollec::KeepAllocation);
  AppendAll(iListOfIndexes, indexes);
  // Marks that a record exists even when the list was empty, so that the reader can tell an empty
  // record (S_OK) from none (S_FALSE).
  _HasIndexes[iPLMViewMode] = true;
  return Answer(SetIndexesAndNumberOfColorsInformationCall, S_OK);
}

HRESULT ZORPLMCompQuadrantsOpennessManager::SetWorkshopInitializationStatusForVisuManager(
    unsigned int iPLMViewMode, const ZORString& iWSName, unsigned char iInitialized) {
  HRESULT result = S_OK;
  if (FailsAtOnce(SetWorkshopInitializationStatusForVisuManagerCall, result)) return result;
  // Tested before MakeWorkshop, so a bad view mode creates no workshop record.
  if (iPLMViewMode >= ZORVISPLMMAXVIEWMODE) return E_INVALIDARG;
  WorkshopStatus* pStatus = MakeWorkshop(iWSName);
  if (!pStatus) return E_OUTOFMEMORY;
  // Kept per view mode and apart from the workshop's general status: neither this call nor
  // SetWorkshopInitializationStatus changes the other's mark.
  pStatus->VisuInitialized[iPLMViewMode] = iInitialized;
  return Answer(SetWorkshopInitializationStatusForVisuManagerCall, S_OK);
}

HRESULT ZORPLMCompQuadrantsOpennessManager::SetCustoInitializationStatusForVisuManager(unsigned int iPLMViewMode,
                                                                                      unsigned char iInitialized) {
  HRESULT result = S_OK;
  if (FailsAtOnce(SetCustoInitializationStatusForVisuManagerCall, result)) return result;
  if (iPLMViewMode >= ZORVISPLMMAXVIEWMODE) return E_INVALIDARG;
  _CustoVisuStatus[iPLMViewMode] = iInitialized;
  return Answer(SetCustoInitializationStatusForVisuManagerCall, S_OK);
}

HRESULT ZORPLMCompQuadrantsOpennessManager::DefineContext(const ZORString& iContextName) {
  // A second definition of a name changes nothing, so the context keeps its colours and its loaded
  // state.
  if (kNoContext != FindContext(iContextName)) return S_FALSE;
  try {
    Context context;
    context.Name = iContextName;
    _Contexts.push_back(std::move(context));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  // The context is already appended at this point, so a failure to index it must remove it again;
  // otherwise it would be listed by name but never found.
  try {
    IndexLastContext();
  } catch (const std::bad_alloc&) {
    _Contexts.pop_back();  // the index names every defined context
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

// Colours may be added before or after the context is loaded, since the query reads them when it
// is called. A repeated colour name is appended as a further colour, not replaced.
HRESULT ZORPLMCompQuadrantsOpennessManager::AddContextColor(const ZORString& iContextName, unsigned int iPLMViewMode,
                                                            const ZORString& iColorName, int iRed, int iGreen,
                                                            int iBlue, int iTransparency) {
  if (iPLMViewMode >= ZORVISPLMMAXVIEWMODE) return E_INVALIDARG;
  const std::size_t position = FindContext(iContextName);
  if (kNoContext == position) return E_INVALIDARG;
  try {
    std::unique_ptr<ContextColors>& pColors = _Contexts[position].pColors;
    // The colour storage is made with the first colour, and a context without any keeps a null
    // pointer, which the colour query skips. If the append below then fails, the empty storage
    // that stays behind adds no colour.
    if (!pColors) pColors = std::make_unique<ContextColors>();
    pColors->ByViewMode[iPLMViewMode].push_back(Color{iColorName, iRed, iGreen, iBlue, iTransparency});
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

void ZORPLMCompQuadrantsOpennessManager::SetWorkshopToBeReplaced(const ZORString& iWSName,
                                                                 unsigned char iToBeReplaced) {
  // Makes the record when the workshop is unknown. There is no result to answer, so std::bad_alloc
  // reaches the caller.
  _Workshops[iWSName.GetStdString()].ToBeReplaced = iToBeReplaced;
}

void ZORPLMCompQuadrantsOpennessManager::GetLoadedContexts(ZORListValZORString& oContextNames) const {
  const int sizeBefore = oContextNames.Size();
  try {
    for (std::size_t loaded : _LoadedContexts) oContextNames.Append(_Contexts[loaded].Name);
  } catch (const std::bad_alloc&) {
    CutBack(oContextNames, sizeBefore);
    // Without a result to answer, the failure is passed on as the exception, after the list is
    // back at its earlier size.
    throw;
  }
}

// Unlike GetWorshopInitializationStatusExt, this creates no record, counts no call and ignores set
// results; an unknown workshop reads as 0 and 0.
HRESULT ZORPLMCompQuadrantsOpennessManager::GetWorkshopInitializationStatus(const ZORString& iWSName,
                                                                           unsigned char& oInitialized,
                                                                           unsigned char& oToBeReplaced) const {
  const WorkshopStatus* pStatus = FindWorkshop(iWSName);
  oInitialized = pStatus ? pStatus->Initialized : 0;
  oToBeReplaced = pStatus ? pStatus->ToBeReplaced : 0;
  return S_OK;
}

HRESULT ZORPLMCompQuadrantsOpennessManager::GetWorkshopInitializationStatusForVisuManager(
    unsigned int iPLMViewMode, const ZORString& iWSName, unsigned char& oInitialized) const {
  if (iPLMViewMode >= ZORVISPLMMAXVIEWMODE) return E_INVALIDARG;
  const WorkshopStatus* pStatus = FindWorkshop(iWSName);
  oInitialized = pStatus ? pStatus->VisuInitialized[iPLMViewMode] : 0;
  return S_OK;
}

HRESULT ZORPLMCompQuadrantsOpennessManager::GetCustoInitializationStatusForVisuManager(
    unsigned int iPLMViewMode, unsigned char& oInitialized) const {
  if (iPLMViewMode >= ZORVISPLMMAXVIEWMODE) return E_INVALIDARG;
  oInitialized = _CustoVisuStatus[iPLMViewMode];
  return S_OK;
}

HRESULT ZORPLMCompQuadrantsOpennessManager::GetIndexesAndNumberOfColorsInformation(
    unsigned int iPLMViewMode, ZORRawCollint& oListOfIndexes) const {
  if (iPLMViewMode >= ZORVISPLMMAXVIEWMODE) return E_INVALIDARG;
  // Nothing was recorded for this view mode, and the caller's list is left as it is.
  if (!_HasIndexes[iPLMViewMode]) return S_FALSE;
  const int sizeBefore = oListOfIndexes.Size();
  try {
    AppendAll(_Indexes[iPLMViewMode], oListOfIndexes);
  } catch (const std::bad_alloc&) {
    CutBack(oListOfIndexes, sizeBefore);
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

// The result holds for all later calls of the operation until ClearResults or another SetResult. A
// number outside the enumeration is ignored, as it would index past the arrays.
void ZORPLMCompQuadrantsOpennessManager::SetResult(Operation iOperation, HRESULT iResult) {
  if (iOperation < 0 || iOperation >= OperationCount) return;
  _HasResult[iOperation] = true;
  _Results[iOperation] = iResult;
}

// Lowering the flags is enough, because a stored result is read just when its flag is up. Call
// counts are kept.
void ZORPLMCompQuadrantsOpennessManager::ClearResults() {
  for (bool& hasResult : _HasResult) hasResult = false;
}

long ZORPLMCompQuadrantsOpennessManager::GetCallCount(Operation iOperation) const {
  return iOperation >= 0 && iOperation < OperationCount ? _CallCounts[iOperation] : 0;
}

void ZORPLMCompQuadrantsOpennessManager::ScriptColors(unsigned int iPLMViewMode,
                                                      const ZOROpennessColorsAnswer& iAnswer) {
  // A view mode out of range is ignored without a sign to the caller.
  if (iPLMViewMode >= ZORVISPLMMAXVIEWMODE) return;
  ZOROpennessColorsAnswer copy(iAnswer);  // aside: a copy that fails leaves the script as it was
  _ScriptedColors[iPLMViewMode] = std::move(copy);
  // Raised last, after the answer is in place, so that a failed copy does not turn scripting on.
  _HasScriptedColors[iPLMViewMode] = true;
}

void ZORPLMCompQuadrantsOpennessManager::ClearScriptedColors() {
  for (unsigned int viewMode = 0; viewMode < ZORVISPLMMAXVIEWMODE; ++viewMode) {
    _HasScriptedColors[viewMode] = false;
    // Replaced by an empty answer so that the scripted lists' contents do not linger once the flag
    // is down.
    _ScriptedColors[viewMode] = ZOROpennessColorsAnswer();
  }
}
