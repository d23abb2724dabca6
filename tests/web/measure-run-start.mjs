// Measures what a player feels as a run starts and as the game first loads, in headless
// Chromium emulating the test phone:
//  - the frames of a run's start (the street opened, the run starting by itself 3 s later
//    and the camera widening), at 1 and at 3 device pixels per page pixel: how many took
//    over 33 and over 50 ms, and the slowest;
//  - the longest the sound went unfed meanwhile: the sound asks the page for its next
//    buffer while it plays one and holds another, so a wait between two asks longer than
//    two buffers is silence heard;
//  - the floor at 3 device pixels: frame intervals of a canvas that only clears WebGL
//    (Chromium's software WebGL on a machine without a GPU);
//  - the first frame on a throttled phone: 10 Mbit/s, 40 ms latency, the processor 4x
//    slower, a fresh cache.
//   node tests/web/measure-run-start.mjs [DIR] [--runs N]
import { parseArgs } from 'node:util';
import { launchPhoneBrowser, phone, waitForLine } from './harness/phone-browser.mjs';
import { serveFolder } from './harness/static-server.mjs';

const { values, positionals } = parseArgs({
  allowPositionals: true,
  options: { runs: { type: 'string', default: '2' } },
});
const dir = positionals[0] ?? 'build/web';
const runs = Number(values.runs);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Watches every animation frame and every buffer the sound asks for, from the page's start.
function watchFrames() {
  window.measured = { frames: [], sound: [] };
  const step = (t) => {
    window.measured.frames.push(t);
    requestAnimationFrame(step);
  };
  requestAnimationFrame(step);
  const create = AudioContext.prototype.createScriptProcessor;
  AudioContext.prototype.createScriptProcessor = function (...args) {
    const node = create.apply(this, args);
    node.addEventListener('audioprocess', (e) => {
      window.measured.sound.push({
        ms: performance.now(),
        length: (e.outputBuffer.length / e.outputBuffer.sampleRate) * 1000,
      });
    });
    return node;
  };
}

function summarise(frames, fromMs, toMs) {
  const intervals = [];
  for (let i = 1; i < frames.length; i++) {
    if (frames[i] >= fromMs && frames[i] <= toMs) intervals.push(frames[i] - frames[i - 1]);
  }
  return {
    frames: intervals.length,
    over33: intervals.filter((x) => x > 33.4).length,
    over50: intervals.filter((x) => x > 50).length,
    slowest: Math.max(0, ...intervals),
    worst: [...intervals].sort((a, b) => b - a).slice(0, 6).map((x) => Math.round(x)),
  };
}

async function runStart(chromium, server, scale) {
  const page = await chromium.newPhonePage({ scale });
  await page.evaluateOnNewDocument(watchFrames);
  await page.goto(`${server.url}?scene=2&seed=7`, { waitUntil: 'load' });
  const first = (await waitForLine(page, /^frame: first$/, { timeout: 60000 })).ms;
  // A touch's end lets the sound start; one at the top middle presses nothing.
  await page.touchscreen.tap(phone.width / 2, 8);
  // The run starts 3 s after the street's first frame; the camera has widened 2 s later.
  const fromMs = first + 2500;
  const toMs = first + 7000;
  while ((await page.evaluate(() => performance.now())) < toMs + 200) await sleep(200);
  const { frames, sound } = await page.evaluate(() => window.measured);
  await page.close();
  let longestGap = 0;
  let buffers = 0;
  for (let i = 1; i < sound.length; i++) {
    if (sound[i].ms < fromMs || sound[i].ms > toMs) continue;
    buffers += 1;
    longestGap = Math.max(longestGap, sound[i].ms - sound[i - 1].ms - 2 * sound[i].length);
  }
  return { ...summarise(frames, fromMs, toMs), soundBuffers: buffers, longestGap };
}

async function emptyFloor(chromium, scale) {
  const page = await chromium.newPhonePage({ scale });
  await page.setContent('<canvas id="c" style="position:fixed;inset:0;width:100vw;height:100vh"></canvas>');
  const frames = await page.evaluate(
    (s) =>
      new Promise((done) => {
        const canvas = document.getElementById('c');
        canvas.width = innerWidth * s;
        canvas.height = innerHeight * s;
        const gl = canvas.getContext('webgl');
        const times = [];
        const step = (t) => {
          gl.clearColor(Math.random(), 0, 0, 1);
          gl.clear(gl.COLOR_BUFFER_BIT);
          times.push(t);
          if (times.length > 240) done(times);
          else requestAnimationFrame(step);
        };
        requestAnimationFrame(step);
      }),
    scale,
  );
  await page.close();
  return summarise(frames, frames[10], Infinity);
}

async function throttledFirstFrame(chromium, server) {
  const page = await chromium.newPhonePage();
  const session = await page.createCDPSession();
  await session.send('Network.enable');
  await session.send('Network.setCacheDisabled', { cacheDisabled: true });
  await session.send('Network.emulateNetworkConditions', {
    offline: false,
    latency: 40,
    downloadThroughput: (10e6 / 8),
    uploadThroughput: (10e6 / 8),
  });
  await session.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await page.goto(server.url, { waitUntil: 'load', timeout: 120000 });
  const first = (await waitForLine(page, /^frame: first$/, { timeout: 120000 })).ms;
  await page.close();
  return first;
}

const fmt = (r) =>
  `${r.frames} frames, over 33 ms: ${r.over33}, over 50 ms: ${r.over50}, slowest ${r.slowest.toFixed(1)} ms, worst [${r.worst.join(' ')}]`;

const server = await serveFolder(dir);
const chromium = await launchPhoneBrowser();
try {
  console.log(`build ${dir}`);
  for (const scale of [1, 3]) {
    for (let i = 0; i < runs; i++) {
      const r = await runStart(chromium, server, scale);
      console.log(`run start at dpr ${scale}: ${fmt(r)}; sound buffers ${r.soundBuffers}, longest gap ${r.longestGap.toFixed(1)} ms`);
    }
  }
  console.log(`empty WebGL canvas at dpr 3: ${fmt(await emptyFloor(chromium, 3))}`);
  for (let i = 0; i < runs; i++) {
    console.log(`first frame on the throttled phone: ${(await throttledFirstFrame(chromium, server)).toFixed(0)} ms after navigation`);
  }
} finally {
  await chromium.close();
  await server.close();
}
