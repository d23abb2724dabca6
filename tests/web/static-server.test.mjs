import assert from 'node:assert/strict';
import { mkdtemp, mkdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { get } from 'node:http';
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';
import { cacheControlFor, fileFor, serveFolder } from './harness/static-server.mjs';

test('requests map to files inside the served folder only', () => {
  const root = '/srv/web';
  const cases = [
    ['/', '/srv/web/index.html'],
    ['/index.js?v=2', '/srv/web/index.js'],
    ['/tests/web/smoke/', '/srv/web/tests/web/smoke/index.html'],
    ['/a%20b.data', '/srv/web/a b.data'],
    ['/../etc/passwd', '/srv/web/etc/passwd'], // the URL parser drops the '..'
    ['/%2e%2e/etc/passwd', '/srv/web/etc/passwd'],
    ['/..%2fetc%2fpasswd', null],
    ['/x/..%2f..%2f..%2fetc/passwd', null],
    ['/..%2fweb-other/secret', null], // a sibling whose name starts like the root's
    ['/bad%zzescape', null],
    ['/nul%00byte', null],
  ];
  for (const [url, file] of cases) assert.equal(fileFor(root, url), file, url);
});

let dir;
let server;

before(async () => {
  dir = await mkdtemp(join(tmpdir(), 'sidestrike-serve-'));
  await mkdir(join(dir, 'sub'));
  await writeFile(join(dir, 'index.html'), '<!doctype html>');
  await writeFile(join(dir, 'sub', 'game.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d]));
  server = await serveFolder(dir);
});

after(async () => {
  await server?.close();
  await rm(dir, { recursive: true, force: true });
});

test('serves on a free loopback port, wasm with the type streaming compilation needs', async () => {
  assert.match(server.url, /^http:\/\/127\.0\.0\.1:\d+\/$/);
  const page = await fetch(server.url);
  assert.equal(page.status, 200);
  assert.match(page.headers.get('content-type'), /^text\/html/);
  const wasm = await fetch(new URL('sub/game.wasm', server.url));
  assert.equal(wasm.headers.get('content-type'), 'application/wasm');
  assert.deepEqual([...new Uint8Array(await wasm.arrayBuffer())], [0, 0x61, 0x73, 0x6d]);
  assert.equal((await fetch(new URL('missing.js', server.url))).status, 404);
  assert.equal((await fetch(new URL('sub', server.url))).status, 404); // a folder, not a file
  assert.equal((await fetch(server.url, { method: 'POST' })).status, 405);
});

// A request as a browser sends it, without Node's fetch undoing the compression.
function rawGet(url, acceptEncoding) {
  return new Promise((done, fail) => {
    get(url, { headers: acceptEncoding ? { 'Accept-Encoding': acceptEncoding } : {} }, (response) => {
      const chunks = [];
      response.on('data', (c) => chunks.push(c));
      response.on('end', () => done({ headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', fail);
  });
}

test('a compressed copy goes to a browser that takes it, the best it takes first', async () => {
  const plain = Buffer.from('plain wasm bytes');
  await writeFile(join(dir, 'game.0123456789ab.wasm'), plain);
  await writeFile(join(dir, 'game.0123456789ab.wasm.gz'), gzipSync(plain));
  await writeFile(join(dir, 'game.0123456789ab.wasm.br'), brotliCompressSync(plain));
  const url = new URL('game.0123456789ab.wasm', server.url);
  const cases = [
    ['gzip, deflate, br', 'br', brotliDecompressSync],
    ['gzip, deflate', 'gzip', gunzipSync],
    ['br;q=0, gzip', 'gzip', gunzipSync],
    ['', undefined, (b) => b],
  ];
  for (const [accept, encoding, decode] of cases) {
    const { headers, body } = await rawGet(url, accept);
    assert.equal(headers['content-encoding'], encoding, accept);
    assert.equal(headers['content-type'], 'application/wasm', accept);
    assert.equal(Number(headers['content-length']), body.length, accept);
    assert.deepEqual(decode(body), plain, accept);
    assert.equal(headers.vary, 'Accept-Encoding');
  }
});

test('files named after their content are kept a year, the page and the rest are asked again', () => {
  assert.equal(cacheControlFor('/srv/web/game.0123456789ab.wasm'), 'public, max-age=31536000, immutable');
  assert.equal(cacheControlFor('/srv/web/game.0123456789ab.data'), 'public, max-age=31536000, immutable');
  for (const file of ['/srv/web/index.html', '/srv/web/sw.js', '/srv/web/manifest.webmanifest', '/srv/web/game.wasm']) {
    assert.equal(cacheControlFor(file), 'no-cache', file);
  }
});
