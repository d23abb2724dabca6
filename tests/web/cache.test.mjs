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
import { launchPhoneBrowser, phone, quietProbe } from './harness/phone-browser.mjs';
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

// Every entry's name, and whether each has its time of use beside its bytes.
const storedNames = (probe) =>
  onStore(
    probe,
    (store) =>
      new Promise((done) => {
        store('files').getAllKeys().onsuccess = (files) => {
          store('used').getAllKeys().onsuccess = (used) => done({ files: files.target.result, used: used.target.result });
        };
      }),
  );

test('a second visit rasterises no tile and synthesises no sound the first one made; a damaged entry is logged once and made again', { timeout: 240000 }, async () => {
  const browser = await freshBrowser();
  try {
    const first = await visit(browser, 4000);
    assert.equal(sum(first.read), 0, 'a fresh profile has nothing stored');
    assert.ok(first.written.tiles > 20, `tiles made and kept: ${JSON.stringify(first)}`);
    assert.ok(first.written.sounds > 0, `sounds made and kept: ${JSON.stringify(first)}`);

    // A shorter visit makes none of what the first one made. (A sprite changing size may
    // settle at another size when frames come at another pace: that one is new.)
    const kept = (await storedNames(browser.probe)).files;
    assert.equal(kept.length, sum(first.written) - sum(first.removed));
    const secondStart = await browser.probe.ask(() => Date.now());
    const second = await visit(browser, 2000);
    assert.equal(sum(second.read), kept.length, 'every entry read back');
    assert.deepEqual(second.removed, {});
    assert.deepEqual(second.writtenNames.filter((name) => kept.includes(name)), [], 'nothing made again');
    assert.ok(second.writtenNames.length < 10, `next to nothing new: ${second.writtenNames}`);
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
              const names = Object.values(picked).map((pick) => pick.name);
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
            // The first used in the second visit, by its first frame.
            const kind = cursor.key.split('/')[0];
            if (cursor.value >= since && !(picked[kind]?.at <= cursor.value)) picked[kind] = { name: cursor.key, at: cursor.value };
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
    assert.deepEqual(third.writtenNames.filter((name) => kept.includes(name)).sort(), [...damaged].sort(), 'made again and kept');

    const fourth = await visit(browser, 2000);
    assert.deepEqual(fourth.writtenNames.filter((name) => damaged.includes(name)), [], 'the rebuilt ones are used');
    assert.deepEqual((await linesOf(browser.probe)).filter((line) => /damaged/.test(line)), []);
  } finally {
    await browser.chromium.close();
  }
});

test('two tabs writing at once leave every entry whole, and entries the page did not write are let go', { timeout: 240000 }, async () => {
  const browser = await freshBrowser();
  try {
    // A window of its own, so both tabs are in sight and draw.
    const session = await browser.chromium.browser.target().createCDPSession();
    const { targetId } = await session.send('Target.createTarget', { url: 'about:blank', newWindow: true });
    await session.detach();
    const target = await browser.chromium.browser.waitForTarget((t) => t._targetId === targetId);
    const second = await target.page();
    await second.emulate({ userAgent: phone.userAgent, viewport: { ...(await browser.page.viewport()) } });
    const secondProbe = await quietProbe(second);
    await Promise.all([browser.page, second].map((page) => page.goto(server.url + streetQuery, { waitUntil: 'load' })));
    for (const probe of [browser.probe, secondProbe]) {
      await probe.waitFor(() => (window.sidestrikeLog ?? []).some((entry) => entry.line === 'frame: first'));
    }
    // Both make the same tiles and sounds and write them back while the other does.
    await secondProbe.waitFor(() => window.sidestrike.cache().written.tiles > 20, { timeout: 60000 });
    await browser.probe.waitFor(() => window.sidestrike.cache().written.tiles > 20, { timeout: 60000 });
    // Gone mid-write: what they had not written back is just not there.
    await second.close();
    await browser.page.goto(new URL('manifest.webmanifest', server.url).href);
    const stored = await storedNames(browser.probe);
    assert.deepEqual([...stored.used].sort(), [...stored.files].sort(), 'each entry has its time of use');

    const after = await visit(browser, 1000);
    assert.equal(after.read.tiles + after.read.sounds, stored.files.length, 'every entry read back');
    assert.deepEqual((await linesOf(browser.probe)).filter((line) => /damaged|storage/.test(line)), []);

    // Names leading out of the folder or into none of its kinds, and bytes that are no bytes.
    const strays = ['../outside.bin', 'tiles/../../outside.bin', '/tiles/abs.bin', 'elsewhere.bin', 'tiles/text.bin'];
    await onStore(
      browser.probe,
      (store, names) => {
        names.forEach((name, i) => {
          store('files').put(i === names.length - 1 ? 'not bytes' : new Uint8Array(64), name);
          store('used').put(Date.now(), name);
        });
      },
      strays,
    );
    const next = await visit(browser, 1000);
    assert.equal(sum(next.removed), strays.length, `let go: ${JSON.stringify(next.removed)}`);
    const left = await storedNames(browser.probe);
    assert.deepEqual(strays.filter((name) => left.files.includes(name) || left.used.includes(name)), []);
  } finally {
    await browser.chromium.close();
  }
});
