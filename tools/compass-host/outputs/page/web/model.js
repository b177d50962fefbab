// The run's results as the page reads them: the data block that compass-host writes into the page
// (objects in tree order, parents and sets as object numbers, the style tables, the calls), with the
// look-ups that the panels share.
//
//   const model = makeModel(JSON.parse(block.textContent));
//   model.styleOf(object, 2)   // the style row that the object's 3D representation shows in view mode 2

export function makeModel(iData) {
  const objects = iData.objects;
  const byName = new Map(objects.map((iObject, iNumber) => [iObject.name, iNumber]));
  const tables = new Map(iData.styles.map((iTable) => [iTable.viewMode, new Map(iTable.styles.map((iRow) => [iRow.index, iRow]))]));
  const sets = {};
  for (const [key, members] of Object.entries(iData.sets)) if (key !== 'selectionPaths') sets[key] = new Set(members);
  const selectionPathObjects = iData.sets.selectionPaths.map((iPath) => new Set(iPath));
  const children = objects.map(() => []);
  objects.forEach((iObject, iNumber) => {
    if (iObject.parent !== null) children[iObject.parent].push(iNumber);
  });

  // Which objects a call took, from the list it was given (see the writer of the data block).
  function callTook(iCall, iNumber) {
    if (iCall.took === null) return false;
    if (iCall.took === 'selectionPath') return selectionPathObjects[iCall.path]?.has(iNumber) ?? false;
    return sets[iCall.took]?.has(iNumber) ?? false;
  }

  const model = {
    data: iData,
    objects,
    children,
    viewModes: iData.viewModes,
    numberOf(iName) {
      return byName.get(iName) ?? -1;
    },
    in(iSet, iNumber) {
      return sets[iSet]?.has(iNumber) ?? false;
    },
    pathOf(iNumber) {
      const names = [];
      for (let number = iNumber; number !== null; number = objects[number].parent) names.unshift(objects[number].name);
      return names;
    },
    viewStyle(iObject, iViewMode) {
      return iObject.styles.find((iStyle) => iStyle.viewMode === iViewMode) ?? null;
    },
    row(iViewMode, iIndex) {
      return tables.get(iViewMode)?.get(iIndex) ?? null;
    },
    // The style row the object shows in 3D in the view mode, or null.
    styleOf(iObject, iViewMode) {
      const style = model.viewStyle(iObject, iViewMode);
      return style && style.shown3D !== null ? model.row(iViewMode, style.shown3D) : null;
    },
    // The colour it shows: the style's [r, g, b, transparency], or null for none.
    colourOf(iObject, iViewMode) {
      return model.styleOf(iObject, iViewMode)?.rgba ?? null;
    },
    // Whether the object looks different in the two view modes.
    changes(iObject, iFirst, iSecond) {
      const first = model.colourOf(iObject, iFirst);
      const second = model.colourOf(iObject, iSecond);
      return JSON.stringify(first) !== JSON.stringify(second);
    },
    callsOf(iNumber) {
      return iData.calls.filter((iCall) => callTook(iCall, iNumber));
    },
  };
  return model;
}

export function cssColour(iRgba) {
  if (!iRgba) return null;
  const [red, green, blue, transparency] = iRgba.map((iValue) => Math.min(255, Math.max(0, iValue)));
  return `rgb(${red} ${green} ${blue} / ${(1 - transparency / 255).toFixed(3)})`;
}

// "#1e6ec8", with "t30" for a transparency of 30 (of 255); "none".
export function rgbaText(iRgba) {
  if (!iRgba) return 'none';
  const [red, green, blue, transparency] = iRgba.map((iValue) => Math.min(255, Math.max(0, iValue)));
  const hex = '#' + [red, green, blue].map((iValue) => iValue.toString(16).padStart(2, '0')).join('');
  return transparency ? `${hex} t${transparency}` : hex;
}
