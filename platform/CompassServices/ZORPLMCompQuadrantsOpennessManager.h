// ZORPLMCompQuadrantsOpennessManager.h
//
// The quadrants openness manager: the openness contexts of the compass
// (named sets of openness colours per PLM view mode), which of them are
// loaded, whether each workshop's openness is loaded, and what the
// visualization side built from them.
//
//   ZORPLMCompQuadrantsOpennessManager* pManager = ZORPLMCompQuadrantsOpennessManager::GetManager();
//   if (pManager) {
//     unsigned char initialized = 0, toBeReplaced = 0;
//     pManager->GetWorshopInitializationStatusExt("Shop", initialized, toBeReplaced);
//     if (!initialized) pManager->AddContext(pWindow, "Shop_PLMCompassOpennessContext");
//   }
//   ZORPLMCompQuadrantsOpennessManager::Destroy();   // once after every GetManager that gave non-null
//
// The host defines the loadable contexts and their colours (DefineContext,
// AddContextColor). AddContext loads a context beside those loaded;
// ReplaceContext makes it the only one loaded. The openness colours of a
// view mode are those of the loaded contexts, in load order. The manager
// lives for the session: the session reset gives back a new session's
// state.
//
// A host or a test can set the answer of any operation used by the compass
// (SetResult): a failure makes the operation fail without doing anything;
// a success code makes it do its work and answer that code (a failure of
// the work itself is still answered as it is). It can also script the
// colours that GetAllColorsOfQuadrantsOfOpennessContexts gives for a view
// mode (ScriptColors), lists and count as they are, even when they
// disagree. Each operation counts its calls (GetCallCount).
//
// Contexts are found by name through an index, so defining, loading and
// verifying a context cost the same among a million contexts as among ten.
// The index keeps a position and part of the name's hash per context, not a
// copy of the name; a context without colours keeps no room for them.
//
// Out of memory. GetManager gives null when the manager cannot be made (no
// hold is then counted). Every operation with an answer answers
// E_OUTOFMEMORY when the storage it needs cannot be had, with the manager
// and the caller's lists and count as they were; the call is counted all
// the same. SetWorkshopToBeReplaced, GetLoadedContexts and ScriptColors have
// no answer: they throw std::bad_alloc, changing nothing.
//
// Room made ahead, for the calls whose answer the compass does not look at:
// - the status query (GetWorshopInitializationStatusExt) makes the
//   workshop's record, also when its answer is set to a failure, so that
//   SetWorkshopInitializationStatus and
//   SetWorkshopInitializationStatusForVisuManager for that workshop allocate
//   nothing afterwards; the query answers E_OUTOFMEMORY when the record
//   cannot be made;
// - the colour query (GetAllColorsOfQuadrantsOfOpennessContexts) makes room
//   for as many style indexes of the view mode as it gave colours, so that
//   SetIndexesAndNumberOfColorsInformation with a list no longer than that
//   allocates nothing.
#ifndef ZORPLMCompQuadrantsOpennessManager_H
#define ZORPLMCompQuadrantsOpennessManager_H

#include "ZORCxxStandard.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ZORListValZORString.h"
#include "ZORRawCollint.h"
#include "ZORSingletonAccount.h"
#include "ZORString.h"
#include "ZORTypes.h"
#include "ZORVisPLMViewModes.h"

class ZORFrmWindow;

// What GetAllColorsOfQuadrantsOfOpennessContexts gives for a scripted view
// mode: the lists are appended to the caller's, the count and the result
// are answered as they are.
struct ExportedByZORPlatform ZOROpennessColorsAnswer {
  ZORRawCollint Red;
  ZORRawCollint Green;
  ZORRawCollint Blue;
  ZORRawCollint Transparency;
  ZORListValZORString Names;
  int Count = 0;
  HRESULT Result = S_OK;
};

class ExportedByZORPlatform ZORPLMCompQuadrantsOpennessManager {
 public:
  // The operations whose answer can be set and whose calls are counted.
  enum Operation {
    GetWorshopInitializationStatusExtCall,
    GetListOfOpennessContextsLightCall,
    AddContextCall,
    ReplaceContextCall,
    VerifyContextCall,
    SetWorkshopInitializationStatusCall,
    GetAllColorsOfQuadrantsOfOpennessContextsCall,
    SetIndexesAndNumberOfColorsInformationCall,
    SetWorkshopInitializationStatusForVisuManagerCall,
    SetCustoInitializationStatusForVisuManagerCall,
    OperationCount
  };

