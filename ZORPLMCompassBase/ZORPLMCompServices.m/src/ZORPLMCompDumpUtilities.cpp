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
#include "ZORPLMCompDumpUtilities.h"

#include <cstddef>

#include "ZOREnvironment.h"
#include "ZORINavigateObject.h"
#include "ZORListValZORUnicodeString.h"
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

  ZORUnicodeString labelText;
  labelText.BuildFromNum(iLabel, "%d");
  TraceLabel(labelText);
  if (NULL == ipPath) return;

  // The cursor is left after the leaf: the dump does not put it back.
  ipPath->InitToTopElement();
  int depth = 0;
  for (ZORBaseUnknown* pElement = ipPath->NextChildElement(); NULL != pElement; pElement = ipPath->NextChildElement()) {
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
