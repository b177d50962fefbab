// The compass page: the product in 3D coloured as the compass colours it in each view mode, from the
// glb and the run's data that compass-host writes into the page, and everything that explains the
// colours beside it. Nothing is loaded from anywhere: both blocks are in the page.
//
// Tests and scripts find window.compassPage: ready (a promise), state(), and probe(), which gives for
// each part seen on the canvas a point where it is seen.

import { GLTFLoader } from 'three/examples/jsm/loaders/GLTFLoader.js';
import { formatFragment, parseFragment } from './fragment.js';
import { makeModel } from './model.js';
import { showDetails, showLegend, showSets } from './panels.js';
import { makeTabs } from './tabs.js';
import { makeTree } from './tree.js';
import { readVariants } from './variants.js';
import { makeViewer } from './viewer.js';

const kCadTab = 'cad';

function byId(iId) {
  return document.getElementById(iId);
}

function setStatus(iText, iError) {
  const status = byId('status');
  status.textContent = iText;
  status.classList.toggle('error', !!iError);
}

function decodeBase64(iText) {
  const bytes = atob(iText.replace(/\s+/g, ''));
  const buffer = new Uint8Array(bytes.length);
  for (let index = 0; index < bytes.length; ++index) buffer[index] = bytes.charCodeAt(index);
  return buffer.buffer;
}

function parseGlb(iBuffer) {
  return new Promise((iResolve, iReject) => new GLTFLoader().parse(iBuffer, '', iResolve, iReject));
}

