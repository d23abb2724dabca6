import assert from 'node:assert/strict';
import { mkdtemp, mkdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { fileFor, serveFolder } from './harness/static-server.mjs';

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
