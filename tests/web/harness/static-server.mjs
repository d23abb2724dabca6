// Serves one folder on 127.0.0.1 for a browser on this machine: a build of the web target.
// A file with a .br or .gz copy beside it goes out compressed to a browser that takes that;
// names carrying a content hash are cached for a year, everything else is asked again.
import { createServer } from 'node:http';
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import { basename, extname, join, resolve, sep } from 'node:path';

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', // needed for streaming compilation
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.css': 'text/css; charset=utf-8',
};

// The file a request names, or null when it would leave `root`.
export function fileFor(root, urlPath) {
  let path;
  try {
    path = decodeURIComponent(new URL(urlPath, 'http://localhost').pathname);
  } catch {
    return null;
  }
  if (path.includes('\0')) return null;
  const file = resolve(join(root, path));
  if (file !== root && !file.startsWith(root + sep)) return null;
  return path.endsWith('/') ? join(file, 'index.html') : file;
}

// How long a browser may keep a file: a year for one named after its content (a new build
// has new names), no time at all for the rest (the page, the worker, the manifest).
export function cacheControlFor(file) {
  return /\.[0-9a-f]{12}\.[a-z]+$/.test(basename(file)) ? 'public, max-age=31536000, immutable' : 'no-cache';
}

// The encodings a request's Accept-Encoding allows, best first.
function acceptedEncodings(header = '') {
  const allowed = new Set();
  for (const part of header.split(',')) {
    const [name, ...params] = part.trim().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && (!q || Number(q.slice(2)) > 0)) allowed.add(name.toLowerCase());
  }
  return [['br', '.br'], ['gzip', '.gz']].filter(([name]) => allowed.has(name));
}

async function fileInfo(file) {
  try {
    const info = await stat(file);
    return info.isFile() ? info : null;
  } catch {
    return null;
  }
}

// Starts serving `dir`; port 0 takes a free one. Resolves to { url, close }.
export async function serveFolder(dir, { port = 0, host = '127.0.0.1' } = {}) {
  const root = resolve(dir);
  const server = createServer(async (request, response) => {
    const file = fileFor(root, request.url);
    if (!file || (request.method !== 'GET' && request.method !== 'HEAD')) {
      response.writeHead(file ? 405 : 400).end();
      return;
    }
    const info = await fileInfo(file);
    if (!info) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    let sent = file;
    let size = info.size;
    const headers = {
      'Content-Type': contentTypes[extname(file)] ?? 'application/octet-stream',
      'Cache-Control': cacheControlFor(file),
      Vary: 'Accept-Encoding',
    };
    for (const [encoding, suffix] of acceptedEncodings(request.headers['accept-encoding'])) {
      const copy = await fileInfo(file + suffix);
      if (!copy) continue;
      sent = file + suffix;
      size = copy.size;
      headers['Content-Encoding'] = encoding;
      break;
    }
    headers['Content-Length'] = size;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') response.end();
    else createReadStream(sent).pipe(response);
  });
  await new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, host, done);
  });
  const { port: bound } = server.address();
  return {
    url: `http://${host}:${bound}/`,
    close: () => new Promise((done) => server.close(done)),
  };
}
