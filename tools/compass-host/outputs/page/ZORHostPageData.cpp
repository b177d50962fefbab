// The page's data block (see ZORHostPageData.h).
#include "outputs/page/ZORHostPageData.h"

#include <map>
#include <streambuf>
#include <string_view>
#include <unordered_map>

#include "common/ZORHostJsonNode.h"
#include "outputs/page/ZORHostColourReason.h"

namespace {

typedef ZORHostJsonNode ZORNode;

// Writes into another stream with every "<" as the JSON escape \u003c, so
// that no text of the scene can end the script element or open a comment.
// Outside strings JSON has no "<", so the document means the same.
class ZORNoMarkupBuffer : public std::streambuf {
 public:
  // Borrows the stream, which must outlive this buffer. No put area is set, so nothing is held
  // back here and no final flush is needed to get the last characters through.
  explicit ZORNoMarkupBuffer(std::ostream& ioOut) : _Out(ioOut) {}

 protected:
  // Single characters take the same path as blocks, so a "<" put alone is escaped too. An
  // end-of-file argument carries no character to write and is answered with a value other than
  // end-of-file, which is how a stream buffer reports success.
  int_type overflow(int_type iCharacter) override {
    if (traits_type::eq_int_type(iCharacter, traits_type::eof())) return traits_type::not_eof(iCharacter);
    char character = traits_type::to_char_type(iCharacter);
    xsputn(&character, 1);
    return _Out ? iCharacter : traits_type::eof();
  }
  // Copies the stretches between "<" characters whole and puts the escape in place of each one:
  // "a<b" goes out as "a", the escape, then "b". When "<" is the last character, start reaches the
  // size and the loop ends without an empty write.
  std::streamsize xsputn(const char* iText, std::streamsize iCount) override {
    std::string_view text(iText, static_cast<std::size_t>(iCount));
    for (std::size_t start = 0; start < text.size();) {
      std::size_t markup = text.find('<', start);
      std::size_t end = markup == std::string_view::npos ? text.size() : markup;
      _Out.write(text.data() + start, static_cast<std::streamsize>(end - start));
      if (markup == std::string_view::npos) break;
      _Out << "\\u003c";
      start = markup + 1;
    }
    // Reports all or nothing: after a failure of the target stream the count is 0, even if part of
    // the text went out, which makes the stream above mark itself bad.
    return _Out ? iCount : 0;
  }

 private:
  std::ostream& _Out;
};

ZORNode Null() { return ZORNode(ZORHostJson(nullptr)); }
ZORNode Text(const std::string& iText) { return ZORNode(ZORHostJson(iText)); }
ZORNode OptionalText(bool iHas, const std::string& iText) { return iHas ? Text(iText) : Null(); }
template <typename Number>
ZORNode NumberNode(Number iNumber) {
  return ZORNode(ZORHostJson(iNumber));
}
ZORNode Flag(bool iFlag) { return ZORNode(ZORHostJson(iFlag)); }

ZORNode Numbers(const std::vector<int>& iNumbers) {
  return ZORNode::Array(iNumbers.size(), [&iNumbers](std::size_t iEntry) { return NumberNode(iNumbers[iEntry]); });
}

bool EndsWith(std::string_view iText, std::string_view iEnd) {
  return iText.size() >= iEnd.size() && iText.substr(iText.size() - iEnd.size()) == iEnd;
}

// What the page needs beside the results: object numbers by name, and the
// sets as object numbers.
struct ZORPageFacts {
  // An object's number is its position in the results' object list. The page's parents and sets
  // use these numbers, so the objects must be written in that same order.
  std::unordered_map<std::string, int> Numbers;
  // Indexed by object number, with one entry per object of the results.
  std::vector<bool> Ghosted;
  std::map<std::string, std::vector<int>> Sets;
  std::vector<std::vector<int>> SelectionPaths;