async function start() {
  const model = makeModel(JSON.parse(byId('compass-data').textContent));
  const data = model.data;
  document.title = `${data.scene.name} - compass`;
  byId('scene-name').textContent = data.scene.name;
  byId('scene-source').textContent = `${data.scene.source}; workshop ${data.session.workshop ?? 'none'}, workbench ${data.session.workbench ?? 'none'}, ${data.session.online ? 'online' : 'offline'}`;

  const gltf = await parseGlb(decodeBase64(byId('compass-glb').textContent));
  const variants = await readVariants(gltf);
  const tabIds = [...model.viewModes.map(String), kCadTab];
  const state = { tab: model.viewModes.length ? model.viewModes[0] : kCadTab, flat: false, selected: -1, compare: null, pointed: -1 };

  const viewer = makeViewer(byId('canvas'), gltf, variants, model);
  const cadColours = new Map();
  model.objects.forEach((iObject, iNumber) => {
    const [material] = viewer.baseMaterialsOf(iNumber);
    if (material?.color) cadColours.set(iNumber, '#' + material.color.getHexString());
  });

  const tabs = makeTabs(byId('tabs'), byId('view'), tabIds.map((iId) => ({ id: iId, label: iId === kCadTab ? 'CAD colours' : `View mode ${iId}` })), (iId) => {
    state.tab = iId === kCadTab ? kCadTab : Number(iId);
    update(true);
  });
  const tree = makeTree(byId('tree'), model, (iNumber) => select(iNumber, false));
  const compare = byId('compare');
  for (const mode of model.viewModes) compare.append(new Option(`view mode ${mode}`, String(mode)));
  compare.addEventListener('change', () => {
    state.compare = compare.value === '' ? null : Number(compare.value);
    update(false);
  });
  const flat = byId('flat');
  flat.addEventListener('click', () => {
    state.flat = !state.flat;
    update(true);
  });
  showSets(byId('sets'), model, (iNumber) => select(iNumber, true));

  function select(iNumber, iReveal) {
    state.selected = state.selected === iNumber ? -1 : iNumber;
    update(true, iReveal);
  }

  function changedSet() {
    const changed = new Set();
    if (state.compare === null || state.tab === kCadTab || state.compare === state.tab) return changed;
    model.objects.forEach((iObject, iNumber) => {
      if (iObject.displayed && model.changes(iObject, state.tab, state.compare)) changed.add(iNumber);
    });
    return changed;
  }

  function showPanels() {
    const shown = state.pointed >= 0 ? state.pointed : state.selected;
    showDetails(byId('details'), model, shown, state.tab, cadColours.get(shown) ?? null, state.pointed >= 0);
  }

  function update(iWriteFragment, iReveal) {
    const changed = changedSet();
    const variant = state.tab === kCadTab ? -1 : variants.indexOf(`View mode ${state.tab}`);
    tabs.show(String(state.tab));
    flat.setAttribute('aria-pressed', state.flat ? 'true' : 'false');
    viewer.show({ variant, flat: state.flat, selected: state.selected, changed });
    tree.show({ tab: state.tab, cadColours, selected: state.selected, changed, reveal: iReveal });
    showLegend(byId('legend'), model, state.tab, cadColours);
    showPanels();
    const without = model.objects.filter((iObject) => iObject.displayed && state.tab !== kCadTab && !model.colourOf(iObject, state.tab)).length;
    const parts = model.objects.filter((iObject) => iObject.displayed).length;
    let text = state.tab === kCadTab ? `CAD colours, ${parts} displayed objects` : `View mode ${state.tab}: ${parts} displayed objects, ${without} without colour`;
    if (state.tab !== kCadTab && variant < 0) text += ' (the glb has no variant for this view mode)';
    if (state.compare !== null && state.tab !== kCadTab) text += `; ${changed.size} look different in view mode ${state.compare}`;
    setStatus(text + (state.flat ? '; flat colours' : ''));
    if (iWriteFragment) {
      const fragment = formatFragment({ viewMode: String(state.tab), object: state.selected >= 0 ? model.objects[state.selected].name : null, flat: state.flat });
      if (fragment !== location.hash) history.replaceState(null, '', fragment || location.pathname);
    }
  }

  function applyFragment() {
    const wanted = parseFragment(location.hash);
    if (wanted.viewMode !== null && tabIds.includes(wanted.viewMode)) state.tab = wanted.viewMode === kCadTab ? kCadTab : Number(wanted.viewMode);
    state.flat = wanted.flat;
    state.selected = wanted.object !== null ? model.numberOf(wanted.object) : -1;
    update(false, true);
  }
  window.addEventListener('hashchange', applyFragment);

  const canvas = byId('canvas');
  let down = null;
  canvas.addEventListener('pointermove', (iEvent) => {
    const pointed = viewer.pick(iEvent.clientX, iEvent.clientY);
    if (pointed !== state.pointed) {
      state.pointed = pointed;
      viewer.hover(pointed);
      showPanels();
    }
  });
  canvas.addEventListener('pointerleave', () => {
    state.pointed = -1;
    viewer.hover(-1);
    showPanels();
  });
  canvas.addEventListener('pointerdown', (iEvent) => (down = [iEvent.clientX, iEvent.clientY]));
  canvas.addEventListener('pointerup', (iEvent) => {
    // A click selects; a drag turns the view.
    if (down && Math.hypot(iEvent.clientX - down[0], iEvent.clientY - down[1]) < 4) {
      const picked = viewer.pick(iEvent.clientX, iEvent.clientY);
      if (picked >= 0) select(picked, true);
    }
    down = null;
  });

  applyFragment();
  await new Promise((iResolve) => requestAnimationFrame(() => requestAnimationFrame(iResolve)));
  return {
    state: () => ({ tab: state.tab, flat: state.flat, selected: state.selected >= 0 ? model.objects[state.selected].name : null }),
    probe: () => viewer.probe(),
  };
}

const ready = start().catch((iError) => {
  setStatus('The page could not show the product: ' + iError.message, true);
  console.error(iError);
  throw iError;
});
window.compassPage = {
  ready: ready.then(() => true),
  state: () => ready.then((iPage) => iPage.state()),
  probe: () => ready.then((iPage) => iPage.probe()),
};
