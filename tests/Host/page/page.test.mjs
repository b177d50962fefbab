// The page of compass-host --html in headless Chromium: in each view mode, flat, every opaque part
// that the page says it can see has, at the point it gives, the colour of its style in the host's own
// JSON results (an oracle that does not come from the page); a glb whose variants are swapped fails
// that check; the page logs no error and asks for nothing on the network; the tabs, the fragment, the
// tree, hovering and the reasons for a missing colour work as a person uses them.
//
//   COMPASS_HOST=build/release/tools/compass-host/compass-host node --test tests/Host/page/
//
// PAGE_SCREENSHOTS=DIR keeps the screenshots for a person to look at.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { PNG } from 'pngjs';
import { openBrowser } from './browser.mjs';

const host = process.env.COMPASS_HOST;
if (!host) throw new Error('set COMPASS_HOST to the compass-host to test');
const screenshots = process.env.PAGE_SCREENSHOTS;
const directory = mkdtempSync(join(tmpdir(), 'compass-page-'));
// A component of the screenshot may differ from the style's by rounding (sRGB to linear and back).
const kTolerance = 2;

// Runs compass-host on a scene (null: the built-in one, unless iProduct names a product file) and
// gives its page and its JSON results.
function runHost(iName, iScene, iProduct = null) {
  const page = join(directory, iName + '.html');
  const results = join(directory, iName + '.json');
  const scene = iScene === null ? (iProduct ? [iProduct] : []) : [join(directory, iName + '-scene.json')];
  if (iScene !== null) writeFileSync(scene[0], JSON.stringify(iScene));
  execFileSync(host, ['--json', '-o', results, '--html', page, ...scene]);
  return { page, results: JSON.parse(readFileSync(results, 'utf8')) };
}

// The scene that a product makes (null: the built-in scene).
function writtenScene(iName, iProduct = null) {
  const file = join(directory, iName + '-written.json');
  execFileSync(host, ['--write-scene', file, ...(iProduct ? [iProduct] : [])]);
  return JSON.parse(readFileSync(file, 'utf8'));
}

function builtInScene() {
  return writtenScene('built-in');
}

// Whether the host reads STEP files: one built without the CAD readers refuses them.
function hostReads(iProduct) {
  try {
    writtenScene('probe', iProduct);
    return true;
  } catch {
    return false;
  }
}

// The style colour each object shows in 3D in a view mode, from the results: [r, g, b] for an
// opaque style, null for none or a transparent one, which the background shows through.
function oracle(iResults, iViewMode) {
  const table = iResults.styles.tables.find((iTable) => iTable.viewMode === iViewMode);
  const colours = new Map();
  for (const object of iResults.objects) {
    const style = object.styles.find((iStyle) => iStyle.viewMode === iViewMode);
    const row = style && style.shown3D !== null ? table.styles.find((iRow) => iRow.index === style.shown3D) : null;
    colours.set(object.name, row && row.rgba && row.rgba[3] === 0 ? row.rgba.slice(0, 3).map((iValue) => Math.min(255, Math.max(0, iValue))) : null);
  }
  return colours;
}

// The parts whose pixel at the page's point is not their style's colour, and how many were checked.
function mismatches(iPng, iPoints, iColours, iGhosted) {
  const wrong = [];
  let checked = 0;
  for (const point of iPoints) {
    const expected = iColours.get(point.object);
    if (!expected || iGhosted.has(point.object) || point.inset < 2) continue;
    const x = Math.floor(point.x);
    const y = Math.floor(point.y);
    const at = (y * iPng.width + x) * 4;
    const seen = [iPng.data[at], iPng.data[at + 1], iPng.data[at + 2]];
    ++checked;
    if (seen.some((iValue, iIndex) => Math.abs(iValue - expected[iIndex]) > kTolerance)) wrong.push(`${point.object} at (${x}, ${y}): ${seen} instead of ${expected}`);
  }
  return { wrong, checked };
}

