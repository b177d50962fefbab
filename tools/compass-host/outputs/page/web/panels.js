// The panels beside the 3D view: the details of the object pointed at or selected (its path, kind,
// the style and colour it shows in each view mode, how the style came, its 2D edge colour, why it has
// no colour where it has none, the library calls that took it), the legend of the tab on show, and
// the sets of the run.

import { cssColour, rgbaText } from './model.js';

function element(iTag, iClass, iText) {
  const made = document.createElement(iTag);
  if (iClass) made.className = iClass;
  if (iText !== undefined) made.textContent = iText;
  return made;
}

function swatch(iColour) {
  const made = element('span', 'swatch' + (iColour ? '' : ' none'));
  if (iColour) made.style.background = iColour;
  return made;
}

export function showDetails(iPanel, iModel, iNumber, iTab, iCadColour, iPointed) {
  iPanel.replaceChildren(element('h2', '', iPointed ? 'Object under the pointer' : 'Selected object'));
  if (iNumber < 0) {
    iPanel.append(element('p', 'hint', 'Point at a part or pick one in the tree.'));
    return;
  }
  const object = iModel.objects[iNumber];
  const facts = element('dl');
  const add = (iTerm, iValue) => {
    facts.append(element('dt', '', iTerm));
    const value = element('dd');
    value.append(iValue instanceof Node ? iValue : document.createTextNode(iValue));
    facts.append(value);
  };
  add('Name', object.name);
  add('Path', iModel.pathOf(iNumber).join(' / '));
  add('Kind', object.kind + (object.displayed ? `, drawn as ${object.visu === 'bag' ? 'a 3D bag representation' : 'a plain representation'}` : ', not displayed'));
  add('Colour', object.colour);
  const cad = element('span');
  cad.append(swatch(iCadColour), document.createTextNode(' ' + (iCadColour ?? 'none')));
  add('CAD colour', cad);
  const sets = [];
  if (iModel.in('selected', iNumber)) sets.push('selected');
  if (iModel.in('kept', iNumber)) sets.push('kept by the filter');
  if (iModel.in('highlighted', iNumber)) sets.push('highlighted');
  if (object.ghosted) sets.push('ghosted');
  add('In', sets.length ? sets.join(', ') : 'no set');
  iPanel.append(facts);
  if (object.why) iPanel.append(element('p', 'why', object.why));

  if (object.styles.length) {
    const table = element('table');
    const head = element('tr');
    for (const title of ['View mode', 'Style', 'Colour', 'How', '2D edge']) head.append(element('th', '', title));
    table.append(head);
    for (const style of object.styles) {
      const row = element('tr', style.viewMode === iTab ? 'current' : '');
      row.append(element('td', '', String(style.viewMode)));
      const shown = style.shown3D === null ? 'none' : String(style.shown3D);
      row.append(element('td', '', style.shown3D !== style.requested ? `${shown} (asked ${style.requested})` : shown));
      const rgba = iModel.colourOf(object, style.viewMode);
      const colour = element('td');
      colour.append(swatch(cssColour(rgba)), document.createTextNode(' ' + rgbaText(rgba)));
      row.append(colour);
      row.append(element('td', '', style.via ?? '-'));
      row.append(element('td', '', style.style2D ?? '-'));
      table.append(row);
    }
    iPanel.append(table);
    // One reason for all the view modes it holds in.
    const reasons = new Map();
    for (const style of object.styles) if (style.why) reasons.set(style.why, [...(reasons.get(style.why) ?? []), style.viewMode]);
    for (const [why, modes] of reasons) {
      const text = element('p', 'why');
      text.append(element('strong', '', `No colour in view mode${modes.length > 1 ? 's' : ''} ${modes.join(', ')}. `), document.createTextNode(why));
      iPanel.append(text);
    }
  }

  const calls = iModel.callsOf(iNumber);
  iPanel.append(element('h2', '', `Library calls that took it (${calls.length})`));
  const list = element('ol', 'calls');
  for (const call of calls) {
    const item = element('li', call.result && call.result.name !== 'S_OK' ? 'fail' : '');
    item.textContent = `[${call.step}] ${call.operation.replace(/^.*::/, '')}(${call.arguments}) -> ${call.result ? call.result.name : 'no result'}`;
    item.title = call.operation;
    for (const report of call.reports) item.append(element('div', 'why', 'report ' + report));
    list.append(item);
  }
  iPanel.append(list);
}

export function showLegend(iPanel, iModel, iTab, iCadColours) {
  iPanel.replaceChildren(element('h2', '', iTab === 'cad' ? 'Legend: CAD colours' : `Legend: view mode ${iTab}`));
  const counts = new Map();
  let without = 0;
  iModel.objects.forEach((iObject, iNumber) => {
    if (!iObject.displayed) return;
    let key = null;
    if (iTab === 'cad') key = iCadColours.get(iNumber) ?? null;
    else {
      const row = iModel.styleOf(iObject, iTab);
      key = row && row.rgba ? row.index : null;
    }
    if (key === null) ++without;
    else counts.set(key, (counts.get(key) ?? 0) + 1);
  });
  const keys = [...counts.keys()].sort((iFirst, iSecond) => (iTab === 'cad' ? String(iFirst).localeCompare(String(iSecond)) : iFirst - iSecond));
  for (const key of keys) {
    const line = element('div', 'legend-row');
    if (iTab === 'cad') line.append(swatch(key), element('span', '', key));
    else {
      const row = iModel.row(iTab, key);
      line.append(swatch(cssColour(row.rgba)), element('span', '', `[${row.index}] ${row.group}${row.name ? ' ' + row.name : ''}`));
      line.title = `red, green, blue, transparency ${row.rgba.join(", ")}; edge colour ${row.edgeColor}`;
    }
    line.append(element('span', 'count', String(counts.get(key))));
    iPanel.append(line);
  }
  if (without) {
    const line = element('div', 'legend-row');
    line.append(swatch(null), element('span', '', 'no colour (see each object for why)'), element('span', 'count', String(without)));
    iPanel.append(line);
  }
}

export function showSets(iPanel, iModel, iOnSelect) {
  iPanel.replaceChildren(element('h2', '', 'Sets of the run'));
  const sets = [
    ['selected', 'Selection'],
    ['kept', 'Kept by the selection filter'],
    ['highlighted', 'Highlighted'],
  ];
  for (const [key, title] of sets) {
    const members = iModel.data.sets[key];
    // Each list is made when it is opened: a large product has thousands of names in a set.
    const block = element('details');
    block.open = members.length <= 12;
    block.append(element('summary', '', `${title} (${members.length})`));
    const fill = () => {
      if (block.childElementCount > 1 || !block.open) return;
      const list = element('ul');
      for (const number of members) {
        const item = element('li');
        const link = element('a', '', iModel.objects[number].name);
        link.href = '#';
        link.addEventListener('click', (iEvent) => {
          iEvent.preventDefault();
          iOnSelect(number);
        });
        item.append(link);
        list.append(item);
      }
      block.append(list);
    };
    block.addEventListener('toggle', fill);
    fill();
    iPanel.append(block);
  }
  if (iModel.data.notes.length) iPanel.append(element('div', 'hint', 'Notes of the run'));
  for (const note of iModel.data.notes) iPanel.append(element('p', 'note', note));
}
