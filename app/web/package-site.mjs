// Turns what the linker made (game.html, game.js, game.wasm, game.data) into the site the
// browser loads: the program and data under names carrying their content's hash (cached
// for a year), the page that names them (never cached for long), the service worker that
// keeps this build for playing offline, the web app manifest with icons drawn from the
// game's own art, and a .gz and a .br beside every file worth compressing.
//   node app/web/package-site.mjs --from LINK_DIR --to SITE_DIR --art SVG [--chromium PATH]
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdtemp, readdir, readFile, rm, stat, unlink, writeFile, copyFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const here = dirname(fileURLToPath(import.meta.url));
const { values } = parseArgs({
  options: {
    from: { type: 'string' },
    to: { type: 'string' },
    art: { type: 'string' },
    wordmark: { type: 'string' },
    chromium: { type: 'string', default: process.env.SIDESTRIKE_CHROMIUM ?? '' },
  },
});
for (const required of ['from', 'to', 'art', 'wordmark']) {
  if (!values[required]) throw new Error(`package-site: --${required} is required`);
}
const { from, to } = values;

const hashOf = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 12);

// The program and its data, renamed after their content.
const files = {};
const sizes = {};
const hashes = [];
for (const name of ['game.js', 'game.wasm', 'game.data']) {
  const bytes = await readFile(join(from, name));
  const hash = hashOf(bytes);
  const hashed = name.replace(/\.(\w+)$/, `.${hash}.$1`);
  files[name] = hashed;
  sizes[name] = bytes.length;
  hashes.push(hash);
  await writeFile(join(to, hashed), bytes);
}
const version = hashOf(hashes.join(' '));

// The page: the build's names and sizes for its loader, its script tag, the wordmark.
let page = await readFile(join(from, 'game.html'), 'utf8');
const wordmark = (await readFile(values.wordmark, 'utf8')).replace(/<\?xml[^>]*>/, '');
page = page
  .replace('/*SIDESTRIKE_BUILD*/{ files: {}, sizes: {} }', JSON.stringify({ version, files, sizes }))
  .replace('<!--SIDESTRIKE_WORDMARK-->', wordmark)
  .replace(/src="game\.js"/, `src="${files['game.js']}"`);
if (!page.includes(files['game.js']) || !page.includes(version)) {
  throw new Error('package-site: the page shell has lost its placeholders');
}
await writeFile(join(to, 'index.html'), page);

// Icons: the game's fighter on its glow, drawn by Chromium, again only when the art or
// the picture's page changed.
const chromium = () => {
  if (values.chromium) return values.chromium;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('package-site: Chromium draws the icons; install it or set SIDESTRIKE_CHROMIUM');
};
const newer = async (file, than) => {
  try {
    const made = (await stat(file)).mtimeMs;
    for (const source of than) if ((await stat(source)).mtimeMs > made) return false;
    return true;
  } catch {
    return false;
  }
};
const iconPage = join(here, 'icon.html');
const icons = [['icon-192.png', 192], ['icon-512.png', 512], ['apple-touch-icon.png', 180]];
const work = await mkdtemp(join(tmpdir(), 'sidestrike-icons-'));
try {
  const html = join(work, 'icon.html');
  await writeFile(html, (await readFile(iconPage, 'utf8')).replace('ART', pathToFileURL(values.art).href));
  for (const [name, px] of icons) {
    const out = join(to, name);
    if (await newer(out, [values.art, iconPage])) continue;
    const args = ['--headless', '--disable-gpu', '--hide-scrollbars', '--no-first-run',
      '--force-device-scale-factor=1', `--user-data-dir=${join(work, 'profile')}`,
      `--window-size=${px},${px}`, `--screenshot=${out}`, pathToFileURL(html).href];
    if (process.getuid?.() === 0) args.unshift('--no-sandbox');
    execFileSync(chromium(), args, { stdio: 'ignore', timeout: 60000 });
  }
} finally {
  await rm(work, { recursive: true, force: true });
}
await copyFile(join(here, 'manifest.webmanifest'), join(to, 'manifest.webmanifest'));

// The worker, with this build's name and everything a reload without a network needs.
const kept = ['./', files['game.js'], files['game.wasm'], files['game.data'], 'manifest.webmanifest',
  ...icons.map(([name]) => name)];
const worker = (await readFile(join(here, 'sw.js'), 'utf8'))
  .replace('SIDESTRIKE_VERSION', version)
  .replace('SIDESTRIKE_FILES', JSON.stringify(kept));
await writeFile(join(to, 'sw.js'), worker);

// Files of earlier builds go, with their compressed copies.
const current = new Set(Object.values(files));
for (const name of await readdir(to)) {
  const m = /^(game\.[0-9a-f]{12}\.(?:js|wasm|data))(?:\.gz|\.br)?$/.exec(name);
  if (m && !current.has(m[1])) await unlink(join(to, name));
}

// Compressed once here, so the server only picks the copy the browser accepts.
for (const name of ['index.html', 'sw.js', 'manifest.webmanifest', ...current]) {
  const bytes = await readFile(join(to, name));
  await writeFile(join(to, `${name}.gz`), gzipSync(bytes, { level: 9 }));
  await writeFile(join(to, `${name}.br`), brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }));
}
console.log(`package-site: build ${version} in ${to}`);