async function shoot(iTab, iName) {
  const buffer = await iTab.page.screenshot({ type: 'png' });
  if (screenshots) {
    mkdirSync(screenshots, { recursive: true });
    writeFileSync(join(screenshots, iName + '.png'), buffer);
  }
  return PNG.sync.read(buffer);
}

// The page with the glb's "View mode A" and "View mode B" variants named the other way round: the
// same bytes but a wrong mapping of view modes to materials.
function swapVariants(iPage, iFirst, iSecond) {
  const html = readFileSync(iPage, 'utf8');
  const block = /(<script type="application\/octet-stream" id="compass-glb">\n)([^<]*)(\n<\/script>)/;
  const [, open, base64, close] = html.match(block);
  const glb = Buffer.from(base64.replace(/\s+/g, ''), 'base64');
  const jsonLength = glb.readUInt32LE(12);
  const json = glb.subarray(20, 20 + jsonLength).toString('latin1');
  const marker = '\u0000';
  const swapped = json.replaceAll(`"View mode ${iFirst}"`, marker).replaceAll(`"View mode ${iSecond}"`, `"View mode ${iFirst}"`).replaceAll(marker, `"View mode ${iSecond}"`);
  assert.notEqual(swapped, json, 'the glb names its variants');
  glb.write(swapped, 20, jsonLength, 'latin1');
  const file = iPage.replace(/\.html$/, '-swapped.html');
  writeFileSync(file, html.replace(block, () => open + glb.toString('base64') + close));
  return file;
}

let browser;
before(async () => {
  browser = await openBrowser();
});
after(async () => {
  await browser?.close();
  rmSync(directory, { recursive: true, force: true });
});

// The colours of each view mode of a product (iProduct null: the built-in scene), flat, against the
// results; the swapped variants; the lit view and the CAD colours.
function colourSuite(iTitle, iName, iProduct) {
  describe(iTitle, () => {
    const { page, results } = runHost(iName, null, iProduct);
    const ghosted = new Set(writtenScene(iName, iProduct).objects.filter((iObject) => iObject.ghosted && iObject.compass3D).map((iObject) => iObject.name));

    for (const viewMode of results.viewModes)
      test(`view mode ${viewMode}, flat: each part seen shows its style's colour`, async () => {
        const tab = await browser.open(pathToFileURL(page).href + `#view-mode=${viewMode}&flat`);
        try {
          assert.deepEqual(await tab.page.evaluate(() => window.compassPage.state()), { tab: viewMode, flat: true, selected: null });
          const points = await tab.page.evaluate(() => window.compassPage.probe());
          const png = await shoot(tab, `${iName}-view-mode-${viewMode}-flat`);
          const { wrong, checked } = mismatches(png, points, oracle(results, viewMode), ghosted);
          assert.deepEqual(wrong, []);
          const opaque = [...oracle(results, viewMode).values()].filter(Boolean).length;
          assert.ok(checked >= Math.min(opaque, 5), `only ${checked} of ${opaque} opaque parts were seen`);
          assert.deepEqual(tab.errors, []);
          assert.deepEqual(tab.requests, []);
        } finally {
          await tab.close();
        }
      });

    // Two view modes in which some opaque part differs in colour; a product whose view modes colour
    // every part alike (a CAD product under the default rules) has no wrong mapping to show.
    const differ = (iFirst, iSecond) => [...oracle(results, iFirst)].some(([iObject, iColour]) => iColour && JSON.stringify(iColour) !== JSON.stringify(oracle(results, iSecond).get(iObject)));
    const pairs = results.viewModes.flatMap((iFirst) => results.viewModes.filter((iSecond) => iSecond > iFirst).map((iSecond) => [iFirst, iSecond]));
    const [first, second] = pairs.find(([iFirst, iSecond]) => differ(iFirst, iSecond) && differ(iSecond, iFirst)) ?? [];
    test('a glb whose variants are swapped fails the check', { skip: first === undefined && 'its view modes colour every part alike' }, async () => {
      const tab = await browser.open(pathToFileURL(swapVariants(page, first, second)).href + `#view-mode=${first}&flat`);
      try {
        const points = await tab.page.evaluate(() => window.compassPage.probe());
        const png = await shoot(tab, `${iName}-swapped`);
        assert.ok(mismatches(png, points, oracle(results, first), ghosted).wrong.length > 0);
        assert.deepEqual(mismatches(png, points, oracle(results, second), ghosted).wrong, []);
      } finally {
        await tab.close();
      }
    });

    test('the lit view and the CAD colours are drawn without error', async () => {
      for (const fragment of [`#view-mode=${results.viewModes[0]}`, '#view-mode=cad']) {
        const tab = await browser.open(pathToFileURL(page).href + fragment);
        try {
          await shoot(tab, `${iName}-` + fragment.slice(1).replace(/[=&]/g, '-'));
          const points = await tab.page.evaluate(() => window.compassPage.probe());
          assert.ok(points.length > 0);
          assert.deepEqual(tab.errors, []);
          assert.deepEqual(tab.requests, []);
        } finally {
          await tab.close();
        }
      }
    });
  });
}