  static ZORPLMCompQuadrantsOpennessManager* GetManager();
  static void Destroy();
  static ZORSingletonAccount& GetAccount();
  // The state of a new session.
  static void ResetInstance();

  // Whether the workshop's openness is loaded, and whether its context is
  // to be loaded again by replacing it (0 and 0 for a workshop never seen).
  HRESULT GetWorshopInitializationStatusExt(const ZORString& iWSName, unsigned char& oInitialized,
                                            unsigned char& oToBeReplaced);
  // Appends the names of the defined contexts, in definition order.
  HRESULT GetListOfOpennessContextsLight(ZORListValZORString& oContextNames);
  // Loads the context beside those loaded: S_OK; S_FALSE when it is loaded
  // already; E_FAIL for a context that is not defined. The window is only
  // remembered (GetLastLoadWindow), never used.
  HRESULT AddContext(ZORFrmWindow* ipFrmWindow, const ZORString& iContextName);
  // Makes the context the only one loaded: S_OK, or E_FAIL for a context
  // that is not defined (what was loaded stays loaded).
  HRESULT ReplaceContext(ZORFrmWindow* ipFrmWindow, const ZORString& iContextName);
  // S_OK when the context is loaded, E_FAIL otherwise.
  HRESULT VerifyContext(const ZORString& iContextName);
  // Marks the workshop's openness as loaded (non-zero) or not; marking it
  // loaded also clears its to-be-replaced status.
  HRESULT SetWorkshopInitializationStatus(const ZORString& iWSName, unsigned char iInitialized);
  // Appends the openness colours of the view mode (those of the loaded
  // contexts, or the scripted ones) to the five lists and sets oCount to the
  // number appended. E_INVALIDARG for a view mode out of range.
  HRESULT GetAllColorsOfQuadrantsOfOpennessContexts(unsigned int iPLMViewMode, ZORRawCollint& oListOfRed,
                                                    ZORRawCollint& oListOfGreen, ZORRawCollint& oListOfBlue,
                                                    ZORRawCollint& oListOfTransparency,
                                                    ZORListValZORString& oListOfNames, int& oCount);
  // Records the style indexes under which the openness colours of the view
  // mode stand, one per colour in the order of the colours.
  HRESULT SetIndexesAndNumberOfColorsInformation(unsigned int iPLMViewMode, ZORRawCollint& iListOfIndexes);
  // Whether the view mode's styles of the workshop, and its customization
  // styles, were built.
  HRESULT SetWorkshopInitializationStatusForVisuManager(unsigned int iPLMViewMode, const ZORString& iWSName,
                                                        unsigned char iInitialized);
  HRESULT SetCustoInitializationStatusForVisuManager(unsigned int iPLMViewMode, unsigned char iInitialized);

  // The host's side.

  // Defines a loadable context: S_OK, or S_FALSE when it exists already.
  HRESULT DefineContext(const ZORString& iContextName);
  // Adds one openness colour to the context for the view mode. E_INVALIDARG
  // for a context not defined or a view mode out of range.
  HRESULT AddContextColor(const ZORString& iContextName, unsigned int iPLMViewMode, const ZORString& iColorName,
                          int iRed, int iGreen, int iBlue, int iTransparency);
  void SetWorkshopToBeReplaced(const ZORString& iWSName, unsigned char iToBeReplaced);
  // Appends the names of the loaded contexts, in load order.
  void GetLoadedContexts(ZORListValZORString& oContextNames) const;
  // The workshop's statuses as the status query finds them (0 and 0 for a
  // workshop never seen), without counting a call or making a record. S_OK.
  HRESULT GetWorkshopInitializationStatus(const ZORString& iWSName, unsigned char& oInitialized,
                                          unsigned char& oToBeReplaced) const;
  // The window given to the last AddContext or ReplaceContext that loaded
  // something, or null; for comparison only.
  ZORFrmWindow* GetLastLoadWindow() const { return _pLastLoadWindow; }
  // 0 when never set; E_INVALIDARG for a view mode out of range.
  HRESULT GetWorkshopInitializationStatusForVisuManager(unsigned int iPLMViewMode, const ZORString& iWSName,
                                                        unsigned char& oInitialized) const;
  HRESULT GetCustoInitializationStatusForVisuManager(unsigned int iPLMViewMode, unsigned char& oInitialized) const;
  // The recorded style indexes of the view mode into oListOfIndexes (after
  // what it holds); S_FALSE, appending nothing, when none were recorded.
  HRESULT GetIndexesAndNumberOfColorsInformation(unsigned int iPLMViewMode, ZORRawCollint& oListOfIndexes) const;

