// The web toolchain's own check (tests/web/toolchain), run under Node: no browser needed.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { dirname, join, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const program = join(repo, 'build/web/tests/web/toolchain/toolchain-check.js');

test('C++20 coroutines suspend and resume, and numbers read as the standard says', async () => {
  const { stdout } = await promisify(execFile)(process.execPath, [program]);
  assert.equal(stdout, 'coroutine: a|b|c|\nfrom_chars: as the standard says\n');
});
