// The browser build's figures for the README: download size (gzipped and brotli), time to Home's
// first frame in headless Chromium (fresh profile each time; also with the CPU slowed 4 times
// through the DevTools protocol, as a tablet of some years), and the frame time of the two busiest
// rooms. Run after scripts/web.sh:  node bench/web_figures.mjs [build-web]
import fs from 'node:fs';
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
    const context = await browser.newContext({ viewport: { width: 1920, height: 1080 } });
    await context.addInitScript(() => {
      const plain = window.requestAnimationFrame.bind(window);
      window.frameWork = [];
      window.requestAnimationFrame = (callback) => plain((now) => {
        const start = performance.now();
        callback(now);
        window.frameWork.push(performance.now() - start);
      });
    });
    const page = await context.newPage();
    await page.goto(`${base}index.html?room=${room}`);
    await page.waitForFunction(() => document.body.dataset.scene === 'Room', null, { timeout: 60000 });
    await page.waitForTimeout(3000);
    const [work, seconds] = await page.evaluate(async () => {
      window.frameWork = [];
      const start = performance.now();
      await new Promise((r) => setTimeout(r, 5000));
      return [window.frameWork.slice().sort((a, b) => a - b), (performance.now() - start) / 1000];
    });
    console.log(`room ${room} at 1920x1080: ${(work.length / seconds).toFixed(0)} frames a second, ` +
      `frame work ${median(work).toFixed(1)} ms median, ${work[Math.floor(work.length * 0.95)].toFixed(1)} ms at the 95th percentile`);
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
