// ZORRepPath.h
//
// A path of graphic representations: a chain from a top representation down
// to a leaf, with a cursor, seen from one viewpoint. It is a plain class,
// not a reference-counted framework object: whoever creates one owns it and
// deletes it with delete.
//
//   ZORRepPath* pRepPath = new (nullptr, nullptr, 0) ZORRepPath(nullptr);   // null when out of memory
//   if (pRepPath) {
//     pRepPath->AddRep(*pAssemblyRep, 0);     // appended at the leaf end
//     pRepPath->AddRep(*pPartRep, 0);
//     pRepPath->InitToTopRep();
//     while (ZORRep* pRep = pRepPath->NextChildRep()) ...   // assembly, part (lent)
//     delete pRepPath;
//   }
//
// Allocation goes through the framework's allocation funnel with the class
// operator below, whose further arguments tag the allocation (a class name,
// a source file and a line, each of which may be null or 0); it gives null
// when the allocation fails, and the new-expression then yields null.
//
// The path holds each of its representations (one AddRef each, given up
// when the path is destroyed). The viewpoint is lent and may be null.
//
// Cursor: InitToTopRep puts it on the top representation; NextChildRep
// gives the one under the cursor and moves down (null once past the leaf).
// InitToLeafRep puts it on the leaf; NextFatherRep moves up and gives the
// representation there, so the father walk begins at the leaf's father.
#ifndef ZORRepPath_H
#define ZORRepPath_H

#include "ZORCxxStandard.h"

#include <cstddef>
#include <vector>

#include "ZORPlatformExport.h"

class ZORRep;
class ZORViewpoint;

class ExportedByZORPlatform ZORRepPath {
 public:
  explicit ZORRepPath(ZORViewpoint* ipViewpoint);
  virtual ~ZORRepPath();
  ZORRepPath(const ZORRepPath&) = delete;
  ZORRepPath& operator=(const ZORRepPath&) = delete;

  virtual void InitToTopRep();
  virtual void InitToLeafRep();
  ZORRep* NextChildRep();
  ZORRep* NextFatherRep();

  // Adds iRep with a hold of the path's. iPosition 0 (or any position past
  // the leaf) appends it at the leaf end; a position n from 1 on inserts it
  // so that it becomes the n-th representation from the top.
  void AddRep(ZORRep& iRep, int iPosition);

  int GetSize() const { return static_cast<int>(_Reps.size()); }
  // The representation at a 0-based depth (0 is the top), lent, or null.
  ZORRep* GetRep(int iDepth) const;
  ZORViewpoint* GetViewpoint() const { return _pViewpoint; }
  int GetCursorPosition() const { return _Cursor; }

  // Representation paths alive in the process, for leak checks.
  static long GetLiveCount();

  static void* operator new(std::size_t iSize, const char* iClassName, const char* iFileName, int iLineNumber) noexcept;
  static void operator delete(void* ipStorage) noexcept;
  // Used by the new-expression when a constructor leaves by an exception.
  static void operator delete(void* ipStorage, const char* iClassName, const char* iFileName, int iLineNumber) noexcept;

 private:
  std::vector<ZORRep*> _Reps;
  ZORViewpoint* _pViewpoint;
  int _Cursor = 0;
};

#endif
