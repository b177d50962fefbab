// ZORTestLoggedObject: an object that logs every call made on it.
#include "ZORTestLoggedObject.h"

ZOR_IMPLEMENT_CLASS(ZORTestLoggedObject, ZORBaseObject)

ZORTestLoggedObject::ZORTestLoggedObject(const char* iName, ZORTestCallLog& ioLog, bool iNavigable)
    : _Name(iName ? iName : ""), _Log(ioLog), _Navigable(iNavigable) {}

// The body runs before the members are destroyed, so the name can still be read here.
ZORTestLoggedObject::~ZORTestLoggedObject() { _Log.Add(_Name + " deleted"); }

HRESULT ZORTestLoggedObject::QueryInterface(const IID& iIID, void** oppInterface) {
  const char* pInterface = "Other";
  if (iIID == IID_ZORIPLMCompassNav3DCompliant)
    pInterface = "Nav3D";
  else if (iIID == IID_ZORBaseUnknown)
    pInterface = "Unknown";
  // Logged before the base class answers, so a hold taken while answering appears after this
  // entry.
  _Log.Add(_Name + " QueryInterface " + pInterface);
  return ZORTestLoggedObjectBase::QueryInterface(iIID, oppInterface);
}

ULONG ZORTestLoggedObject::AddRef() {
  // The base call comes first because its result is the number to log: the first AddRef on a new
  // object, which has one hold, logs 2.
  ULONG holds = ZORTestLoggedObjectBase::AddRef();
  _Log.Add(_Name + " AddRef " + std::to_string(holds));
  return holds;
}

ULONG ZORTestLoggedObject::Release() {
  // Logged before the hold goes: the last Release deletes the object.
  _Log.Add(_Name + " Release " + std::to_string(GetHoldCount() - 1));
  // Nothing may touch the object after this call, so the count was worked out beforehand: with one
  // hold left the log reads "Release 0", then "deleted".
  return ZORTestLoggedObjectBase::Release();
}

ZORBaseUnknown* ZORTestLoggedObject::GetImpl(int iFlag) const {
  _Log.Add(_Name + " GetImpl");
  return ZORTestLoggedObjectBase::GetImpl(iFlag);
}

int ZORTestLoggedObject::IsEqual(const ZORBaseUnknown* ipOther) const {
  _Log.Add(_Name + " IsEqual");
  return ZORTestLoggedObjectBase::IsEqual(ipOther);
}

HRESULT ZORTestLoggedObject::IsNavigable(int& oNavigable) {
  // Does not depend on the constructor's iNavigable, which acts through AnswersInterface instead.
  oNavigable = 1;
  return S_OK;
}

HRESULT ZORTestLoggedObject::GetBagRep(ZOR3DPLMBagRep*& oBagRep) {
  oBagRep = nullptr;
  return S_OK;
}

HRESULT ZORTestLoggedObject::SetGhosted(int iGhosted) {
  _Ghosted = iGhosted;
  return S_OK;
}

HRESULT ZORTestLoggedObject::IsGhosted(int& oGhosted) {
  oGhosted = _Ghosted;
  _Log.Add(_Name + " IsGhosted " + std::to_string(_Ghosted));
  // The flag is written and logged even when the configured result is a failure.
  return _IsGhostedResult;
}

bool ZORTestLoggedObject::AnswersInterface(const IID& iIID) const {
  // Refuses just the navigation interface, and only when made with iNavigable false; any other IID
  // gets true.
  return iIID != IID_ZORIPLMCompassNav3DCompliant || _Navigable;
}
