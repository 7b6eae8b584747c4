// The browser build's figures for the README: download size, time to Home's first frame in
// headless Chromium (fresh profile each time), and the frame time of the two busiest rooms. Run after scripts/web.sh:  node bench/web_figures.mjs [build-web]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launch, serve } from '../tests/e2e/web-site.mjs';

const site = process.argv[2] ?? 'build-web';
const files = ['index.html', 'chores.js', 'chores.wasm', 'chores.data', 'sw.js', 'manifest.webmanifest'];
let raw = 0, gzipped = 0;
for (const f of files) {
  const bytes = fs.readFileSync(path.join(site, f));
  raw += bytes.length;
  gzipped += zlib.gzipSync(bytes, { level: 9 }).length;
}
const mb = (n) => (n / 1e6).toFixed(2);
console.log(`download: ${mb(gzipped)} MB gzipped (${mb(raw)} MB as stored)`);

const { server, base } = await serve(site);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const browser = await launch();
try {
  const homeTimes = [];
  for (let i = 0; i < 5; ++i) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const page = await context.newPage();
    await page.goto(`${base}index.html`);
    await page.waitForFunction(() => document.body.dataset.scene === 'Home', null, { timeout: 60000 });
    homeTimes.push(await page.evaluate(() => performance.now()));
    await context.close();
  }
  console.log(`Home's first frame: ${(median(homeTimes) / 1000).toFixed(2)} s after navigation (median of 5)`);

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
