// ZORIPLMCustomizationManager.h
//
// The BI customization of the session: its name, whether it is active, and
// the customised BI colours of each PLM view mode.
//
//   ZORIPLMCustomizationManager_var spCusto(ZORPLMCompBaseUtilities::GetSessionObjectImplementingBIItfMngt());
//   if (NULL_var != spCusto) {
//     ZORListPtrZORPLMBIColor colors;
//     spCusto->GetBIColors(viewMode, colors);   // borrowed: the manager keeps owning them
//   }
//
// The manager owns the colours it lists: AddBIColor takes a hold of its own,
// RemoveAllBIColors and the manager's destruction give them up. Colours
// handed out (GetBIColors, FindBIColor) are lent, without a hold.
// Operations on a view mode out of range (ZORVISPLMMAXVIEWMODE or more)
// answer E_INVALIDARG. An operation that runs out of memory answers
// E_OUTOFMEMORY and changes nothing, neither the manager nor the caller's
// string or list.
#ifndef ZORIPLMCustomizationManager_H
#define ZORIPLMCustomizationManager_H

#include "ZORCxxStandard.h"

#include "ZORInterface.h"

class ZORListPtrZORPLMBIColor;
class ZORPLMBIColor;
class ZORString;

extern ExportedByZORPlatform const IID IID_ZORIPLMCustomizationManager;

class ExportedByZORPlatform ZORIPLMCustomizationManager : public ZORBaseUnknown {
  ZOR_DECLARE_INTERFACE(ZORIPLMCustomizationManager)
 public:
  // The name of the BI customization in use.
  virtual HRESULT GetCustomizationName(ZORString& oName) = 0;
  virtual HRESULT SetCustomizationName(const ZORString& iName) = 0;
  // An inactive customization colours nothing: GetBIColors then gives no
  // colour and answers S_FALSE.
  virtual HRESULT IsCustomizationActive(unsigned char& oActive) = 0;
  virtual HRESULT SetCustomizationActive(unsigned char iActive) = 0;
  // Appends a colour to the view mode's colours, with a hold of the
  // manager's own. E_INVALIDARG for a null colour.
  virtual HRESULT AddBIColor(unsigned int iPLMViewMode, ZORPLMBIColor* ipBIColor) = 0;
  // Gives up the view mode's colours.
  virtual HRESULT RemoveAllBIColors(unsigned int iPLMViewMode) = 0;
  virtual HRESULT GetNumberOfBIColors(unsigned int iPLMViewMode, int& oNbBIColors) = 0;
  // The first colour of the view mode with that real colour key (lent), or
  // S_FALSE with opBIColor null when there is none.
  virtual HRESULT FindBIColor(unsigned int iPLMViewMode, const ZORString& iRealColorKey,
                              ZORPLMBIColor*& opBIColor) = 0;
  // Appends the view mode's colours (lent), in the order they were added, to
  // oListOfBIColors. S_OK; S_FALSE, appending nothing, when the
  // customization is inactive.
  virtual HRESULT GetBIColors(unsigned int iPLMViewMode, ZORListPtrZORPLMBIColor& oListOfBIColors) = 0;
};

typedef ZORInterface_var<ZORIPLMCustomizationManager> ZORIPLMCustomizationManager_var;

#endif
