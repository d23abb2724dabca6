// make web-serve: serves a build folder on 127.0.0.1 until stopped.
//   node tests/web/harness/serve.mjs DIR [PORT]
import { serveFolder } from './static-server.mjs';

const [dir = 'build/web', port = process.env.PORT ?? '8080'] = process.argv.slice(2);
const { url } = await serveFolder(dir, { port: Number(port) });
console.log(`serving ${dir} at ${url} (Ctrl+C stops)`);
