// Debian's chromium driven by playwright-core for the page's tests: a page opened from file:// with
// every console error, page error and request beyond the page's own file gathered, and requests
// refused, so that a page that reaches for the network or fails shows it.
//
//   const browser = await openBrowser();
//   const tab = await browser.open(pathToFileURL(file).href + '#view-mode=2&flat');
//   tab.errors; tab.requests;          // what went wrong
//   await browser.close();

import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';

export const kViewport = { width: 1280, height: 800 };

// Chromium from CHROMIUM, else the first chromium on PATH.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome'])
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  throw new Error('no chromium on PATH (Debian: apt-get install chromium), or set CHROMIUM');
}

export async function openBrowser() {
  const browser = await chromium.launch({
    executablePath: findChromium(),
    // WebGL in software (SwiftShader); no background connections, which this machine's closed
    // network refuses. Playwright adds --no-sandbox itself.
    args: ['--enable-unsafe-swiftshader', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
  });
  return {
    async open(iUrl) {
      const context = await browser.newContext({ viewport: kViewport, deviceScaleFactor: 1 });
      const page = await context.newPage();
      const tab = { page, errors: [], requests: [] };
      const own = iUrl.replace(/#.*$/, '');
      page.on('console', (iMessage) => {
        if (iMessage.type() === 'error') tab.errors.push('console: ' + iMessage.text());
      });
      page.on('pageerror', (iError) => tab.errors.push('page: ' + iError.message));
      await context.route('**/*', (iRoute) => {
        const url = iRoute.request().url();
        if (url.replace(/#.*$/, '') === own) return iRoute.continue();
        tab.requests.push(url);
        return iRoute.abort();
      });
      await page.goto(iUrl);
      await page.evaluate(() => window.compassPage.ready);
      tab.close = () => context.close();
      return tab;
    },
    close: () => browser.close(),
  };
}