  // Gives -1 for a name that is not among the results' objects; callers must test for it before
  // using the number as an index.
  int NumberOf(const std::string& iName) const {
    auto found = Numbers.find(iName);
    return found == Numbers.end() ? -1 : found->second;
  }
  // Names without a number are left out, so the answer can be shorter than the list given and
  // positions in the two need not match. Order and repeats are kept; Once removes repeats where a
  // set needs it.
  std::vector<int> NumbersOf(const std::vector<std::string>& iNames) const {
    std::vector<int> numbers;
    for (const std::string& name : iNames)
      if (int number = NumberOf(name); number >= 0) numbers.push_back(number);
    return numbers;
  }
  // Each number once, in the order met.
  std::vector<int> Once(const std::vector<int>& iNumbers) const {
    std::vector<int> numbers;
    std::vector<bool> seen(Numbers.size(), false);
    for (int number : iNumbers)
      if (!seen[static_cast<std::size_t>(number)]) {
        seen[static_cast<std::size_t>(number)] = true;
        numbers.push_back(number);
      }
    return numbers;
  }
  // Every object on the paths, once, in the order met.
  std::vector<int> OnPaths(const std::vector<std::vector<std::string>>& iPaths) const {
    // Paths A, B and A, C give the numbers of A, B and C: the shared ancestor is gathered twice
    // here and reduced to its first place by Once.
    std::vector<int> numbers;
    for (const std::vector<std::string>& path : iPaths)
      for (int number : NumbersOf(path)) numbers.push_back(number);
    return Once(numbers);
  }
};

ZORPageFacts GatherFacts(const ZORHostScene& iScene, const ZORHostResults& iResults) {
  ZORPageFacts facts;
  facts.Numbers.reserve(iResults.Objects.size());
  // The numbers must be complete before anything below runs, since the ghosted flags and the sets
  // are found by name through them.
  for (std::size_t k = 0; k < iResults.Objects.size(); ++k)
    facts.Numbers.emplace(iResults.Objects[k].Name, static_cast<int>(k));
  // Starts with false for every object, so a result object that the scene does not describe counts
  // as not ghosted. The loop below also leaves a ghosted object false when it is not marked
  // Compass3D.
  facts.Ghosted.assign(iResults.Objects.size(), false);
  for (const ZORHostSceneObject& object : iScene.Objects)
    if (int number = facts.NumberOf(object.Name); number >= 0)
      facts.Ghosted[static_cast<std::size_t>(number)] = object.Compass3D && object.Ghosted;

  // Naming the set creates it, so the page gets an empty list rather than no entry when nothing is
  // selected.
  std::vector<int>& selected = facts.Sets["selected"];
  // Each path adds one entry to SelectionPaths, even an empty one, because the dump calls refer to
  // paths by position. The object selected by a path is its last element; the ones before it count
  // for "onSelectionPaths" alone.
  for (const std::vector<std::string>& path : iScene.Selection) {
    facts.SelectionPaths.push_back(facts.NumbersOf(path));
    if (!path.empty())
      if (int number = facts.NumberOf(path.back()); number >= 0) selected.push_back(number);
  }
  // An object picked on two paths is selected once.
  selected = facts.Once(selected);
  facts.Sets["onSelectionPaths"] = facts.OnPaths(iScene.Selection);
  facts.Sets["kept"] = facts.NumbersOf(iResults.KeptObjects);
  // Unlike the other sets, "keptPaths" exists only if the run has a path list with the key
  // "filtered". If several lists have that key, the last one stands.
  for (const ZORHostPathList& list : iResults.PathLists)
    if (list.Key == "filtered") facts.Sets["keptPaths"] = facts.OnPaths(list.Paths);
  std::vector<int>& displayed = facts.Sets["displayed"];
  for (std::size_t k = 0; k < iResults.Objects.size(); ++k)
    if (iResults.Objects[k].Displayed) displayed.push_back(static_cast<int>(k));
  std::vector<std::string> shadingInputs;
  for (const ZORHostShadingItem& item : iResults.ShadingInputs) shadingInputs.push_back(item.Name);
  facts.Sets["shadingInputs"] = facts.NumbersOf(shadingInputs);
  facts.Sets["afterGhostFilter"] = facts.NumbersOf(iResults.AfterGhostFilter);
  // The highlighted set as the run found it; the scene's when the
  // simulation, which reads it, did not run.
  facts.Sets["highlighted"] = facts.NumbersOf(iResults.SimulationRan ? iResults.HighlightedBefore : iScene.Highlighted);
  facts.Sets["saved"] = facts.NumbersOf(iResults.Saved);
  return facts;
}

// The list of objects each operation is given by the run, by the
// operation's name.
const char* TookSet(const std::string& iOperation) {
  // Each entry is matched against the end of the operation's name, and the leading "::" makes it
  // match a whole method name. Without it "FilterSelectionList" would also match
  // "NoFilterSelectionList". The names on the right must be keys that GatherFacts fills.
  static const std::pair<std::string_view, const char*> _Sets[] = {
      {"::FilterSelectionList", "onSelectionPaths"},
      {"::NoFilterSelectionList", "onSelectionPaths"},
      {"::BuildRepPathFromSelection", "onSelectionPaths"},
      {"::BuildFilteredPathElementList", "keptPaths"},
      {"::BuildFilteredPathElementListFromClassId", "keptPaths"},
      {"::CloneFilteredPathElementList", "keptPaths"},
      {"::BuildShadingRepresentationForRefinement", "displayed"},
      {"::ResetShadingRepresentation", "displayed"},
      {"::ResetShadingRepresentationForRefinement", "displayed"},
      {"::FilterGhostedGeometryForShading", "shadingInputs"},
      {"::FilterTerminalGeometryForShading", "afterGhostFilter"},
      {"::SaveCurrentHSOList", "highlighted"},
      {"::RestoreHSOList", "saved"},
      {"::RemoveAllHSOList", "saved"},
  };
  for (const auto& [operation, set] : _Sets)
    if (EndsWith(iOperation, operation)) return set;
  // Null says that no set is known for the operation; the call is then written with a null "took".
  return nullptr;
}

}  // namespace

