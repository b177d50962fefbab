// ZORTestCallHistories.h
//
// The call histories of the framework's objects, for the tests that read
// them. Highlighted sets and materials keep no history unless one is asked
// for, so a test that compares the calls made on them records them for its
// own time:
//
//   ZORRecordedCallHistories histories;      // sets and materials record from here
//   ... the operation ...
//   pHSO->GetCallHistory(); pMaterial->GetCallHistory();
//                                            // as before once `histories` goes
//
// A member of a fixture records for every test of the fixture, from before
// SetUp to after TearDown.
#ifndef ZORTestCallHistories_H
#define ZORTestCallHistories_H

class ZORRecordedCallHistories {
 public:
  ZORRecordedCallHistories();
  ~ZORRecordedCallHistories();
  ZORRecordedCallHistories(const ZORRecordedCallHistories&) = delete;
  ZORRecordedCallHistories& operator=(const ZORRecordedCallHistories&) = delete;

 private:
  bool _HSOWasRecording;
  bool _MaterialsWereRecording;
};

#endif
