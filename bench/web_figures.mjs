// The browser build's figures for the README: download size (gzipped and brotli), time to Home's
// first frame in headless Chromium (fresh profile each time; also with the CPU slowed 4 times
// through the DevTools protocol, as a tablet of some years), the frame time of the two busiest
// rooms, and the wait from a tap on the Map to room 6's first whole frame with the longest frame
// in it. Run after scripts/web.sh:  node bench/web_figures.mjs [build-web]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { launch, serve } from '../tests/e2e/web-site.mjs';

const site = process.argv[2] ?? 'build-web';
// Every file of the build, as the service worker fetches them, and the worker itself.
const files = [...fs.readFileSync(path.join(site, 'sw.js'), 'utf8').match(/const FILES = \[([^\]]*)\]/)[1]
  .matchAll(/'([^']+)'/g)].map((m) => m[1]).concat('sw.js');
let raw = 0, gzipped = 0, brotli = 0, wasmGzipped = 0, musicBytes = 0;
for (const f of files) {
  const bytes = fs.readFileSync(path.join(site, f));
  raw += bytes.length;
  const gz = zlib.gzipSync(bytes, { level: 9 }).length;
  gzipped += gz;
  if (f === 'chores.wasm') wasmGzipped = gz;
  brotli += zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
}
const generated = path.join('build', 'generated', 'Sounds');
for (const f of fs.existsSync(generated) ? fs.readdirSync(generated) : [])
  if (/Music\.ogg$/.test(f)) musicBytes += fs.statSync(path.join(generated, f)).size;
const mb = (n) => (n / 1e6).toFixed(2);
console.log(`download: ${mb(gzipped)} MB gzipped, ${mb(brotli)} MB brotli (${mb(raw)} MB as stored; ` +
  `wasm ${mb(wasmGzipped)} MB gzipped, music ${mb(musicBytes)} MB of Ogg Vorbis)`);

const { server, base } = await serve(site);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const browser = await launch();

// A 1920x1080 page whose game frames are timed from its first script on: when each animation-frame
// callback starts and how long it runs.
async function timedContext() {
  const context = await browser.newContext({ viewport: { width: 1920, height: 1080 } });
  await context.addInitScript(() => {
    const plain = window.requestAnimationFrame.bind(window);
    window.frames = [];
    window.requestAnimationFrame = (callback) => plain((now) => {
      const start = performance.now();
      callback(now);
      window.frames.push({ start, ms: performance.now() - start });
    });
  });
  return context;
}

// A returning player's Map with every room open (the grown-ups keep the rooms reached), at
// 1920x1080; the game's frames are timed from the page's first script on.
async function openMap() {
  const context = await timedContext();
  await context.addInitScript(() => {
    addEventListener('pointerup', (e) => { window.tappedAt = e.timeStamp; }, true);
  });
  const page = await context.newPage();
  const showsScene = (name) =>
    page.waitForFunction((n) => document.body.dataset.scene === n, name, { timeout: 120000 });
  await page.goto(`${base}index.html`);
  await showsScene('Home');
  // Every room open: written into the settings the next launch reads. A save of the game's own
  // between the write and the reload, or storage that did not answer in time, loses it, and the
  // rooms would be locked: written again until the launch has them.
  const roomsOpen = () => page.evaluate(() => {
    const file = `${Module.ENV.XDG_DATA_HOME}/chores/settings.json`;
    return Module.ENV.XDG_DATA_HOME === '/data' && Module.FS.analyzePath(file).exists &&
      JSON.parse(Module.FS.readFile(file, { encoding: 'utf8' })).LastLevel === 8;
  });
  for (let tries = 0; !(await roomsOpen()); ++tries) {
    if (tries === 3) throw new Error('the settings that open every room did not hold');
    await page.evaluate(() => new Promise((resolve) => {
      const dir = `${Module.ENV.XDG_DATA_HOME}/chores`;
      const file = `${dir}/settings.json`;
      const kept = Module.FS.analyzePath(file).exists ? JSON.parse(Module.FS.readFile(file, { encoding: 'utf8' })) : {};
      if (!Module.FS.analyzePath(dir).exists) Module.FS.mkdir(dir);
      Module.FS.writeFile(file, JSON.stringify({ ...kept, LastLevel: 8, KeepOpenedRooms: 1, TUTORIAL: 1 }));
      Module.FS.syncfs(false, resolve);
    }));
    await page.reload();
    await showsScene('Home');
  }
  const tap = async (x, y) => {
    const frames = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    await page.mouse.move(x, y);
    await page.mouse.down();
    await frames();
    await page.mouse.up();
    await frames();
  };
  await page.waitForTimeout(1000);
  await tap(960, 840);  // Home's Play button
  await showsScene('Map');
  return { context, page, tap };
}