void ZORHostWritePageData(const ZORHostScene& iScene, const ZORHostResults& iResults, std::ostream& ioOut) {
  const ZORPageFacts facts = GatherFacts(iScene, iResults);
  const ZORHostColourFacts colourFacts(iResults);
  const bool shaded = ZORHostStepRan(iResults, "shading");
  // Without the shading step the page is given no view modes, even if the results list some.
  const std::vector<int> viewModes = shaded ? iResults.ViewModes : std::vector<int>();

  // The dump's calls take the selection paths one by one, in order.
  std::vector<int> dumpPath(iResults.Calls.size(), -1);
  // Counts the dump calls met so far; the other calls keep -1. For a dump, a filter call and
  // another dump, dumpPath becomes 0, -1, 1.
  int dumps = 0;
  for (std::size_t k = 0; k < iResults.Calls.size(); ++k)
    if (EndsWith(iResults.Calls[k].Operation, "::DumpPathElementOfLabel")) dumpPath[k] = dumps++;

  ZORNode calls = ZORNode::Array(iResults.Calls.size(), [&](std::size_t iEntry) {
    const ZORHostCall& call = iResults.Calls[iEntry];
    ZORNode reports = ZORNode::Array(
        call.Reports.size(), [&call](std::size_t iReport) { return Text(ZORHostReportText(call.Reports[iReport])); });
    ZORHostJsonNode::Members members = {
        {"step", Text(call.Step)},
        {"operation", Text(call.Operation)},
        {"arguments", Text(call.Arguments)},
        {"result", call.HasResult ? ZORNode::Record({{"name", Text(ZORHostResultName(call.Result))},
                                                     {"hex", Text(ZORHostHex(static_cast<uint32_t>(call.Result)))}})
                                  : Null()},
        {"reports", reports}};
    // A dump took one selection path, not a whole set, so it carries the path's position in
    // "selectionPaths" beside the name. The other calls have no "path" member.
    if (dumpPath[iEntry] >= 0) {
      members.emplace_back("took", Text("selectionPath"));
      members.emplace_back("path", NumberNode(dumpPath[iEntry]));
    } else {
      const char* pSet = TookSet(call.Operation);
      members.emplace_back("took", pSet ? Text(pSet) : Null());
    }
    return ZORNode::Record(std::move(members));
  });

  ZORNode tables = ZORNode::Array(iResults.StyleTables.size(), [&](std::size_t iEntry) {
    const ZORHostStyleTable& table = iResults.StyleTables[iEntry];
    return ZORNode::Record(
        {{"viewMode", NumberNode(table.ViewMode)},
         {"styles", ZORNode::Array(table.Rows.size(), [&table](std::size_t iRow) {
            const ZORHostStyleRow& row = table.Rows[iRow];
            // A style without material has null for "rgba", which is the same condition that makes
            // ZORHostNoColourReason give a reason for the objects showing it.
            return ZORNode::Record(
                {{"index", NumberNode(row.Index)},
                 {"group", Text(row.Group)},
                 {"name", OptionalText(!row.Name.empty(), row.Name)},
                 {"rgba", row.HasMaterial ? ZORNode::List({NumberNode(row.Red), NumberNode(row.Green),
                                                           NumberNode(row.Blue), NumberNode(row.Transparency)})
                                          : Null()},
                 {"edgeColor", Text(ZORHostHex(row.EdgeColor))}});
          })}});
  });

  ZORNode objects = ZORNode::Array(iResults.Objects.size(), [&](std::size_t iEntry) {
    const ZORHostObjectResult& object = iResults.Objects[iEntry];
    // Becomes -1, and then null in the document, both for an object without a parent and for one
    // whose parent's name is not among the results.
    int parent = object.Parent.empty() ? -1 : facts.NumberOf(object.Parent);
    // Two reasons are kept apart: this one concerns the object as a whole, while the one in each
    // style entry concerns a single view mode. Either is written as null when its text is empty.
    std::string why = ZORHostUnshadedReason(colourFacts, object);
    ZORNode styles = ZORNode::Array(object.Styles.size(), [&object, &colourFacts](std::size_t iStyle) {
      const ZORHostObjectViewStyle& style = object.Styles[iStyle];
      std::string reason = ZORHostNoColourReason(colourFacts, object, style);
      return ZORNode::Record({{"viewMode", NumberNode(style.ViewMode)},
                              {"requested", NumberNode(style.Requested)},
                              {"missingStyle", Flag(style.MissingStyle)},
                              {"shown3D", style.Shown3D < 0 ? Null() : NumberNode(style.Shown3D)},
                              {"via", OptionalText(!style.Via.empty(), style.Via)},
                              {"style2D", style.Styled2D ? Text(ZORHostHex(style.Color2D)) : Null()},
                              {"why", OptionalText(!reason.empty(), reason)}});
    });
    return ZORNode::Record({{"name", Text(object.Name)},
                            {"parent", parent < 0 ? Null() : NumberNode(parent)},
                            {"kind", Text(object.Kind)},
                            {"visu", Text(object.Visu)},
                            {"displayed", Flag(object.Displayed)},
                            {"ghosted", Flag(facts.Ghosted[iEntry])},
                            {"colour", Text(object.StyleChoice)},
                            {"why", OptionalText(!why.empty(), why)},
                            {"styles", styles}});
  });

  // The named sets are flat lists of object numbers. "selectionPaths" is added by hand because it
  // is a list of lists, which the map of sets cannot hold.
  ZORHostJsonNode::Members sets;
  for (const auto& [name, members] : facts.Sets) sets.emplace_back(name, Numbers(members));
  sets.emplace_back("selectionPaths", ZORNode::Array(facts.SelectionPaths.size(), [&facts](std::size_t iPath) {
                      return Numbers(facts.SelectionPaths[iPath]);
                    }));

  ZORNode document = ZORNode::Record({
      {"scene", ZORNode::Record({{"name", Text(iResults.SceneName)}, {"source", Text(iResults.SceneSource)}})},
      {"session", ZORNode::Record({{"workshop", OptionalText(iResults.HasWorkshop, iResults.Workshop)},
                                   {"workbench", OptionalText(iResults.HasWorkbench, iResults.Workbench)},
                                   {"online", Flag(iResults.Online)},
                                   {"styleNotifications", Flag(iResults.StyleNotifications)}})},
      {"viewModes", Numbers(viewModes)},
      {"styles", tables},
      {"objects", objects},
      {"calls", calls},
      {"sets", ZORNode::Record(std::move(sets))},
      {"notes",
       ZORNode::Array(iResults.Notes.size(), [&iResults](std::size_t iEntry) { return Text(iResults.Notes[iEntry]); })},
  });
  // The escaping covers just this document: the caller writes its script tags to ioOut directly,
  // and they keep their "<". The buffer is declared before the stream that uses it, so it is
  // destroyed after it.
  ZORNoMarkupBuffer buffer(ioOut);
  std::ostream out(&buffer);
  ZORHostWriteJson(document, out);
}
