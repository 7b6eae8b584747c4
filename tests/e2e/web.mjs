// Plays the browser build in the system's Chromium, headless: Home shows, the bot finishes room 1,
// the settings survive a reload, a finger's drag places an item, the page plays offline, and it
// asks for nothing but its own files.
// usage: node tests/e2e/web.mjs SITE_DIR [SCREENSHOT.png]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';

const site = path.resolve(process.argv[2] ?? 'build-web');
const screenshotFile = process.argv[3];
const width = 1280, height = 720;  // the room's picture maps 1920x1080 onto it at 2/3

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.png': 'image/png' };
const server = http.createServer((req, res) => {
  const rel = decodeURIComponent(new URL(req.url, 'http://host').pathname).replace(/^\/+/, '') || 'index.html';
  const file = path.join(site, rel);
  if (!file.startsWith(site + path.sep) || !fs.statSync(file, { throwIfNoEntry: false })?.isFile()) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const base = `http://127.0.0.1:${server.address().port}/`;

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

const browser = await chromium.launch({
  executablePath: execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim(),
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
});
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

// A point of the room's 1920x1080 layout, on this page (the picture sits 50 layout pixels low).
const onPage = (x, y) => ({ x: Math.round(x * width / 1920), y: Math.round((y + 50) * height / 1080) });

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

  await page.goto(`${base}index.html`);
  await showsScene('Home');
  const store = await page.evaluate(() => {
    const file = '/data/chores/settings.json';
    return Module.FS.analyzePath(file).exists ? JSON.parse(Module.FS.readFile(file, { encoding: 'utf8' })) : {};
  });
  check(store.LastLevel >= 2, `after a reload room 2 is still unlocked (LastLevel ${store.LastLevel})`);

  // The palm tree on the bed's headboard goes on the plant stand by the window.
  await page.goto(`${base}index.html?room=1&seed=3`);
  check(await showsScene('Room'), 'room 1 opens');
  await page.waitForTimeout(3000);
  const before = decodePng(await page.screenshot());
  const from = onPage(760, 534), to = onPage(1785, 700);
  const cdp = await context.newCDPSession(page);
  const touch = (type, p) => cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: p ? [{ x: p.x, y: p.y, id: 1, radiusX: 8, radiusY: 8 }] : [] });
  await touch('touchStart', from);
  for (let i = 1; i <= 20; ++i) {
    await page.waitForTimeout(20);
    await touch('touchMove', { x: from.x + (to.x - from.x) * i / 20, y: from.y + (to.y - from.y) * i / 20 });
  }
  await page.waitForTimeout(100);
  await touch('touchEnd');
  await page.waitForTimeout(1000);
  const shot = await page.screenshot();
  const after = decodePng(shot);
  const counter = onPage(1215, 15);  // the tasks counter's digits, top centre
  check(change(before, after, from.x, from.y) > 12 && change(before, after, counter.x, counter.y) > 4,
    'a drag of touch events moves the palm tree and the tasks counter counts it');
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
