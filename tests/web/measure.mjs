// Measures a web build in headless Chromium emulating the phone: time from navigation to
// the first frame and the work of the first 60 frames, of the first visit (nothing stored
// yet), of the later ones (which make no tile or sound the first one made) and of one more
// with the stored tiles and sounds deleted; the time the program spends in each animation
// frame and the longest a frame spent writing back what it made; the browser's frame
// interval; and the size of the download.
//   node tests/web/measure.mjs [DIR] [--query Q] [--size WxH] [--scale S] [--first-frame REGEX]
//                              [--loads N] [--frames N]
// DIR defaults to build/web (the game); Q is the page address's query (the game's options,
// e.g. "autoplay" to time the street); WxH and S the phone's screen in page pixels and its
// device pixels per page pixel (default the test phone's, 844x390 at 3); REGEX is the log
// line of the first frame.
import { readdir, readFile, stat } from 'node:fs/promises';
import { extname, join } from 'node:path';
import { parseArgs } from 'node:util';
import { gzipSync } from 'node:zlib';
import { launchPhoneBrowser, nextFrames, phone, waitForLine } from './harness/phone-browser.mjs';
import { serveFolder } from './harness/static-server.mjs';

const { values, positionals } = parseArgs({
  allowPositionals: true,
  options: {
    query: { type: 'string', default: '' },
    size: { type: 'string', default: `${phone.width}x${phone.height}` },
    scale: { type: 'string', default: String(phone.deviceScaleFactor) },
    'first-frame': { type: 'string', default: '^frame: first$' },
    loads: { type: 'string', default: '5' },
    frames: { type: 'string', default: '300' },
  },
});
const dir = positionals[0] ?? 'build/web';
const query = values.query ? `?${values.query.replace(/^\?/, '')}` : '';
const firstFrame = new RegExp(values['first-frame']);
const [width, height] = values.size.split('x').map(Number);
const screen = {
  width,
  height,
  deviceScaleFactor: Number(values.scale),
  isMobile: true,
  hasTouch: true,
  isLandscape: width > height,
};

const quantile = (list, q) => {
  const sorted = [...list].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};
const ms = (x) => `${x.toFixed(2)} ms`;

async function downloadSizes() {
  const rows = [];
  for (const name of await readdir(dir)) {
    if (!['.html', '.js', '.wasm', '.data'].includes(extname(name))) continue;
    const file = join(dir, name);
    if (!(await stat(file)).isFile()) continue;
    const bytes = await readFile(file);
    rows.push({ name, bytes: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length });
  }
  return rows;
}

const server = await serveFolder(dir);
const chromium = await launchPhoneBrowser();
try {
  const starts = [];
  const kept = [];
  const openings = [];  // each visit's work in its first frames: { total, slowest }
  const openingFrames = 60;
  let frames = [];
  let intervals = [];
  const loads = Number(values.loads);
  for (let i = 0; i <= loads; i++) {
    const page = await chromium.newPhonePage();
    await page.setViewport(screen);
    if (i === loads) {
      // The last visit: the program and data as cached, the tiles and sounds made anew.
      await page.goto(new URL('manifest.webmanifest', server.url).href);
      await page.evaluate(() => new Promise((done) => { indexedDB.deleteDatabase('sidestrike-cache').onsuccess = done; }));
    }
    await page.goto(server.url + query, { waitUntil: 'load' });
    starts.push((await waitForLine(page, firstFrame)).ms);
    if (i === 0) {
      await nextFrames(page, Number(values.frames));
      frames = await page.evaluate((n) => window.sidestrikeFrameMs.slice(-n), Number(values.frames));
      intervals = await page.evaluate(
        (n) =>
          new Promise((done) => {
            const times = [];
            const step = (t) => {
              times.push(t);
              if (times.length > n) done(times.slice(1).map((x, j) => x - times[j]));
              else requestAnimationFrame(step);
            };
            requestAnimationFrame(step);
          }),
        120,
      );
    } else {
      await nextFrames(page, openingFrames);
    }
    const opening = await page.evaluate((n) => window.sidestrikeFrameMs.slice(0, n), openingFrames);
    openings.push({ total: opening.reduce((a, b) => a + b, 0), slowest: Math.max(...opening) });
    // Everything made is written back before the next visit.
    await page.waitForFunction(() => window.sidestrike.cache()?.settled !== false, { timeout: 60000, polling: 100 });
    kept.push(await page.evaluate(() => window.sidestrike.cache()));
    await page.close();
  }
  console.log(`screen ${width}x${height} at ${screen.deviceScaleFactor}, query "${query}"`);
  const made = (i) => `${kept[i]?.written?.tiles ?? 0} tiles and ${kept[i]?.written?.sounds ?? 0} sounds made, ` +
    `the first ${openingFrames} frames' work ${ms(openings[i].total)}, slowest ${ms(openings[i].slowest)}`;
  console.log(`first frame after navigation, first visit: ${ms(starts[0])} (${made(0)}; ` +
    `writing them back took at most ${ms(kept[0]?.slowestStepMs ?? 0)} of a frame)`);
  const later = starts.slice(1, loads);
  if (later.length) {
    console.log(`first frame after navigation, ${later.length} later visits: median ${ms(quantile(later, 0.5))}, ` +
      `slowest ${ms(Math.max(...later))} (${later.map((_, i) => made(i + 1)).join('; ')})`);
  }
  console.log(`first frame after navigation, the stored tiles and sounds deleted: ${ms(starts[loads])} (${made(loads)})`);
  console.log(`work per frame, ${frames.length} frames: median ${ms(quantile(frames, 0.5))}, ` +
    `95th percentile ${ms(quantile(frames, 0.95))}, slowest ${ms(Math.max(...frames))}`);
  console.log(`browser frame interval: median ${ms(quantile(intervals, 0.5))}`);
  let total = 0;
  let totalGzip = 0;
  for (const { name, bytes, gzip } of await downloadSizes()) {
    total += bytes;
    totalGzip += gzip;
    console.log(`download ${name}: ${(bytes / 1024).toFixed(0)} KiB (${(gzip / 1024).toFixed(0)} KiB gzipped)`);
  }
  console.log(`download total: ${(total / 1024).toFixed(0)} KiB (${(totalGzip / 1024).toFixed(0)} KiB gzipped)`);
} finally {
  await chromium.close();
  await server.close();
}
