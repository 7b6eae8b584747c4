#!/usr/bin/env node
// Prints how large every item of every room is drawn, in reference pixels at 1920x1080: the box of
// its visible pixels where it starts and where it ends, smallest first. Needs a build for its SVG
// rasteriser and the extracted emoji:
//   node tools/scenes/item-sizes.mjs [build] [--room N] [--under PX]
import { readFileSync, existsSync, mkdtempSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { inflateSync } from 'node:zlib';
import { dirname, join, resolve } from 'node:path';
import { tmpdir } from 'node:os';
import { fileURLToPath } from 'node:url';
import { roomNumbers } from './rooms.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const args = process.argv.slice(2);
const flag = (name) => {
  const i = args.indexOf(name);
  return i < 0 ? null : Number(args.splice(i, 2)[1]);
};
const onlyRoom = flag('--room');
const under = flag('--under') ?? Infinity;
const build = resolve(args[0] ?? join(root, 'build'));
const work = mkdtempSync(join(tmpdir(), 'item-sizes-'));

// The box of pixels with any alpha in an 8-bit RGBA PNG, in its own pixels.
function alphaBox(file) {
  const png = readFileSync(file);
  let at = 8, w = 0, h = 0;
  const data = [];
  while (at < png.length) {
    const len = png.readUInt32BE(at), type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + len);
    if (type === 'IHDR') {
      w = body.readUInt32BE(0), h = body.readUInt32BE(4);
      if (body[8] !== 8 || body[9] !== 6 || body[12] !== 0) throw new Error(file + ': not 8-bit RGBA');
    }
    if (type === 'IDAT') data.push(body);
    at += 12 + len;
  }
  const raw = inflateSync(Buffer.concat(data)), stride = w * 4;
  const px = Buffer.alloc(stride * h);
  for (let y = 0; y < h; y++) {
    const f = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const a = i >= 4 ? px[y * stride + i - 4] : 0, b = y ? px[(y - 1) * stride + i] : 0;
      const c = i >= 4 && y ? px[(y - 1) * stride + i - 4] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const pred = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][f];
      px[y * stride + i] = (line[i] + pred) & 255;
    }
  }
  let x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (let y = 0; y < h; y++)
    for (let x = 0; x < w; x++)
      if (px[y * stride + x * 4 + 3] > 16) {
        x0 = Math.min(x0, x), x1 = Math.max(x1, x), y0 = Math.min(y0, y), y1 = Math.max(y1, y);
      }
  return x1 < 0 ? [0, 0] : [x1 - x0 + 1, y1 - y0 + 1];
}

const boxes = new Map();
function pictureBox(sprite) {
  if (!boxes.has(sprite)) {
    const svg = [join(root, 'assets', sprite + '.svg'), join(build, 'generated', sprite + '.svg')].find(existsSync);
    if (!svg) throw new Error('no picture ' + sprite);
    const png = join(work, boxes.size + '.png');
    execFileSync(join(build, 'chores_svg2png'), [svg, png]);
    boxes.set(sprite, alphaBox(png));
  }
  return boxes.get(sprite);
}

// A sprite is drawn at 100 of its pixels per unit; the room's canvas has one unit per reference px.
const drawn = (sprite, scale) => pictureBox(sprite).map((n, i) => Math.round((n / 100) * scale[i]));
const show = ([w, h]) => `${w}x${h}`.padEnd(9);
const changed = (name) => name.replaceAll('_A', '_B');

const rows = [];
for (const room of roomNumbers(root)) {
  if (onlyRoom && room !== onlyRoom) continue;
  const layout = JSON.parse(readFileSync(join(root, `assets/Art/Rooms/Room${room}.layout.json`), 'utf8'));
  const table = JSON.parse(readFileSync(join(root, `game/state/rooms/room${room}.json`), 'utf8'));
  for (const row of table) {
    if (row.ACTION === 'clean') continue;
    const name = row.key.split('*')[0], scale = row.SCALE ?? [45, 45], f = row.END_SCALE_FACTOR ?? 1;
    const start = drawn(layout.items[name].sprite, scale);
    let end = null;
    if (row.ACTION === 'move') end = drawn(layout.items[name].sprite, [scale[0] * f, scale[1] * f]);
    if (row.ACTION === 'moveAndChangeSprite') end = drawn(layout.items[changed(name)].sprite, [scale[0] * f, scale[1] * f]);
    const size = Math.round(Math.sqrt(start[0] * start[1]));
    if (size < under) rows.push({ room, name, scale, f, start, end, size });
  }
}
rows.sort((a, b) => a.size - b.size);
console.log('room item              SCALE  end  start     end       size');
for (const r of rows)
  console.log(`${r.room}    ${r.name.padEnd(18)} ${String(r.scale[0]).padStart(3)}  ${r.f.toFixed(2)} ${show(r.start)} ${r.end ? show(r.end) : '-'.padEnd(9)} ${r.size}`);
