// Debian's Chromium, headless, emulating a phone held in landscape, driven by puppeteer-core.
// Nothing is downloaded: the browser is the one on this machine, and it is told not to
// reach the network on its own.
import { execFileSync } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

export const phone = {
  width: 844,
  height: 390,
  deviceScaleFactor: 3,
  userAgent:
    'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
    'Chrome/156.0.0.0 Mobile Safari/537.36',
};

const quietFlags = [
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
  '--disable-quic',
];

// There is no GPU here: WebGL runs on Chromium's software renderer, which has to be asked for.
const softwareWebGl = ['--enable-unsafe-swiftshader'];

// A phone's browser: sound only after a gesture.
const phoneRules = ['--autoplay-policy=document-user-activation-required'];

// SIDESTRIKE_CHROMIUM when set, otherwise the first of Debian's names found on PATH.
export function chromiumPath() {
  const chosen = process.env.SIDESTRIKE_CHROMIUM;
  if (chosen) return chosen;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('Chromium not found: install Debian\'s chromium or set SIDESTRIKE_CHROMIUM');
}

// Starts a browser with a fresh profile. Resolves to { browser, newPhonePage, close }.
// Puppeteer lets every page open new tabs unless `blockPopups` keeps the browser's own rule:
// only a user's gesture opens one. With `appUrl` the browser opens that address as an
// installed web app opens: an app window, whose page sees display-mode standalone.
export async function launchPhoneBrowser({ blockPopups = false, appUrl = null } = {}) {
  const profile = await mkdtemp(join(tmpdir(), 'sidestrike-chromium-'));
  const args = [...quietFlags, ...softwareWebGl, ...phoneRules, `--user-data-dir=${profile}`];
  if (appUrl) args.push(`--app=${appUrl}`);
  // Chromium's sandbox cannot start as root; anyone else keeps it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath: chromiumPath(),
      headless: true,
      args,
      ignoreDefaultArgs: blockPopups ? ['--disable-popup-blocking'] : [],
      userDataDir: profile,
    });
  } catch (error) {
    await rm(profile, { recursive: true, force: true });
    throw error;
  }
  return {
    browser,
    // `scale`: device pixels per page pixel, the phone's own unless told.
    async newPhonePage({ scale = phone.deviceScaleFactor } = {}) {
      const page = await browser.newPage();
      await page.emulate({
        userAgent: phone.userAgent,
        viewport: {
          width: phone.width,
          height: phone.height,
          deviceScaleFactor: scale,
          isMobile: true,
          hasTouch: true,
          isLandscape: true,
        },
      });
      return page;
    },
    async close() {
      await browser.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

// The lines the page's program has printed so far: [{ ms, line }].
export function pageLog(page) {
  return page.evaluate(() => window.sidestrikeLog ?? []);
}

// Waits until `count` lines printed after the first `after` match `pattern`; resolves to
// those entries.
export async function waitForLines(page, pattern, count, { timeout = 30000, after = 0 } = {}) {
  const handle = await page.waitForFunction(
    (source, flags, n, from) => {
      const re = new RegExp(source, flags);
      const found = (window.sidestrikeLog ?? []).slice(from).filter((entry) => re.test(entry.line));
      return found.length >= n ? found : null;
    },
    { timeout, polling: 50 },
    pattern.source,
    pattern.flags,
    count,
    after,
  );
  return handle.jsonValue();
}

// Waits for the first printed line matching `pattern`; resolves to that entry.
export async function waitForLine(page, pattern, options = {}) {
  return (await waitForLines(page, pattern, 1, options))[0];
}

// Touch starts at several points at once, then their ends: one finger per point.
export async function touchAll(page, points) {
  const session = await page.createCDPSession();
  const touchPoints = points.map(([x, y], i) => ({ x, y, id: i + 1 }));
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints });
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await session.detach();
}

// Resolves after the page has drawn `count` more animation frames.
export function nextFrames(page, count = 2) {
  return page.evaluate(
    (n) =>
      new Promise((done) => {
        const step = () => (--n <= 0 ? done() : requestAnimationFrame(step));
        requestAnimationFrame(step);
      }),
    count,
  );
}

// Asks a page without handing it a user gesture, which puppeteer's own page.evaluate does:
// a page that must wait for the player's first touch (sound, new tabs) sees only the
// touches. `ask(fn, ...args)` runs fn(...args) in the page (awaiting a promise) and resolves
// to its value; `waitFor(fn, { timeout, args })` polls fn(...args) until its value is truthy;
// `frames(count)` waits for the page to draw that many more animation frames.
export async function quietProbe(page) {
  const session = await page.createCDPSession();
  const ask = async (fn, ...args) => {
    const { result, exceptionDetails } = await session.send('Runtime.evaluate', {
      expression: `(${fn})(...${JSON.stringify(args)})`,
      awaitPromise: true,
      returnByValue: true,
      userGesture: false,
    });
    if (exceptionDetails) throw new Error(`in the page: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  };
  const waitFor = async (fn, { timeout = 30000, args = [] } = {}) => {
    const deadline = Date.now() + timeout;
    let lastError = null;
    for (;;) {
      // A page being reloaded has nothing to ask for a moment.
      const value = await ask(fn, ...args).catch((error) => {
        lastError = error;
        return null;
      });
      if (value) return value;
      if (Date.now() > deadline) {
        throw new Error(`timed out after ${timeout} ms waiting for ${fn}${lastError ? ` (${lastError.message})` : ''}`);
      }
      await new Promise((done) => setTimeout(done, 50));
    }
  };
  // Resolves after the page has drawn `count` more animation frames.
  const frames = (count) =>
    ask(
      (n) =>
        new Promise((done) => {
          const step = () => (--n <= 0 ? done(true) : requestAnimationFrame(step));
          requestAnimationFrame(step);
        }),
      count,
    );
  return { ask, waitFor, frames, detach: () => session.detach() };
}
