// The browser check of the web build's libraries (tests/web/smoke), run in Debian's Chromium
// as a phone in landscape: it must draw, hear each finger once, and start sound on a touch.
//   SIDESTRIKE_WEB_SMOKE_DIR  the built folder (default build/web/tests/web/smoke)
//   SIDESTRIKE_WEB_SHOTS      where the screenshots go (default build/web-test)
import assert from 'node:assert/strict';
import { access, mkdir, writeFile } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { colourStats, isBlank } from './harness/blank-check.mjs';
import {
  launchPhoneBrowser,
  nextFrames,
  pageLog,
  phone,
  touchAll,
  waitForLine,
  waitForLines,
} from './harness/phone-browser.mjs';
import { serveFolder } from './harness/static-server.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const buildDir = process.env.SIDESTRIKE_WEB_SMOKE_DIR ?? join(repo, 'build/web/tests/web/smoke');
const shotsDir = process.env.SIDESTRIKE_WEB_SHOTS ?? join(repo, 'build/web-test');

const touchLine = /^touch start x=(\d+) y=(\d+) side=(left|right)$/;

let server;
let chromium;
let page;

before(async () => {
  await access(join(buildDir, 'index.html')).catch(() => {
    throw new Error(`no build in ${buildDir}: make web-smoke builds it`);
  });
  await mkdir(shotsDir, { recursive: true });
  server = await serveFolder(buildDir);
  chromium = await launchPhoneBrowser();
  page = await chromium.newPhonePage();
  await page.goto(server.url, { waitUntil: 'load' });
  await waitForLine(page, /^frame: first$/);
});

after(async () => {
  await chromium?.close();
  await server?.close();
});

async function screenshot(name) {
  const canvas = await page.$('#canvas');
  const png = await canvas.screenshot({ type: 'png' });
  await writeFile(join(shotsDir, name), png);
  return png;
}

async function linesSince(count, pattern) {
  return (await pageLog(page)).slice(count).filter((entry) => pattern.test(entry.line));
}

test('draws a first frame that fills the phone screen and is not blank', async () => {
  const log = await pageLog(page);
  const lines = log.map((entry) => entry.line);
  const scale = phone.deviceScaleFactor;
  assert.ok(
    lines.includes(
      `renderer: opengles2 ${phone.width * scale}x${phone.height * scale} for a ${phone.width}x${phone.height} window`,
    ),
    lines.join('\n'),
  );
  assert.deepEqual(
    lines.filter((line) => /failed|cannot|no renderer/.test(line)),
    [],
  );
  assert.ok(lines.some((line) => /^png: wrote [1-9]\d* bytes$/.test(line)), 'PNG writing works');

  await nextFrames(page);
  const png = await screenshot('smoke-first-frame.png');
  const stats = colourStats(png);
  assert.equal(stats.width, phone.width * scale);
  assert.ok(!isBlank(png), JSON.stringify(stats));
});

const touches = (entries) => entries.map((entry) => entry.line.match(touchLine));

test('a tap on each half is one touch start at its position, with no doubled mouse press', async () => {
  const seen = (await pageLog(page)).length;
  const taps = [
    [633, 195, 'right'],
    [211, 195, 'left'],
    [843, 2, 'right'],
    [0, 389, 'left'],
  ];
  for (const [x, y] of taps) await page.touchscreen.tap(x, y);
  await waitForLines(page, touchLine, taps.length, { after: seen });
  await nextFrames(page);

  const logged = touches(await linesSince(seen, touchLine));
  assert.equal(logged.length, taps.length);
  logged.forEach((match, i) => {
    const [x, y, side] = taps[i];
    assert.ok(Math.abs(Number(match[1]) - x) <= 1, `x of tap ${i}: ${match[0]}`);
    assert.ok(Math.abs(Number(match[2]) - y) <= 1, `y of tap ${i}: ${match[0]}`);
    assert.equal(match[3], side, `side of tap ${i}`);
  });
  assert.deepEqual(await linesSince(seen, /^mouse down/), []);
  assert.ok(!isBlank(await screenshot('smoke-after-taps.png')));
});

test('fingers landing together are each a touch start', async () => {
  const seen = (await pageLog(page)).length;
  await touchAll(page, [
    [150, 100],
    [700, 300],
  ]);
  await waitForLines(page, touchLine, 2, { after: seen });
  await nextFrames(page);
  const sides = touches(await linesSince(seen, touchLine)).map((match) => match[3]);
  assert.deepEqual(sides, ['left', 'right']);
});

test('sound starts once a touch has happened', async () => {
  const entry = await waitForLine(page, /^audio: context /);
  assert.equal(entry.line, 'audio: context running');
  assert.ok((await pageLog(page)).some((e) => /^audio: open \d+ Hz/.test(e.line)));
});
