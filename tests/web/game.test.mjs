// The game itself in Debian's Chromium, as a phone held in landscape: it fills the screen and
// draws, takes every touch start as one tap and strikes with it, starts sound at the first
// touch, stops and stores what was earned when its tab is hidden, keeps its preferences
// across a reload, opens links in a new tab and asks to be turned when held upright.
// Every question to the page goes through a probe that hands it no user gesture, so only
// the touches count as the player's.
//   SIDESTRIKE_WEB_GAME_DIR  the built folder (default build/web)
//   SIDESTRIKE_WEB_SHOTS     where the screenshots go (default build/web-test)
import assert from 'node:assert/strict';
import { access, mkdir, readFile, writeFile } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { colourStats, isBlank } from './harness/blank-check.mjs';
import { launchPhoneBrowser, phone, quietProbe, touchAll } from './harness/phone-browser.mjs';
import { serveFolder } from './harness/static-server.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const buildDir = process.env.SIDESTRIKE_WEB_GAME_DIR ?? join(repo, 'build/web');
const shotsDir = process.env.SIDESTRIKE_WEB_SHOTS ?? join(repo, 'build/web-test');

// Straight onto the street in timer mode; the run starts by itself after 3 s.
const streetQuery = '?scene=2&seed=7';
// The phone's screen has three device pixels per page pixel; the last test draws at that.
// The others play at one: without a GPU, Chromium's software WebGL fills a 2532x1170 canvas
// at about 3 frames a second on two cores, too slow to react to an enemy in time.
const playScale = 1;
const playViewport = { width: phone.width, height: phone.height, deviceScaleFactor: playScale, isMobile: true, hasTouch: true, isLandscape: true };
// Points on each half of the screen, clear of the buttons along the edges.
const right = [633, 250];
const left = [211, 250];

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

let server;
let chromium;
let page;
let probe;

async function open(query) {
  await page.goto(server.url + query, { waitUntil: 'load' });
  await probe.waitFor(() => (window.sidestrikeLog ?? []).some((entry) => entry.line === 'frame: first'));
}

before(async () => {
  await access(join(buildDir, 'index.html')).catch(() => {
    throw new Error(`no build in ${buildDir}: make web builds it`);
  });
  await mkdir(shotsDir, { recursive: true });
  server = await serveFolder(buildDir);
  chromium = await launchPhoneBrowser({ blockPopups: true });
  page = await chromium.newPhonePage({ scale: playScale });
  probe = await quietProbe(page);
  await open(streetQuery);
});

after(async () => {
  await chromium?.close();
  await server?.close();
});

const lines = () => probe.ask(() => window.sidestrikeLog.map((entry) => entry.line));
const taps = () => probe.ask(() => window.sidestrike.taps());
const summary = () => probe.ask(() => window.sidestrike.summary());
const stored = () => probe.ask(() => window.sidestrike.preferences());
const frames = (n) => probe.frames(n);

// The canvas covers the page, so the page's picture is the game's.
async function screenshot(name) {
  const png = await page.screenshot({ type: 'png' });
  await writeFile(join(shotsDir, name), png);
  return png;
}

// Plays by touch like a player watching the street: taps a half when that side's front
// enemy is within a strike's reach, and after a game over restarts with Enter (which works
// the game-over panel's first button). Returns the kills that followed a tap on each side
// once `enough(kills)` holds.
async function play(enough, { timeout = 120000 } = {}) {
  const kills = { left: 0, right: 0 };
  const deadline = Date.now() + timeout;
  let restartAsked = 0;
  while (!enough(kills)) {
    assert.ok(Date.now() < deadline, `still playing after ${timeout} ms: ${JSON.stringify(kills)}`);
    const view = await probe.ask(() => window.sidestrike.street());
    if (view.state === 'dying') {
      // The panel comes a second after the blow; until it is there Enter does nothing.
      if (Date.now() - restartAsked > 1500) {
        restartAsked = Date.now();
        await page.keyboard.press('Enter');
      }
      await sleep(100);
      continue;
    }
    const canStrike = view.state === 'standing' || view.state === 'recoveringAfterHit';
    const near = ['left', 'right'].filter((side) => view[side] !== null && view[side] < view.reach - 2);
    if (!canStrike || near.length === 0) {
      await sleep(20);
      continue;
    }
    const side = near.sort((a, b) => view[a] - view[b])[0];
    const before = Number((await summary()).kills);
    await page.touchscreen.tap(...(side === 'right' ? right : left));
    for (let i = 0; i < 20; i++) {
      if (Number((await summary()).kills) > before) {
        kills[side] += 1;
        break;
      }
      await sleep(30);
    }
  }
  return kills;
}

