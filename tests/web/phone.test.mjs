// The game as a phone's home: turned in the hand, left for another tab, pressed with a
// fingertip, installed, played without a network, and loaded over a slow one. Headless
// Chromium emulating the test phone at one device pixel per page pixel (see game.test.mjs).
//   SIDESTRIKE_WEB_GAME_DIR  the built folder (default build/web)
//   SIDESTRIKE_WEB_SHOTS     where the screenshots go (default build/web-test)
import assert from 'node:assert/strict';
import { access, cp, mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { PNG } from 'pngjs';
import { colourStats, isBlank } from './harness/blank-check.mjs';
import { launchPhoneBrowser, phone, quietProbe } from './harness/phone-browser.mjs';
import { serveFolder } from './harness/static-server.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const buildDir = process.env.SIDESTRIKE_WEB_GAME_DIR ?? join(repo, 'build/web');
const shotsDir = process.env.SIDESTRIKE_WEB_SHOTS ?? join(repo, 'build/web-test');

const landscape = { width: phone.width, height: phone.height, deviceScaleFactor: 1, isMobile: true, hasTouch: true, isLandscape: true };
const upright = { width: phone.height, height: phone.width, deviceScaleFactor: 1, isMobile: true, hasTouch: true, isLandscape: false };
const tabletUpright = { width: 820, height: 1180, deviceScaleFactor: 1, isMobile: true, hasTouch: true, isLandscape: false };
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

let server;
let chromium;
let page;
let probe;

async function newPage() {
  if (page) await page.close();
  page = await chromium.newPhonePage({ scale: 1 });
  probe = await quietProbe(page);
}

async function open(query = '', { scene } = {}) {
  await page.goto(server.url + query, { waitUntil: 'load' });
  await probe.waitFor(() => (window.sidestrikeLog ?? []).some((entry) => entry.line === 'frame: first'), { timeout: 60000 });
  if (scene) await probe.waitFor((name) => window.sidestrike.summary().scene === name, { args: [scene], timeout: 30000 });
}

const summary = () => probe.ask(() => window.sidestrike.summary());
const targets = () => probe.ask(() => window.sidestrike.touchTargets());
const named = (list, name) => list.find((t) => t.name === name);
const centre = (t) => [t.x + t.width / 2, t.y + t.height / 2];
const frames = (n) => probe.frames(n);

async function screenshot(name, to = shotsDir) {
  const png = await page.screenshot({ type: 'png' });
  await writeFile(join(to, name), png);
  return png;
}

// Every target inside the page, and laid out as in `reference` (a page opened that way).
function assertLaidOutAs(list, reference, viewport) {
  assert.ok(reference.length > 0);
  for (const t of list) {
    assert.ok(t.x >= -0.5 && t.y >= -0.5 && t.x + t.width <= viewport.width + 0.5 && t.y + t.height <= viewport.height + 0.5,
      `${t.name} is cut off: ${JSON.stringify(t)}`);
  }
  const byName = (l) => Object.fromEntries(l.map((t) => [t.name, t]));
  const got = byName(list);
  for (const [name, want] of Object.entries(byName(reference))) {
    assert.ok(got[name], `${name} is missing after the turn`);
    for (const key of ['x', 'y', 'width', 'height']) {
      assert.ok(Math.abs(got[name][key] - want[key]) < 1, `${name}.${key}: ${got[name][key]} where a fresh page has ${want[key]}`);
    }
  }
  assert.equal(list.length, reference.length);
}

// The menu with the day's reward claimed, so its buttons are in reach.
async function openMenu() {
  await open('', { scene: 'menu' });
  await frames(20);
  const claim = named(await targets(), 'ClaimButton');
  if (claim) {
    await page.touchscreen.tap(...centre(claim));
    await probe.waitFor(() => !window.sidestrike.touchTargets().some((t) => t.name === 'ClaimButton'));
  }
  await frames(40);
}

before(async () => {
  await access(join(buildDir, 'index.html')).catch(() => {
    throw new Error(`no build in ${buildDir}: make web builds it`);
  });
  await mkdir(shotsDir, { recursive: true });
  server = await serveFolder(buildDir);
  chromium = await launchPhoneBrowser();
  await newPage();
});

after(async () => {
  await chromium?.close();
  await server?.close();
});

test('the page is installable: a manifest for a landscape, fullscreen game and its icons', async () => {
  const pageText = await (await fetch(server.url)).text();
  assert.match(pageText, /<link rel="manifest" href="manifest.webmanifest">/);
  assert.match(pageText, /<link rel="apple-touch-icon" href="apple-touch-icon.png">/);
  const response = await fetch(new URL('manifest.webmanifest', server.url));
  assert.equal(response.headers.get('content-type'), 'application/manifest+json');
  const manifest = await response.json();
  assert.equal(manifest.name, 'Sidestrike');
  assert.equal(manifest.display, 'fullscreen');
  assert.equal(manifest.orientation, 'landscape');
  assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
  const icons = [...manifest.icons.map((i) => [i.src, Number(i.sizes.split('x')[0]), i.purpose]), ['apple-touch-icon.png', 180, 'any']];
  assert.deepEqual(manifest.icons.map((i) => i.sizes).sort(), ['192x192', '512x512']);
  for (const [src, px, purpose] of icons) {
    assert.match(purpose, /\b(maskable|any)\b/);
    const bytes = Buffer.from(await (await fetch(new URL(src, server.url))).arrayBuffer());
    const png = PNG.sync.read(bytes);
    assert.deepEqual([png.width, png.height], [px, px], src);
    assert.ok(!isBlank(bytes), `${src}: ${JSON.stringify(colourStats(bytes))}`);
    // Maskable: a launcher's mask may cut anything outside the middle circle, so the
    // background reaches the corners (no transparent pixel).
    assert.equal(png.data[3], 255, `${src} has a transparent corner`);
  }
});

test('the program comes compressed, under a name kept for a year; the page is asked again each time', async () => {
  const seen = [];
  const listen = (response) => seen.push(response);
  page.on('response', listen);
  try {
    await open();
  } finally {
    page.off('response', listen);
  }
  const wasm = seen.find((r) => /\/game\.[0-9a-f]{12}\.wasm$/.test(r.url()));
  assert.ok(wasm, seen.map((r) => r.url()).join(' '));
  assert.match(wasm.headers()['content-encoding'] ?? '', /^(br|gzip)$/);
  assert.match(wasm.headers()['cache-control'], /max-age=31536000/);
  const html = seen.find((r) => r.url() === server.url);
  assert.equal(html.headers()['cache-control'], 'no-cache');
  // The loading screen has gone with the first frame.
  assert.equal(await probe.ask(() => document.getElementById('loading').hidden), true);
});

test('a reload with the network off plays, from this build\'s own cache only', async () => {
  await open();
  await probe.waitFor(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
  const caches = await probe.ask(() => caches.keys());
  assert.equal(caches.length, 1, JSON.stringify(caches));
  await page.setOfflineMode(true);
  try {
    await open('?scene=2&seed=7');
    const before = Number((await summary()).frames);
    await frames(10);
    assert.ok(Number((await summary()).frames) > before);
    await frames(2);
    const png = await screenshot('offline-street.png');
    assert.ok(!isBlank(png), JSON.stringify(colourStats(png)));
  } finally {
    await page.setOfflineMode(false);
  }
});

test('a program that fails to load says so on the page', async () => {
  await newPage();
  // A fresh visit: the worker of an earlier test would answer from its cache.
  await page.setBypassServiceWorker(true);
  await page.setCacheEnabled(false);
  await page.setRequestInterception(true);
  const block = (request) => (/\.wasm$/.test(request.url()) ? request.abort() : request.continue());
  page.on('request', block);
  try {
    await page.goto(server.url, { waitUntil: 'load' });
    await probe.waitFor(() => !document.getElementById('failed').hidden, { timeout: 30000 });
    assert.match(await probe.ask(() => document.getElementById('reason').textContent), /program did not load/);
    assert.equal(await probe.ask(() => document.getElementById('loading').hidden), true);
    await screenshot('load-failed.png');
  } finally {
    page.off('request', block);
    await page.setRequestInterception(false);
  }
  await newPage();
});

test('the menu turned upright and back is laid out for landscape, as a page opened that way', async () => {
  await openMenu();
  const reference = await targets();
  assert.ok(named(reference, 'TimerMode'), JSON.stringify(reference.map((t) => t.name)));
  await page.setViewport(upright);
  await probe.waitFor(() => getComputedStyle(document.getElementById('turn')).display === 'flex');
  const frozen = Number((await summary()).frames);
  await sleep(400);
  assert.equal(Number((await summary()).frames), frozen, 'no frame while the phone asks to be turned');
  await page.setViewport(landscape);
  await probe.waitFor((n) => Number(window.sidestrike.summary().frames) > n + 2, { args: [frozen] });
  assertLaidOutAs(await targets(), reference, landscape);
  await screenshot('menu-after-turning.png');
  // A tap where TIMER MODE is drawn plays it.
  await page.touchscreen.tap(...centre(named(await targets(), 'TimerMode')));
  await probe.waitFor(() => window.sidestrike.summary().scene === 'play', { timeout: 20000 });
});

test('a tablet held upright plays upright, and turned lays the menu out for landscape', async () => {
  await page.setViewport(tabletUpright);
  await openMenu();
  assert.equal(await probe.ask(() => getComputedStyle(document.getElementById('turn')).display), 'none');
  const before = Number((await summary()).frames);
  await frames(5);
  assert.ok(Number((await summary()).frames) > before, 'the game runs upright');
  const tabletLandscape = { ...tabletUpright, width: tabletUpright.height, height: tabletUpright.width, isLandscape: true };
  await page.setViewport(tabletLandscape);
  await frames(5);
  const turned = await targets();
  await openMenu();
  assertLaidOutAs(turned, await targets(), tabletLandscape);
  await page.setViewport(landscape);
});

// The run stands still under the pause panel: the enemies come no nearer.
async function assertPausedWithPanel() {
  await probe.waitFor(() => window.sidestrike.touchTargets().some((t) => t.name === 'Resume'), { timeout: 10000 });
  const list = await targets();
  assert.ok(named(list, 'Home'), JSON.stringify(list.map((t) => t.name)));
  const street = await probe.ask(() => window.sidestrike.street());
  await sleep(500);
  assert.deepEqual(await probe.ask(() => window.sidestrike.street()), street, 'the street moved under the pause panel');
}

async function openRun() {
  await open('?scene=2&seed=7', { scene: 'play' });
  // The run starts by itself 3 s after the street opens.
  await probe.waitFor(() => window.sidestrike.street().left !== null || window.sidestrike.street().right !== null, { timeout: 30000 });
  assert.equal(named(await targets(), 'Resume'), undefined);
}

test('turned upright mid-run, the run stops; turned back, the pause panel waits', async () => {
  await openRun();
  const deaths = (await summary()).deaths;
  await page.setViewport(upright);
  await probe.waitFor(() => getComputedStyle(document.getElementById('turn')).display === 'flex');
  const frozen = Number((await summary()).frames);
  await sleep(1500);
  assert.equal(Number((await summary()).frames), frozen, 'the game plays on behind the hint');
  await page.setViewport(landscape);
  await assertPausedWithPanel();
  assert.equal((await summary()).deaths, deaths);
  const reference = await targets();
  await screenshot('street-paused-after-turning.png');
  // Resume plays on.
  await page.touchscreen.tap(...centre(named(reference, 'Resume')));
  await probe.waitFor(() => !window.sidestrike.touchTargets().some((t) => t.name === 'Resume'));
});

test('coming back from another tab mid-run finds the pause panel, and the sound stopped meanwhile', async () => {
  await openRun();
  // A touch's end starts the sound.
  await page.touchscreen.tap(phone.width / 2, 8);
  await probe.waitFor(() => window.sidestrike.audioState() === 'running', { timeout: 5000 });
  const other = await chromium.browser.newPage();
  await other.bringToFront();
  await probe.waitFor(() => document.visibilityState === 'hidden');
  await probe.waitFor(() => window.sidestrike.audioState() === 'suspended', { timeout: 5000 });
  await page.bringToFront();
  await other.close();
  await assertPausedWithPanel();
  await probe.waitFor(() => window.sidestrike.audioState() === 'running', { timeout: 5000 });
});

// A fingertip is about 44 page pixels across.
function assertFingertipSized(list, where) {
  assert.ok(list.length > 0, where);
  const small = list.filter((t) => Math.min(t.width, t.height) < 44);
  assert.deepEqual(small.map((t) => `${t.name} ${t.width.toFixed(1)}x${t.height.toFixed(1)}`), [], where);
}

test('on the phone every touch target of the street is at least 44 page pixels', async () => {
  await open('?scene=2&seed=7', { scene: 'play' });
  await frames(10);
  // An unowned weapon brings the shop's BUY.
  await page.touchscreen.tap(...centre(named(await targets(), 'NextWeapon')));
  await probe.waitFor(() => window.sidestrike.touchTargets().some((t) => t.name === 'BuyButton'));
  assertFingertipSized(await targets(), 'the street between runs');
  await probe.waitFor(() => window.sidestrike.touchTargets().some((t) => t.name === 'Pause'), { timeout: 10000 });
  await page.touchscreen.tap(...centre(named(await targets(), 'Pause')));
  await probe.waitFor(() => window.sidestrike.touchTargets().some((t) => t.name === 'Resume'));
  // The panel pops in over a quarter of a second: measured once it holds its size.
  for (let last = -1, now = 0; now !== last; await frames(5)) {
    last = now;
    now = named(await targets(), 'Resume').width;
  }
  assertFingertipSized(await targets(), 'the pause panel');
});

test('on the phone every touch target of the menu is at least 44 page pixels', async () => {
  await openMenu();
  assertFingertipSized(await targets(), 'the menu');
  for (const tab of ['LEVELSTab', 'COLOURSTab', 'WEAPONSTab']) {
    await page.touchscreen.tap(...centre(named(await targets(), tab)));
    await frames(40);
    assertFingertipSized(await targets(), tab);
  }
});

test('a first load shows how much of the download has come', async () => {
  await newPage();
  const session = await page.createCDPSession();
  await session.send('Network.enable');
  await session.send('Network.setCacheDisabled', { cacheDisabled: true });
  await session.send('Network.emulateNetworkConditions', { offline: false, latency: 40, downloadThroughput: 1e6 / 8, uploadThroughput: 1e6 / 8 });
  // A fresh visit: no worker of an earlier test answers.
  await page.setBypassServiceWorker(true);
  await page.goto(server.url, { waitUntil: 'domcontentloaded' });
  await probe.waitFor(() => /Loading \d+\.\d of \d+\.\d MB/.test(document.getElementById('progress').textContent) &&
    parseFloat(document.querySelector('#bar div').style.width) > 5, { timeout: 60000 });
  assert.equal(await probe.ask(() => document.getElementById('loading').hidden), false);
  await screenshot('loading.png');
  await session.detach();
  await newPage();
});

test('installed, the game opens in its own window (display-mode standalone) and plays there', async () => {
  const app = await launchPhoneBrowser({ appUrl: server.url });
  try {
    let appPage = null;
    for (let i = 0; i < 100 && !appPage; i++) {
      appPage = (await app.browser.pages()).find((p) => p.url().startsWith(server.url)) ?? null;
      if (!appPage) await sleep(100);
    }
    assert.ok(appPage, 'no app window');
    await appPage.emulate({ userAgent: phone.userAgent, viewport: landscape });
    const appProbe = await quietProbe(appPage);
    await appProbe.waitFor(() => (window.sidestrikeLog ?? []).some((entry) => entry.line === 'frame: first'), { timeout: 60000 });
    assert.equal(await appProbe.ask(() => matchMedia('(display-mode: standalone)').matches), true);
    await appProbe.waitFor(() => window.sidestrike.summary().scene === 'menu', { timeout: 30000 });
    await appProbe.ask(() => new Promise((done) => {
      let n = 60;
      const step = () => (--n <= 0 ? done() : requestAnimationFrame(step));
      requestAnimationFrame(step);
    }));
    const png = await appPage.screenshot({ type: 'png' });
    await writeFile(join(shotsDir, 'installed-standalone.png'), png);
    assert.ok(!isBlank(png), JSON.stringify(colourStats(png)));
  } finally {
    await app.close();
  }
});

test('the first touch asks for the whole screen, held sideways', async () => {
  await newPage();
  await page.evaluateOnNewDocument(() => {
    window.asked = [];
    Element.prototype.requestFullscreen = function (options) {
      window.asked.push(['fullscreen', options?.navigationUI]);
      return Promise.resolve();
    };
    if (screen.orientation) {
      screen.orientation.lock = (how) => {
        window.asked.push(['lock', how]);
        return Promise.resolve();
      };
    }
  });
  await open('?scene=2&seed=7', { scene: 'play' });
  assert.deepEqual(await probe.ask(() => window.asked), [], 'nothing before a touch');
  await page.touchscreen.tap(phone.width / 2, 8);
  await probe.waitFor(() => window.asked.length >= 2, { timeout: 5000 });
  assert.deepEqual(await probe.ask(() => window.asked), [['fullscreen', 'hide'], ['lock', 'landscape']]);
  await page.touchscreen.tap(phone.width / 2, 8);
  await sleep(200);
  assert.equal((await probe.ask(() => window.asked)).length, 2, 'once');
  await newPage();
});

test('a new build replaces the one kept offline: one cache, the new build\'s', async () => {
  // A copy of the site whose worker names another build.
  const copy = await mkdtemp(join(tmpdir(), 'sidestrike-site-'));
  const site = await serveFolder(copy);
  try {
    await cp(buildDir, copy, { recursive: true, filter: (from) => !/\/(link|CMakeFiles|tests|fonts)(\/|$)/.test(from.slice(buildDir.length)) });
    await newPage();
    await page.goto(site.url, { waitUntil: 'load' });
    await probe.waitFor(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
    const first = await probe.ask(() => caches.keys());
    const worker = await readFile(join(copy, 'sw.js'), 'utf8');
    const version = /const version = '([0-9a-f]+)'/.exec(worker)[1];
    assert.deepEqual(first, [`sidestrike-${version}`]);
    await writeFile(join(copy, 'sw.js'), worker.replace(version, 'nextbuild'));
    for (const suffix of ['.gz', '.br']) await rm(join(copy, `sw.js${suffix}`));
    await page.reload({ waitUntil: 'load' });
    // The browser looks for a new worker when asked (the page asks a while after it starts).
    await probe.ask(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await probe.waitFor(async () => {
      const names = await caches.keys();
      return names.length === 1 && names[0] === 'sidestrike-nextbuild';
    }, { timeout: 30000 });
  } finally {
    await newPage();
    await site.close();
    await rm(copy, { recursive: true, force: true });
  }
});
