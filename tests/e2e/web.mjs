// Plays the browser build in the system's Chromium, headless: Home shows, the bot finishes room 1,
// the settings survive a reload, a finger's drag places an item, the page plays offline, and it
// asks for nothing but its own files.
// usage: node tests/e2e/web.mjs SITE_DIR [SCREENSHOT.png]
import fs from 'node:fs';
import zlib from 'node:zlib';
import { launch, serve } from './web-site.mjs';

const site = process.argv[2] ?? 'build-web';
const screenshotFile = process.argv[3];
const width = 1280, height = 720;  // the room's picture maps 1920x1080 onto it at 2/3
const { server, base } = await serve(site);

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

const browser = await launch();
const context = await browser.newContext({ viewport: { width, height }, hasTouch: true });
const page = await context.newPage();
const consoleLines = [];
const elsewhere = [];
page.on('console', (m) => consoleLines.push(m.text()));
page.on('pageerror', (e) => failures.push(`page error: ${e.message}`));
context.on('request', (r) => {
  if (!r.url().startsWith(base) && !/^(data|blob):/.test(r.url())) elsewhere.push(r.url());
});

async function showsScene(name, timeout = 60000) {
  try {
    await page.waitForFunction((n) => document.body.dataset.scene === n, name, { timeout });
    return true;
  } catch {
    return false;
  }
}

function waitForLine(pattern, timeout) {
  const deadline = Date.now() + timeout;
  return new Promise((resolve) => {
    const poll = () => {
      const line = consoleLines.find((l) => pattern.test(l));
      if (line || Date.now() > deadline) resolve(line);
      else setTimeout(poll, 100);
    };
    poll();
  });
}

// Reads Chromium's screenshots (8-bit RGB or RGBA, not interlaced) into RGBA pixels.
function decodePng(buffer) {
  const w = buffer.readUInt32BE(16), h = buffer.readUInt32BE(20), channels = buffer[25] === 6 ? 4 : 3;
  const chunks = [];
  for (let at = 8; at < buffer.length;) {
    const length = buffer.readUInt32BE(at), type = buffer.toString('ascii', at + 4, at + 8);
    if (type === 'IDAT') chunks.push(buffer.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(chunks));
  const stride = w * channels, pixels = Buffer.alloc(w * h * 4), line = Buffer.alloc(stride);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < h; ++y) {
    const filter = raw[y * (stride + 1)], row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = previous[i], c = i >= channels ? previous[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      line[i] = (row[i] + predictor) & 0xff;
    }
    for (let x = 0; x < w; ++x)
      for (let k = 0; k < 4; ++k) pixels[(y * w + x) * 4 + k] = k < channels ? line[x * channels + k] : 255;
    previous = Buffer.from(line);
  }
  return { w, pixels };
}

// How much a square around (cx, cy) changed between two pictures, 0 to 255 per channel.
function change(before, after, cx, cy, half = 24) {
  let sum = 0, n = 0;
  for (let y = cy - half; y < cy + half; ++y)
    for (let x = cx - half; x < cx + half; ++x)
      for (let k = 0; k < 3; ++k, ++n) {
        const i = (y * before.w + x) * 4 + k;
        sum += Math.abs(before.pixels[i] - after.pixels[i]);
      }
  return sum / n;
}

// Where room 1's palm tree starts and belongs, from the room's table and layout, on this page.
const layout = JSON.parse(fs.readFileSync('assets/Art/Rooms/Room1.layout.json', 'utf8'));
const palm = JSON.parse(fs.readFileSync('game/state/rooms/room1.json', 'utf8')).find((row) => row.key === 'PalmTree');
const onPage = (x, y) => ({ x: Math.round(x * width / layout.size[0]),
  y: Math.round((y + layout.screenOffset[1]) * height / layout.size[1]) });
const anchor = (name) => onPage(layout.anchors[name].x, layout.anchors[name].y);

try {
  const started = Date.now();
  await page.goto(`${base}index.html`);
  check(await showsScene('Home'), `Home shows (after ${((Date.now() - started) / 1000).toFixed(1)} s)`);

  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  await page.reload();
  check(await showsScene('Home'), 'offline, the page still loads and Home shows');
  await context.setOffline(false);

  await page.goto(`${base}index.html?room=1&autoplay=1`);
  const line = await waitForLine(/^room 1: \d+\/\d+ tasks/, 180000);
  const [, done, all] = line?.match(/^room 1: (\d+)\/(\d+)/) ?? [];
  check(line !== undefined && done === all, `the bot finishes room 1 and says so on the console: "${line}"`);
  // The bot plays without yielding to the page, so its saves reach IndexedDB only afterwards.
  await page.waitForFunction(() => Module.settingsKept && Module.settingsKept(), null, { timeout: 30000 });

  await page.goto(`${base}index.html`);
  await showsScene('Home');
  const store = await page.evaluate(() => {
    const file = '/data/chores/settings.json';
    return Module.FS.analyzePath(file).exists ? JSON.parse(Module.FS.readFile(file, { encoding: 'utf8' })) : {};
  });
  check(store.LastLevel >= 2, `after a reload room 2 is still unlocked (LastLevel ${store.LastLevel})`);

  // The palm tree goes from its one starting place to its own spot.
  await page.goto(`${base}index.html?room=1&seed=3`);
  check(await showsScene('Room'), 'room 1 opens');
  await page.waitForTimeout(3000);
  const before = decodePng(await page.screenshot());
  const from = anchor(palm.START_POS_ANCHORS), to = anchor(palm.END_POS_ANCHOR);
  const cdp = await context.newCDPSession(page);
  const touch = (type, p) => cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: p ? [{ x: p.x, y: p.y, id: 1, radiusX: 8, radiusY: 8 }] : [] });
  // The game sees each step in a frame of its own, however slowly this machine draws them.
  const frames = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  async function drag(end) {
    await touch('touchStart', from);
    await frames();
    for (let i = 1; i <= 20; ++i) {
      await touch('touchMove', { x: from.x + (end.x - from.x) * i / 20, y: from.y + (end.y - from.y) * i / 20 });
      await frames();
    }
    await touch('touchEnd');
    await page.waitForTimeout(1500);
    return page.screenshot();
  }
  // Let go halfway, the tree glides back to its start; let go on its spot, it stays there.
  const halfway = decodePng(await drag({ x: (from.x + to.x) / 2, y: (from.y + to.y) / 2 }));
  const shot = await drag(to);
  const after = decodePng(shot);
  const back = change(before, halfway, from.x, from.y);
  const left = change(before, after, from.x, from.y), arrived = change(before, after, to.x, to.y);
  check(back < 6 && left > 12 && arrived > 12, 'a drag of touch events puts the palm tree in its spot, and one let go ' +
    `short of it brings it back (change ${back.toFixed(0)} back, ${left.toFixed(0)} at the start, ${arrived.toFixed(0)} at the spot)`);
  if (screenshotFile) fs.writeFileSync(screenshotFile, shot);

  check(elsewhere.length === 0, `no request leaves the page's own site${elsewhere.length ? ': ' + elsewhere.join(' ') : ''}`);
} finally {
  await browser.close();
  server.close();
}
if (failures.length) {
  console.error(`web: ${failures.length} failed:\n  ${failures.join('\n  ')}`);
  process.exit(1);
}