test('fills the landscape screen with a drawn first frame; nothing scrolls, zooms or selects', async () => {
  const layout = await probe.ask(() => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    const root = document.scrollingElement;
    return {
      box: [box.x, box.y, box.width, box.height],
      pixels: [canvas.width, canvas.height],
      scrolls: root.scrollWidth > innerWidth || root.scrollHeight > innerHeight,
      selects: getComputedStyle(document.body).userSelect,
      touchAction: getComputedStyle(canvas).touchAction,
      viewport: document.querySelector('meta[name=viewport]').content,
      turnHint: getComputedStyle(document.getElementById('turn')).display,
    };
  });
  assert.deepEqual(layout.box, [0, 0, phone.width, phone.height]);
  assert.deepEqual(layout.pixels, [phone.width * playScale, phone.height * playScale]);
  assert.equal(layout.scrolls, false);
  assert.equal(layout.selects, 'none');
  assert.equal(layout.touchAction, 'none');
  assert.match(layout.viewport, /user-scalable=no/);
  assert.equal(layout.turnHint, 'none');

  // Nothing went wrong on the way: no line of the game's own complaints.
  assert.deepEqual((await lines()).filter((line) => /^(sidestrike|storage):/.test(line)), []);
  await frames(2);
  const png = await screenshot('game-first-frame.png');
  assert.ok(!isBlank(png), JSON.stringify(colourStats(png)));

});

test('each touch start is one tap where it lands, fingers together each count, and sound starts with the first', async () => {
  assert.equal(await probe.ask(() => window.sidestrike.audioState()), 'suspended');
  const seen = (await taps()).length;
  // A quick left-right double tap, then two fingers landing together.
  await page.touchscreen.tap(...right);
  await page.touchscreen.tap(...left);
  await touchAll(page, [left, right]);
  await probe.waitFor((from) => window.sidestrike.taps().length >= from + 4, { args: [seen] });
  await frames(3);
  const after = await taps();
  assert.deepEqual(after.slice(seen), [right, left, left, right]);
  // A touch is never a mouse press too, and prints nothing.
  assert.deepEqual((await lines()).filter((line) => /mouse down|touch/.test(line)), []);
  await probe.waitFor(() => window.sidestrike.audioState() === 'running', { timeout: 5000 });
});

test('taps on the right and on the left half strike: enemies fall on both sides', { timeout: 180000 }, async () => {
  const kills = await play((k) => k.left > 0 && k.right > 0);
  assert.ok(kills.left > 0 && kills.right > 0, JSON.stringify(kills));
  assert.ok(Number((await summary()).kills) >= 2);
  const png = await screenshot('game-play.png');
  assert.ok(!isBlank(png), JSON.stringify(colourStats(png)));
});

test('what the game stores reaches the browser at once: a crashed tab loses none of it', async () => {
  // Left alone, the player falls to the next enemy (if he has not already); the game over
  // stores the best score and the coins the kills paid.
  await probe.waitFor(
    () => {
      const prefs = window.sidestrike.preferences() ?? {};
      return prefs.Best > 0 && prefs.coin > 0;
    },
    { timeout: 60000 },
  );
  await probe.ask(() => window.sidestrike.saved());
  const kept = await stored();
  // A crash runs no handler of the page's: nothing can be saved on the way out.
  const crashed = new Promise((done) => page.once('error', done));
  const session = await page.createCDPSession();
  // The answer never comes: the page is gone.
  session.send('Page.crash').catch(() => {});
  await crashed;
  page = await chromium.newPhonePage({ scale: playScale });
  probe = await quietProbe(page);
  await open(streetQuery);
  // A game from defaults would show and store zeros.
  await probe.waitFor((coin) => Number(window.sidestrike.summary().coin) === coin, { args: [kept.coin] });
  assert.equal((await stored()).Best, kept.Best);
  assert.equal(Number((await summary()).best), kept.Best);
});

