// The product tree beside the 3D view: one row per object in tree order, with the colour it shows in
// the chosen tab, its style index and the marks of the sets it belongs to. A click, Enter or Space
// selects; the arrow keys move between rows (one tab stop for the tree).
//
//   const tree = makeTree(listElement, model, onSelect);
//   tree.show({tab, selected, changed});

import { cssColour } from './model.js';

export function makeTree(iList, iModel, iOnSelect) {
  const items = [];
  const groups = new Map();
  iModel.objects.forEach((iObject, iNumber) => {
    const item = document.createElement('li');
    item.setAttribute('role', 'treeitem');
    item.dataset.object = iObject.name;
    const row = document.createElement('div');
    row.className = 'row' + (iObject.displayed ? '' : ' undisplayed');
    row.tabIndex = -1;
    const swatch = document.createElement('span');
    swatch.className = 'swatch';
    const name = document.createElement('span');
    name.className = 'name';
    name.textContent = iObject.name;
    name.title = iModel.pathOf(iNumber).join(' / ');
    const index = document.createElement('span');
    index.className = 'index';
    const marks = document.createElement('span');
    row.append(swatch, name, index, marks);
    for (const [set, letter, title] of [
      ['selected', 'S', 'in the selection'],
      ['kept', 'F', 'kept by the selection filter'],
      ['highlighted', 'H', 'highlighted'],
    ])
      if (iModel.in(set, iNumber)) marks.append(mark(set === 'selected' ? 'sel' : set === 'kept' ? 'kept' : 'hl', letter, title));
    if (iObject.ghosted) marks.append(mark('ghost', 'G', 'ghosted'));
    const changed = mark('changed', '\u0394', 'looks different in the view mode compared');
    changed.hidden = true;
    marks.append(changed);
    item.append(row);
    row.addEventListener('click', () => iOnSelect(iNumber));
    const parent = iObject.parent === null ? iList : groupOf(iObject.parent);
    parent.append(item);
    items.push({ item, row, swatch, index, changed });
  });

  function groupOf(iParent) {
    let group = groups.get(iParent);
    if (!group) {
      group = document.createElement('ul');
      group.setAttribute('role', 'group');
      items[iParent].item.append(group);
      items[iParent].item.setAttribute('aria-expanded', 'true');
      groups.set(iParent, group);
    }
    return group;
  }

  function mark(iClass, iLetter, iTitle) {
    const element = document.createElement('span');
    element.className = 'mark ' + iClass;
    element.textContent = iLetter;
    element.title = iTitle;
    return element;
  }

  iList.addEventListener('keydown', (iEvent) => {
    const rows = items.map((iEntry) => iEntry.row);
    const current = rows.indexOf(document.activeElement);
    if (current < 0) return;
    let next = null;
    if (iEvent.key === 'ArrowDown') next = Math.min(rows.length - 1, current + 1);
    else if (iEvent.key === 'ArrowUp') next = Math.max(0, current - 1);
    else if (iEvent.key === 'Home') next = 0;
    else if (iEvent.key === 'End') next = rows.length - 1;
    else if (iEvent.key === 'Enter' || iEvent.key === ' ') {
      iEvent.preventDefault();
      iOnSelect(current);
      return;
    }
    if (next === null) return;
    iEvent.preventDefault();
    rows[current].tabIndex = -1;
    rows[next].tabIndex = 0;
    rows[next].focus();
  });

  return {
    // iState: tab (a view mode, or "cad"), cadColours (number -> css colour), selected, changed (a Set).
    show(iState) {
      items.forEach((iEntry, iNumber) => {
        const object = iModel.objects[iNumber];
        let colour = null;
        let index = '';
        if (iState.tab === 'cad') colour = iState.cadColours.get(iNumber) ?? null;
        else {
          const style = iModel.viewStyle(object, iState.tab);
          colour = cssColour(iModel.colourOf(object, iState.tab));
          if (style) index = style.shown3D === null ? '[-]' : `[${style.shown3D}]`;
        }
        iEntry.swatch.className = 'swatch' + (colour ? '' : ' none');
        iEntry.swatch.style.background = colour ?? '';
        iEntry.swatch.title = colour ? colour : 'no colour';
        iEntry.index.textContent = index;
        iEntry.changed.hidden = !iState.changed.has(iNumber);
        iEntry.item.setAttribute('aria-selected', iNumber === iState.selected ? 'true' : 'false');
      });
      const focusable = iState.selected >= 0 ? iState.selected : 0;
      items.forEach((iEntry, iNumber) => (iEntry.row.tabIndex = iNumber === focusable ? 0 : -1));
      if (iState.selected >= 0 && iState.reveal) items[iState.selected].row.scrollIntoView({ block: 'nearest' });
    },
  };
}
