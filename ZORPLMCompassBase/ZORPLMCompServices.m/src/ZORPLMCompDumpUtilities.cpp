// ZORPLMCompDumpUtilities: debug flag and path dump.
//
// With the debug flag on, the dump sends its texts to the framework's trace
// channel under the topic "ZORPLMCompDumpUtilities": one line for the label,
// then one line per element of the path, from the top element down:
//
//   label 7
//   label 7 element 1: <navigation texts of the top element>
//   label 7 element 2:
//   label 7 element 3: <navigation texts of the leaf>
//
// An element's text is its navigation texts joined with nothing between
// them; an element without navigation texts ends its line at the colon.
//
// Each line goes to the host's trace sink, which may walk the path itself
// (a filter of a selection that holds it moves the path's cursor): the dump
// counts the elements it has given and goes on from that count, so that it
// gives every element once, in order, whatever the sink does to the cursor.
#include "ZORPLMCompDumpUtilities.h"

#include <cstddef>

#include "ZOREnvironment.h"
#include "ZORINavigateObject.h"
#include "ZORListValZORUnicodeString.h"
#include "ZORPLMCompOperationScope.h"
#include "ZORPLMCompScopeGuard.h"
#include "ZORPathElement.h"
#include "ZORTrace.h"
#include "ZORUnicodeString.h"

namespace {
const char* const _TraceTopic = "ZORPLMCompDumpUtilities";

void TraceLabel(const ZORUnicodeString& iLabelText) {
  ZORUnicodeString line("label ");
  line.Append(iLabelText);
  ZORTraceLine(_TraceTopic, line.ConvertToChar());
}

void TraceElement(const ZORUnicodeString& iLabelText, int iDepth, const ZORUnicodeString& iElementText) {
  ZORUnicodeString depthText;
  depthText.BuildFromNum(iDepth, "%d");
  ZORUnicodeString line("label ");
  line.Append(iLabelText).Append(" element ").Append(depthText).Append(":");
  if (iElementText.GetLengthInChar() > 0) line.Append(" ").Append(iElementText);
  ZORTraceLine(_TraceTopic, line.ConvertToChar());
}
}  // namespace

int ZORPLMCompDumpUtilities::GetDebug1() {
  int value = 0;
  ZORUnicodeString text(ZORGetEnv("PLMCOMPASS_DEBUG"));
  text.ConvertToNum(&value, "%d");
  return (value & 1) ? 1 : 0;
}

void ZORPLMCompDumpUtilities::DumpPathElementOfLabel(int iLabel, ZORPathElement* ipPath) {
  if (0 == _Debug1) return;
  ZORPLMCompOperationScope operation;

  ZORUnicodeString labelText;
  labelText.BuildFromNum(iLabel, "%d");
  TraceLabel(labelText);
  if (NULL == ipPath) return;

  // The cursor is left after the leaf: the dump does not put it back. The
  // path's cursor gives the elements as long as it stands where the dump
  // left it, on the element after the `depth` given so far; once the trace
  // sink has moved it, the dump takes the element at that depth itself and
  // leaves the cursor where the sink put it.
  ipPath->InitToTopElement();
  int depth = 0;
  for (;;) {
    ZORBaseUnknown* pElement =
        depth == ipPath->GetCursorPosition() ? ipPath->NextChildElement() : ipPath->GetElement(depth);
    if (NULL == pElement) break;
    ++depth;
    ZORUnicodeString elementText;
    ZORINavigateObject_var spNavigateObject(pElement);
    if (NULL_var != spNavigateObject) {
      ZORListValZORUnicodeString* pTexts = spNavigateObject->GetNavigationTexts();
      if (NULL != pTexts) {
        // Ours to delete, also when a text cannot be appended.
        ZORScopeGuard deleteTexts([pTexts] { delete pTexts; });
        for (int position = 1; position <= pTexts->Size(); ++position) elementText.Append((*pTexts)[position]);
      }
    }
    TraceElement(labelText, depth, elementText);
  }
}

void ZORPLMCompDumpUtilities::AddElementString(ZORUnicodeString& ioString, ZORBaseUnknown* ipObject) {
  if (NULL == ipObject) return;
  ioString.Append(ZORUnicodeString(ipObject->IsA()));
}