test('a hidden tab stops the game and stores its coins, and a reload brings them back', { timeout: 180000 }, async () => {
  // Coins earned since the last game over live in the game only, until something stores them.
  await play((k) => k.left + k.right > 0);
  const coin = Number((await summary()).coin);
  assert.notEqual((await stored()).coin, coin);

  const other = await chromium.browser.newPage();
  await other.bringToFront();
  await probe.waitFor(() => document.visibilityState === 'hidden');
  await probe.ask(() => window.sidestrike.saved());
  assert.equal((await stored()).coin, coin);
  const framesHidden = Number((await summary()).frames);
  await sleep(500);
  assert.equal(Number((await summary()).frames), framesHidden, 'a hidden tab draws no frames');

  await page.bringToFront();
  await other.close();
  await probe.waitFor((n) => Number(window.sidestrike.summary().frames) > n, { args: [framesHidden] });

  const kept = await stored();
  await open(streetQuery);
  assert.deepEqual(await stored(), kept);
  // The new street starts from the stored balance.
  await probe.waitFor((n) => Number(window.sidestrike.summary().coin) === n, { args: [coin] });
});

test('a link opens in a new tab once the touch that asked for it ends', async () => {
  const { privacyPolicyUrl } = JSON.parse(await readFile(join(repo, 'assets/settings.json'), 'utf8'));
  const menu = async () => {
    await open('');
    await probe.waitFor(() => window.sidestrike.summary().scene === 'menu', { timeout: 20000 });
    await frames(10);
  };
  // The day's reward covers the menu until it is claimed. A tap claims it, and a reload
  // forgets that tap: a touch's end lets the page open a tab for a few seconds after.
  await menu();
  const coin = Number((await summary()).coin);
  await page.touchscreen.tap(phone.width * 0.5, phone.height * 0.76);
  await probe.waitFor((n) => Number(window.sidestrike.summary().coin) > n, { args: [coin] });
  await probe.ask(() => window.sidestrike.saved());
  await menu();
  const opened = [];
  const listen = (target) => opened.push(target.url());
  chromium.browser.on('targetcreated', listen);
  try {
    // The privacy policy button, top right of the menu.
    const seen = (await taps()).length;
    await page.touchscreen.touchStart(phone.width * 0.968, phone.height * 0.065);
    await probe.waitFor((from) => window.sidestrike.taps().length > from, { args: [seen] });
    await frames(5);
    // A touch's start is not yet the gesture a new tab needs: the browser refused it.
    assert.deepEqual(opened, []);
    await page.touchscreen.touchEnd();
    const deadline = Date.now() + 5000;
    while (opened.length === 0 && Date.now() < deadline) await sleep(50);
    assert.deepEqual(opened, [privacyPolicyUrl]);
  } finally {
    chromium.browser.off('targetcreated', listen);
    for (const tab of await chromium.browser.pages()) if (tab !== page) await tab.close();
    await page.bringToFront();
  }
});

test('held upright, the phone asks to be turned', async () => {
  const upright = { width: phone.height, height: phone.width, deviceScaleFactor: playScale };
  await page.setViewport({ ...upright, isMobile: true, hasTouch: true, isLandscape: false });
  await probe.waitFor(() => getComputedStyle(document.getElementById('turn')).display === 'flex');
  assert.equal(await probe.ask(() => document.getElementById('turn').innerText.trim()), 'turn your phone');
  await screenshot('game-portrait.png');
  await page.setViewport(playViewport);
  await probe.waitFor(() => getComputedStyle(document.getElementById('turn')).display === 'none');
});

test("on the phone's own screen the canvas has every device pixel, and draws", async () => {
  // One game at a time: the last page goes, and a new one opens at the phone's scale.
  await page.close();
  page = await chromium.newPhonePage();
  probe = await quietProbe(page);
  await open(streetQuery);
  const pixels = await probe.ask(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  const scale = phone.deviceScaleFactor;
  assert.deepEqual(pixels, [phone.width * scale, phone.height * scale]);
  await frames(2);
  const png = await screenshot('game-phone-screen.png');
  assert.ok(!isBlank(png), JSON.stringify(colourStats(png)));
});