// From the release of a tap on room `room`'s card to its first whole frame on the screen, less the
// map's designed 0.3 s, and the game's frames in between.
async function tapToRoom(room, slowdown) {
  const { context, page, tap } = await openMap();
  try {
    await page.waitForTimeout(1500);
    // The carousel's arrow to the next room, then the card in the middle.
    for (let n = 1; n < room; ++n) {
      await tap(1460, 562);
      await page.waitForTimeout(800);
    }
    await page.waitForTimeout(1000);
    // Only the wait is slowed: the way to the Map is not measured.
    if (slowdown > 1) {
      const cdp = await context.newCDPSession(page);
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
    }
    await page.evaluate(() => performance.clearMarks());
    await tap(960, 560);
    try {
      await page.waitForFunction(() => performance.getEntriesByName('chores: Room drawn').length > 0, null,
        { timeout: 30000 });
    } catch {
      const shot = path.join(os.tmpdir(), `web-figures-room${room}.png`);
      await page.screenshot({ path: shot });
      return null;
    }
    return await page.evaluate(() => {
      const drawn = performance.getEntriesByName('chores: Room drawn')[0].startTime;
      const between = window.frames.filter((f) => f.start >= window.tappedAt && f.start <= drawn);
      return {
        pastDesignedMs: drawn - window.tappedAt - 300,
        longestFrameMs: Math.max(...between.map((f) => f.ms)),
        frames: between.length,
        framesOverBudget: between.filter((f) => f.ms > 1000 / 60).length,
      };
    });
  } finally {
    await context.close();
  }
}

try {
  for (const slowdown of [1, 4]) {
    const homeTimes = [];
    for (let i = 0; i < 5; ++i) {
      const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
      const page = await context.newPage();
      if (slowdown > 1) {
        const cdp = await context.newCDPSession(page);
        await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
      }
      await page.goto(`${base}index.html`);
      await page.waitForFunction(() => document.body.dataset.scene === 'Home', null, { timeout: 120000 });
      homeTimes.push(await page.evaluate(() => performance.now()));
      await context.close();
    }
    console.log(`Home's first frame${slowdown > 1 ? `, CPU ${slowdown} times slower` : ''}: ` +
      `${(median(homeTimes) / 1000).toFixed(2)} s after navigation (median of 5)`);
  }

  // The work of one frame is the time the game's animation-frame callback runs (the GPU's share,
  // software-drawn here, comes after); the frame rate is what a 60 Hz display gets.
  for (const room of [6, 8]) {
    const context = await timedContext();
    const page = await context.newPage();
    await page.goto(`${base}index.html?room=${room}`);
    await page.waitForFunction(() => document.body.dataset.scene === 'Room', null, { timeout: 60000 });
    await page.waitForTimeout(3000);
    const [work, seconds] = await page.evaluate(async () => {
      window.frames = [];
      const start = performance.now();
      await new Promise((r) => setTimeout(r, 5000));
      return [window.frames.map((f) => f.ms).sort((a, b) => a - b), (performance.now() - start) / 1000];
    });
    console.log(`room ${room} at 1920x1080: ${(work.length / seconds).toFixed(0)} frames a second, ` +
      `frame work ${median(work).toFixed(1)} ms median, ${work[Math.floor(work.length * 0.95)].toFixed(1)} ms at the 95th percentile`);
    await context.close();
  }

  for (const slowdown of [1, 4]) {
    const waits = [];
    let missed = 0;
    while (waits.length < 3 && missed < 3) {
      const wait = await tapToRoom(6, slowdown);
      if (wait) waits.push(wait);
      else console.log(`room 6 did not open after the tap (${++missed}), the screen in ${os.tmpdir()}/web-figures-room6.png`);
    }
    if (waits.length < 3) throw new Error('room 6 did not open from the Map');
    const middle = median(waits.map((w) => w.pastDesignedMs));
    const run = waits.find((w) => w.pastDesignedMs === middle);
    console.log(`tap on the Map to room 6's first whole frame at 1920x1080` +
      `${slowdown > 1 ? `, CPU ${slowdown} times slower` : ''}: ${middle.toFixed(0)} ms past the ` +
      `designed 0.3 s (median of 3; ${waits.map((w) => w.pastDesignedMs.toFixed(0)).join(', ')}), ` +
      `longest frame ${run.longestFrameMs.toFixed(0)} ms, ${run.frames} frames, ` +
      `${run.framesOverBudget} of them over a 60 Hz frame's 16.7 ms`);
  }
} finally {
  await browser.close();
  server.close();
}
