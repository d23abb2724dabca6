import assert from 'node:assert/strict';
import { test } from 'node:test';
import { PNG } from 'pngjs';
import { isBlank } from './harness/blank-check.mjs';

// A 100x50 picture of one colour, with `paint(x, y)` giving other pixels their colour.
function picture(paint = () => null) {
  const png = new PNG({ width: 100, height: 50 });
  for (let y = 0; y < png.height; y++) {
    for (let x = 0; x < png.width; x++) {
      const [r, g, b] = paint(x, y) ?? [0, 0, 0];
      png.data.set([r, g, b, 255], (y * png.width + x) * 4);
    }
  }
  return PNG.sync.write(png);
}

test('a screenshot is blank only when one colour covers nearly all of it', () => {
  const cases = [
    { name: 'all black', paint: () => null, blank: true },
    { name: 'all white', paint: () => [255, 255, 255], blank: true },
    { name: 'a stray edge pixel', paint: (x, y) => (x === 0 && y === 0 ? [9, 9, 9] : null), blank: true },
    { name: 'a rectangle in one half', paint: (x, y) => (x < 50 && y > 10 && y < 40 ? [200, 60, 50] : null), blank: false },
    { name: 'a thin line of text height', paint: (x, y) => (y >= 20 && y < 22 ? [255, 255, 255] : null), blank: false },
  ];
  for (const { name, paint, blank } of cases) {
    assert.equal(isBlank(picture(paint)), blank, name);
  }
});
