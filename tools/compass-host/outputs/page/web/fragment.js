// The URL fragment that a shared link carries: "#view-mode=2&object=Deck%20plate&flat".
// view-mode is a shaded view mode's number or "cad" for the CAD colours; object names the selected
// object; flat, alone or "flat=1", asks for unlit colours ("flat=0" for lit ones).

export function parseFragment(iHash) {
  const state = { viewMode: null, object: null, flat: false };
  const text = iHash.startsWith('#') ? iHash.slice(1) : iHash;
  for (const part of text.split('&')) {
    if (!part) continue;
    const equals = part.indexOf('=');
    const key = decode(equals < 0 ? part : part.slice(0, equals));
    const value = equals < 0 ? null : decode(part.slice(equals + 1));
    if (key === 'view-mode' && value !== null) state.viewMode = value;
    else if (key === 'object' && value !== null) state.object = value;
    else if (key === 'flat') state.flat = value === null || value === '' || value === '1' || value === 'true';
  }
  return state;
}

export function formatFragment(iState) {
  const parts = [];
  if (iState.viewMode !== null) parts.push('view-mode=' + encodeURIComponent(iState.viewMode));
  if (iState.object !== null) parts.push('object=' + encodeURIComponent(iState.object));
  if (iState.flat) parts.push('flat');
  return parts.length ? '#' + parts.join('&') : '';
}

// A fragment that is not well encoded is taken as it is written.
function decode(iText) {
  try {
    return decodeURIComponent(iText);
  } catch {
    return iText;
  }
}