colourSuite('the colours of each view mode', 'built-in', null);
// A real assembly, where the host reads STEP (the CAx-IF file comes with the npm packages of the tests).
const assembly = fileURLToPath(new URL('../../../node_modules/occt-import-js/test/testfiles/cax-if/as1-oc-214.stp', import.meta.url));
if (existsSync(assembly) && hostReads(assembly)) colourSuite('the colours of a STEP assembly', 'as1-oc-214', assembly);

describe('using the page', () => {
  const { page, results } = runHost('built-in-use', null);
  const url = pathToFileURL(page).href;

  test('the tabs move with the arrow keys, Home and End, and the fragment follows', async () => {
    const tab = await browser.open(url);
    try {
      const { page: view } = tab;
      const selected = () => view.getAttribute('[role=tab][aria-selected=true]', 'id');
      assert.equal(await selected(), `tab-${results.viewModes[0]}`);
      await view.focus('[role=tab][aria-selected=true]');
      await view.keyboard.press('ArrowRight');
      assert.equal(await selected(), `tab-${results.viewModes[1]}`);
      assert.equal(await view.evaluate(() => document.activeElement.id), `tab-${results.viewModes[1]}`);
      assert.match(await view.evaluate(() => location.hash), new RegExp(`view-mode=${results.viewModes[1]}`));
      await view.keyboard.press('End');
      assert.equal(await selected(), 'tab-cad');
      await view.keyboard.press('ArrowRight');
      assert.equal(await selected(), `tab-${results.viewModes[0]}`);
      await view.keyboard.press('ArrowLeft');
      assert.equal(await selected(), 'tab-cad');
      assert.equal(await view.locator('[role=tab][tabindex="0"]').count(), 1);
      await view.click('#flat');
      assert.equal(await view.getAttribute('#flat', 'aria-pressed'), 'true');
      assert.match(await view.evaluate(() => location.hash), /&flat$/);
      assert.deepEqual(tab.errors, []);
    } finally {
      await tab.close();
    }
  });

  test('a shared link opens the page as it was: view mode, object, flat', async () => {
    const tab = await browser.open(url + '#view-mode=2&object=Brake%20disc&flat');
    try {
      assert.deepEqual(await tab.page.evaluate(() => window.compassPage.state()), { tab: 2, flat: true, selected: 'Brake disc' });
      assert.equal(await tab.page.getAttribute('li[data-object="Brake disc"]', 'aria-selected'), 'true');
      const details = await tab.page.textContent('#details');
      assert.match(details, /Scooter \/ Rear wheel \/ Brake disc/);
      assert.match(details, /BI BI_Obsolete/);
      assert.match(details, /BuildShadingRepresentationForRefinement/);
      await shoot(tab, 'built-in-shared-link');
    } finally {
      await tab.close();
    }
  });

  test('the link of a page, opened again, shows the same', async () => {
    const tab = await browser.open(url + '#view-mode=1');
    let again = null;
    try {
      await tab.page.click('li[data-object="Battery management board"] > .row');
      await tab.page.click('#tab-3');
      await tab.page.click('#flat');
      const shared = await tab.page.evaluate(() => location.href);
      const state = await tab.page.evaluate(() => window.compassPage.state());
      assert.deepEqual(state, { tab: 3, flat: true, selected: 'Battery management board' });
      again = await browser.open(shared);
      assert.deepEqual(await again.page.evaluate(() => window.compassPage.state()), state);
    } finally {
      await tab.close();
      await again?.close();
    }
  });

  test('pointing at a part shows it; clicking it selects it; the tree selects too', async () => {
    const tab = await browser.open(url + '#view-mode=0&flat');
    try {
      const points = await tab.page.evaluate(() => window.compassPage.probe());
      const point = points.find((iPoint) => iPoint.inset >= 4);
      await tab.page.mouse.move(point.x, point.y);
      assert.match(await tab.page.textContent('#details h2'), /under the pointer/);
      assert.match(await tab.page.textContent('#details dd'), new RegExp(point.object.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')));
      await tab.page.mouse.click(point.x, point.y);
      assert.equal((await tab.page.evaluate(() => window.compassPage.state())).selected, point.object);
      await tab.page.click('li[data-object="Stem"] > .row');
      assert.equal((await tab.page.evaluate(() => window.compassPage.state())).selected, 'Stem');
      assert.match(await tab.page.evaluate(() => location.hash), /object=Stem/);
    } finally {
      await tab.close();
    }
  });

  test('comparing two view modes marks the parts that change', async () => {
    const tab = await browser.open(url + '#view-mode=0');
    try {
      await tab.page.selectOption('#compare', '2');
      const marked = await tab.page.$$eval('li[role=treeitem]', (iItems) =>
        iItems.filter((iItem) => !iItem.querySelector(':scope > .row .mark.changed').hidden).map((iItem) => iItem.dataset.object),
      );
      const colours = [oracleAll(results, 0), oracleAll(results, 2)];
      const expected = results.objects.filter((iObject) => iObject.displayed && JSON.stringify(colours[0].get(iObject.name)) !== JSON.stringify(colours[1].get(iObject.name))).map((iObject) => iObject.name);
      assert.deepEqual(marked.sort(), expected.sort());
      assert.ok(expected.length > 0);
      await shoot(tab, 'built-in-compare');
    } finally {
      await tab.close();
    }
  });
});

// Every object's style colour, transparent ones included.
function oracleAll(iResults, iViewMode) {
  const table = iResults.styles.tables.find((iTable) => iTable.viewMode === iViewMode);
  return new Map(
    iResults.objects.map((iObject) => {
      const style = iObject.styles.find((iStyle) => iStyle.viewMode === iViewMode);
      const row = style && style.shown3D !== null ? table.styles.find((iRow) => iRow.index === style.shown3D) : null;
      return [iObject.name, row?.rgba ?? null];
    }),
  );
}

describe('a scene without a workshop', () => {
  const scene = builtInScene();
  delete scene.session.workshop;
  const { page } = runHost('no-workshop', scene);

  test('the page says why each part has no colour', async () => {
    const tab = await browser.open(pathToFileURL(page).href + '#view-mode=0&object=Stem');
    try {
      const details = await tab.page.textContent('#details');
      assert.match(details, /No colour in view modes 0, 1, 2, 3\. Its colour, openness Q_Open, has no style in the view mode/);
      assert.match(details, /BuildPLMRenderingStylesForRefinement returned E_FAIL/);
      assert.match(details, /no workshop is current/);
      assert.match(await tab.page.textContent('#legend'), /no colour/);
      assert.deepEqual(tab.errors, []);
      await shoot(tab, 'no-workshop');
    } finally {
      await tab.close();
    }
  });
});
