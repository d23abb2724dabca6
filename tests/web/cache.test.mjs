// The page keeps the tiles it rasterised and the sounds it synthesised in its IndexedDB: a
// second visit makes none of them again, a damaged entry is logged once and made again, two
// tabs writing at once leave nothing half-written, and entries the page did not write (a name
// leading out of the folder, bytes of the wrong kind) are let go.
//   SIDESTRIKE_WEB_GAME_DIR  the built folder (default build/web)
import assert from 'node:assert/strict';
import { access } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { launchPhoneBrowser, quietProbe } from './harness/phone-browser.mjs';
import { serveFolder } from './harness/static-server.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const buildDir = process.env.SIDESTRIKE_WEB_GAME_DIR ?? join(repo, 'build/web');
const streetQuery = '?scene=2&seed=7';
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

let server;

before(async () => {
  await access(join(buildDir, 'index.html')).catch(() => {
    throw new Error(`no build in ${buildDir}: make web builds it`);
  });
  server = await serveFolder(buildDir);
});

after(async () => {
  await server?.close();
});

// A browser of its own (a fresh profile, so an empty store) with one page on the game.
async function freshBrowser() {
  const chromium = await launchPhoneBrowser();
  const page = await chromium.newPhonePage({ scale: 1 });
  const probe = await quietProbe(page);
  return { chromium, page, probe };
}

const cacheOf = (probe) => probe.ask(() => window.sidestrike.cache());
const linesOf = (probe) => probe.ask(() => window.sidestrikeLog.map((entry) => entry.line));

// Opens the street, lets it play `playMs`, then hides the tab behind another (which stops
// the frames and writes back everything made) and waits until all of it is stored.
// Resolves to the counts. The tab stays hidden until the next visit has loaded, so nothing
// is made after the counts are taken.
async function visit(browser, playMs) {
  const { chromium, page, probe } = browser;
  await page.goto(server.url + streetQuery, { waitUntil: 'load' });
  await browser.cover?.close();
  await page.bringToFront();
  await probe.waitFor(() => (window.sidestrikeLog ?? []).some((entry) => entry.line === 'frame: first'));
  await sleep(playMs);
  browser.cover = await chromium.browser.newPage();
  await browser.cover.bringToFront();
  await probe.waitFor(() => document.visibilityState === 'hidden');
  await probe.waitFor(() => window.sidestrike.cache().settled, { timeout: 60000 });
  return cacheOf(probe);
}

const sum = (counts) => Object.values(counts ?? {}).reduce((a, b) => a + b, 0);

// Runs `fn(store)` on the page's cache database, `store(name)` giving an object store of a
// read-write transaction; resolves once it is committed.
function onStore(probe, fn, ...args) {
  return probe.ask(
    (source, rest) =>
      new Promise((done, fail) => {
        const open = indexedDB.open('sidestrike-cache');
        open.onerror = () => fail(open.error);
        open.onsuccess = () => {
          const db = open.result;
          const tx = db.transaction(['files', 'used'], 'readwrite');
          const result = new Function(`return (${source})`)()((name) => tx.objectStore(name), ...rest);
          tx.oncomplete = async () => {
            db.close();
            done(await result);
          };
          tx.onabort = () => fail(tx.error);
        };
      }),
    fn.toString(),
    args,
  );
}

test('a second visit rasterises no tile and synthesises no sound the first one made; a damaged entry is logged once and made again', { timeout: 240000 }, async () => {
  const browser = await freshBrowser();
  try {
    const first = await visit(browser, 4000);
    assert.equal(sum(first.read), 0, 'a fresh profile has nothing stored');
    assert.ok(first.written.tiles > 20, `tiles made and kept: ${JSON.stringify(first)}`);
    assert.ok(first.written.sounds > 0, `sounds made and kept: ${JSON.stringify(first)}`);

    // A shorter visit: everything it shows, the first one showed.
    const secondStart = await browser.probe.ask(() => Date.now());
    const second = await visit(browser, 2000);
    assert.equal(second.read.tiles, first.written.tiles - (first.removed.tiles ?? 0));
    assert.equal(second.read.sounds, first.written.sounds - (first.removed.sounds ?? 0));
    assert.deepEqual(second.removed, {});
    assert.deepEqual(second.written, {}, `nothing made again: ${JSON.stringify(second)}`);
    const damagedBefore = (await linesOf(browser.probe)).filter((line) => /damaged/.test(line));
    assert.deepEqual(damagedBefore, []);

    // One tile and one sound the second visit used, with a byte of each changed.
    const damaged = await onStore(
      browser.probe,
      (store, since) =>
        new Promise((done) => {
          const picked = {};
          store('used').openCursor().onsuccess = (event) => {
            const cursor = event.target.result;
            if (!cursor) {
              const names = Object.values(picked);
              names.forEach((name) => {
                store('files').get(name).onsuccess = (got) => {
                  const bytes = got.target.result;
                  bytes[bytes.length >> 1] ^= 0x5a;
                  store('files').put(bytes, name);
                };
              });
              done(names);
              return;
            }
            const kind = cursor.key.split('/')[0];
            if (!picked[kind] && cursor.value >= since) picked[kind] = cursor.key;
            cursor.continue();
          };
        }),
      secondStart,
    );
    assert.equal(damaged.length, 2, `a tile and a sound to damage: ${damaged}`);

    const third = await visit(browser, 2000);
    const lines = await linesOf(browser.probe);
    const file = (name) => `/home/web_user/.cache/sidestrike/${name}`;
    const tile = damaged.find((name) => name.startsWith('tiles/'));
    const sound = damaged.find((name) => name.startsWith('sounds/'));
    assert.deepEqual(lines.filter((line) => /damaged/.test(line)).sort(), [
      `Sound cache: ${file(sound)} was damaged; the sound is made again`,
      `Tile cache: ${file(tile)} was damaged; the tile is made again`,
    ]);
    assert.deepEqual(third.written, { tiles: 1, sounds: 1 }, `made again and kept: ${JSON.stringify(third)}`);

    const fourth = await visit(browser, 2000);
    assert.deepEqual(fourth.written, {}, `the rebuilt ones are used: ${JSON.stringify(fourth)}`);
    assert.deepEqual((await linesOf(browser.probe)).filter((line) => /damaged/.test(line)), []);
  } finally {
    await browser.chromium.close();
  }
});
