// ZORHostInterruption.h
//
// What the host undoes when SIGINT, SIGTERM or SIGHUP ends it (Ctrl-C, kill,
// a closed terminal): each piece of work that leaves something behind while
// it runs (new files beside the targets, a progress line on the terminal)
// lends a cleanup for that time; the signal runs the cleanups, newest
// first, then ends the process with the signal's own status, as if the
// signal had not been caught.
//
//   ZORHostInstallInterruption();               // once, at the start of main
//   class ZORMyFiles : public ZORHostCleanup {
//     void OnSignal() noexcept override { unlink(_pTemporary); }   // async-signal-safe calls only
//   };
//   ZORHostCleanupScope scope(myFiles);         // lent from here to the end of the scope
//   {
//     ZORHostSignalsHeld held;                  // the cleanup's data changes only while held
//     ...
//   }                                           // a signal that came meanwhile is handled here
//
// A cleanup runs inside the signal handler: it may only make
// async-signal-safe calls (unlink, rename, write, close) and read data that
// changes only while the signals are held. The caller owns each cleanup; it
// is lent until its scope ends. A signal that the host was started with
// ignored (a background job of a script, nohup) stays ignored.
#ifndef ZORHostInterruption_H
#define ZORHostInterruption_H

class ZORHostCleanup {
 public:
  virtual void OnSignal() noexcept = 0;

 protected:
  ~ZORHostCleanup() = default;
};

// Installs the handler of SIGINT, SIGTERM and SIGHUP, where they are not
// ignored. Later calls do nothing.
void ZORHostInstallInterruption();

// Lends a cleanup for the life of the scope.
class ZORHostCleanupScope {
 public:
  explicit ZORHostCleanupScope(ZORHostCleanup& iCleanup);
  ~ZORHostCleanupScope();
  ZORHostCleanupScope(const ZORHostCleanupScope&) = delete;
  ZORHostCleanupScope& operator=(const ZORHostCleanupScope&) = delete;

 private:
  ZORHostCleanup& _Cleanup;
};

// Holds back SIGINT, SIGTERM and SIGHUP for the life of the scope: one that
// comes meanwhile is handled when the outermost hold ends. The work inside
// is never interrupted half-way.
class ZORHostSignalsHeld {
 public:
  ZORHostSignalsHeld();
  ~ZORHostSignalsHeld();
  ZORHostSignalsHeld(const ZORHostSignalsHeld&) = delete;
  ZORHostSignalsHeld& operator=(const ZORHostSignalsHeld&) = delete;
};

#endif
