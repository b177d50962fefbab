// ZORTestLoggedObject.h
//
// An object that writes every call made on it into a shared log, for tests
// that pin the order of calls and holds across several objects: the log of
// one run of an operation can be compared entry by entry with the log of
// another run, or of a reference walk, on a fixture built the same way.
//
//   ZORTestCallLog log;
//   ZORTestLoggedObject* pA = new ZORTestLoggedObject("A", log);   // "new A" is not logged
//   pA->SetGhosted(1);
//   ZORIPLMCompassNav3DCompliant_var spNav3D(pA->AsUnknown());     // "A QueryInterface Nav3D", "A AddRef"
//   ...
//   EXPECT_EQ(expectedLog, log.GetEntries());
//   pA->Release();                                                 // "A Release", then "A deleted"
//
// Answers: ZORBaseUnknown and, unless made with iNavigable false, the
// compass 3D navigation interface. IsGhosted writes the flag set with
// SetGhosted and answers the result set with SetIsGhostedResult (S_OK at
// first), and is logged with the flag it wrote.
//
// Logged: QueryInterface (with the interface's short name: "Nav3D",
// "Unknown" or "Other"), AddRef and Release with the hold count after them,
// GetImpl, IsEqual, IsGhosted, and the destruction. SetGhosted and the
// object's own configuration calls are not logged.
//
// Ownership: a new object carries one hold, for its maker. The log must
// outlive the objects that write into it.
#ifndef ZORTestLoggedObject_H
#define ZORTestLoggedObject_H

#include <string>
#include <vector>

#include "ZORIPLMCompassNav3DCompliant.h"
#include "ZORImplementation.h"

class ZORTestCallLog {
 public:
  void Add(const std::string& iEntry) {
    if (_Recording) _Entries.push_back(iEntry);
  }
  const std::vector<std::string>& GetEntries() const { return _Entries; }
  void Clear() { _Entries.clear(); }
  // While off, calls are not written (for the set-up of a fixture).
  void SetRecording(bool iRecording) { _Recording = iRecording; }

 private:
  std::vector<std::string> _Entries;
  bool _Recording = true;
};

typedef ZORImplementation<ZORBaseObject, ZORIPLMCompassNav3DCompliant> ZORTestLoggedObjectBase;

class ZORTestLoggedObject : public ZORTestLoggedObjectBase {
  ZOR_DECLARE_CLASS(ZORTestLoggedObject)
 public:
  ZORTestLoggedObject(const char* iName, ZORTestCallLog& ioLog, bool iNavigable = true);
  ~ZORTestLoggedObject() override;

  using ZORTestLoggedObjectBase::QueryInterface;
  HRESULT QueryInterface(const IID& iIID, void** oppInterface) override;
  ULONG AddRef() override;
  ULONG Release() override;
  ZORBaseUnknown* GetImpl(int iFlag = 0) const override;
  int IsEqual(const ZORBaseUnknown* ipOther) const override;

  // ZORIPLMCompassNav3DCompliant
  HRESULT IsNavigable(int& oNavigable) override;
  HRESULT GetBagRep(ZOR3DPLMBagRep*& oBagRep) override;
  HRESULT SetGhosted(int iGhosted) override;
  HRESULT IsGhosted(int& oGhosted) override;

  void SetIsGhostedResult(HRESULT iResult) { _IsGhostedResult = iResult; }

  ZORBaseUnknown* AsUnknown() { return static_cast<ZORBaseObject*>(this); }
  ZORBaseUnknown* AsNav3D() { return static_cast<ZORIPLMCompassNav3DCompliant*>(this); }
  const std::string& GetName() const { return _Name; }

 protected:
  bool AnswersInterface(const IID& iIID) const override;

 private:
  std::string _Name;
  ZORTestCallLog& _Log;
  bool _Navigable;
  int _Ghosted = 0;
  HRESULT _IsGhostedResult = S_OK;
};

#endif
