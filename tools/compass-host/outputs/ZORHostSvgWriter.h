// ZORHostSvgWriter.h
//
// The picture of a run: one panel per shaded view mode, in which every
// displayed object is a box filled with the colour of the style it shows,
// grouped by sub-assembly under its product, with a legend of the style
// indexes that the panel's objects show.
//
//   ZORHostSvgWriter picture;
//   ZORRunHost(scene, "bike.json", options, {&picture});
//   picture.Write(out);                  // a standalone SVG document
//
//   ZORHostWriteSvg(results, out);        // from whole results
//
// A style index has one look everywhere, boxes and legend alike: the
// material's colour with its transparency as opacity; the default style 0,
// or no style, is light grey with a dashed outline. An object whose 3D
// representation shows no style but whose compass 2D representation does is
// drawn in the look of the style it asked for, marked "2D". Labels carry the
// report's marks: [n] the style index, * set through a model notification,
// ! the object's colour has no style in the view mode. Spaces in names are
// kept, names are cut with "…" to fit their box, and the key above the
// panels is wrapped to the picture's width.
//
// The picture keeps only what it draws as the run goes: the style tables,
// the objects it draws (at most ZORHostSvgLimits' count) and the legends'
// counts, so that it costs the same for any size of scene. Every name it
// quotes (in a label, a tooltip, data-object, a legend, the title) is cut
// to ZORHostKeptCharacters characters with the count of what was left out.
//
// When the shading step did not run, a single "Not shaded" panel shows the
// structure without styles. A large scene is drawn in a bounded size
// (ZORHostSvgLimits: top objects, assemblies under each, rows in each
// assembly, levels); what is not drawn is counted where it stands ("… 120
// more objects not drawn"), and said in the key, and the legends still
// count every object.
//
// Each displayed object's box carries data-object (its name as the report
// shows it), data-view-mode and data-style-index (the index that decided the
// fill, or -1) attributes, so that scripts can read the picture too.
#ifndef ZORHostSvgWriter_H
#define ZORHostSvgWriter_H

#include <cstddef>
#include <ostream>

#include <memory>

#include "run/ZORHostResultSink.h"

// How much of a large scene a panel draws.
struct ZORHostSvgLimits {
  static constexpr std::size_t Bands = 6;           // top objects
  static constexpr std::size_t GroupsPerBand = 10;  // objects of depth 1 under each
  static constexpr std::size_t RowsPerGroup = 8;    // objects below each of those
  static constexpr int Depth = 6;                   // the deepest level drawn (top objects: 0)
  static constexpr std::size_t LegendRows = 30;     // style indexes in a legend
};

struct ZORHostSvgPicture;

class ZORHostSvgWriter : public ZORHostResultSink {
 public:
  ZORHostSvgWriter();
  ~ZORHostSvgWriter() override;

  void OnBegin(const ZORHostRunHeader& iHeader) override;
  void OnCall(const ZORHostCall&, const ZORHostItems<std::string>&) override {}
  void OnKeptObjects(const ZORHostItems<std::string>&) override {}
  void OnPathList(const ZORHostPathListView&) override {}
  void OnStyles(const ZORHostStyleResults& iStyles) override;
  void OnObjects(const ZORHostObjectsView& iObjects) override;
  void OnFilterInputs(const ZORHostItems<ZORHostShadingItem>&) override {}
  void OnGhostFilterKept(const ZORHostItems<std::string>&) override {}
  void OnTerminalFilterKept(const ZORHostItems<ZORHostShadingItem>&) override {}
  void OnSimulationList(ZORHostSimulationList, const ZORHostItems<std::string>&) override {}
  void OnRepPaths(const ZORHostItems<std::vector<std::string>>&) override {}
  void OnEnd(const std::vector<std::string>&, const std::vector<std::string>&) override {}

  // The picture, once the run is over.
  void Write(std::ostream& ioOut);

 private:
  std::unique_ptr<ZORHostSvgPicture> _pPicture;
};

void ZORHostWriteSvg(const ZORHostResults& iResults, std::ostream& ioOut);

#endif
