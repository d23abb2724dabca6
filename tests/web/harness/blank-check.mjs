// Tells a drawn screenshot from a blank one: a canvas that failed to draw is one colour,
// or one colour with a few stray pixels at its edges.
import { PNG } from 'pngjs';

// How the pixels of a PNG spread over colours.
export function colourStats(pngBytes) {
  const { width, height, data } = PNG.sync.read(pngBytes);
  const counts = new Map();
  for (let i = 0; i < data.length; i += 4) {
    const rgba = data.readUInt32BE(i);
    counts.set(rgba, (counts.get(rgba) ?? 0) + 1);
  }
  const pixels = width * height;
  let dominant = 0;
  for (const n of counts.values()) dominant = Math.max(dominant, n);
  return { width, height, colours: counts.size, dominantShare: pixels ? dominant / pixels : 1 };
}

// Blank when one colour covers all but `tolerance` of the picture.
export function isBlank(pngBytes, { tolerance = 0.01 } = {}) {
  return colourStats(pngBytes).dominantShare >= 1 - tolerance;
}