  // Answers and counts.
  void SetResult(Operation iOperation, HRESULT iResult);
  void ClearResults();
  long GetCallCount(Operation iOperation) const;
  void ScriptColors(unsigned int iPLMViewMode, const ZOROpennessColorsAnswer& iAnswer);
  void ClearScriptedColors();

 private:
  ZORPLMCompQuadrantsOpennessManager();
  ~ZORPLMCompQuadrantsOpennessManager();
  ZORPLMCompQuadrantsOpennessManager(const ZORPLMCompQuadrantsOpennessManager&) = delete;
  ZORPLMCompQuadrantsOpennessManager& operator=(const ZORPLMCompQuadrantsOpennessManager&) = delete;

  struct Color {
    ZORString Name;
    int Red, Green, Blue, Transparency;
  };
  struct ContextColors {
    std::vector<Color> ByViewMode[ZORVISPLMMAXVIEWMODE];
  };
  struct Context {
    ZORString Name;
    std::unique_ptr<ContextColors> pColors;  // null until a colour is added
    bool Loaded = false;
  };
  struct WorkshopStatus {
    unsigned char Initialized = 0;
    unsigned char ToBeReplaced = 0;
    // Whether the styles of the workshop were built, per view mode.
    unsigned char VisuInitialized[ZORVISPLMMAXVIEWMODE] = {};
  };

  // Counts the call; true when the operation must fail at once with the
  // set result, which goes into oResult.
  bool FailsAtOnce(Operation iOperation, HRESULT& oResult);
  // The answer of a call whose work answered iWorkResult.
  HRESULT Answer(Operation iOperation, HRESULT iWorkResult) const;
  // The position in _Contexts of the context of that name, or kNoContext.
  std::size_t FindContext(const ZORString& iContextName) const;
  static constexpr std::size_t kNoContext = static_cast<std::size_t>(-1);
  // Enters the last defined context in the index; throws std::bad_alloc,
  // with the index as it was, when the index cannot grow.
  void IndexLastContext();
  // The record of the workshop, or null when it has none; MakeWorkshop makes
  // it when it has none, and gives null when it cannot.
  const WorkshopStatus* FindWorkshop(const ZORString& iWSName) const;
  WorkshopStatus* MakeWorkshop(const ZORString& iWSName) noexcept;

  // The defined contexts in definition order, and the index of their
  // positions by name: open addressing over a power of two of slots, at
  // most three quarters full, each slot 0 (empty) or the upper 32 bits of
  // the name's hash and 1 + the position.
  std::vector<Context> _Contexts;
  std::vector<std::uint64_t> _ContextIndex;
  // The positions of the loaded contexts, in load order.
  std::vector<std::size_t> _LoadedContexts;
  ZORFrmWindow* _pLastLoadWindow = nullptr;
  std::map<std::string, WorkshopStatus> _Workshops;
  unsigned char _CustoVisuStatus[ZORVISPLMMAXVIEWMODE] = {};
  bool _HasIndexes[ZORVISPLMMAXVIEWMODE] = {};
  ZORRawCollint _Indexes[ZORVISPLMMAXVIEWMODE];
  bool _HasScriptedColors[ZORVISPLMMAXVIEWMODE] = {};
  ZOROpennessColorsAnswer _ScriptedColors[ZORVISPLMMAXVIEWMODE];
  bool _HasResult[OperationCount] = {};
  HRESULT _Results[OperationCount] = {};
  long _CallCounts[OperationCount] = {};
};

#endif
