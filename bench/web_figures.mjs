// The browser build's figures for the README: download size, time to Home's first frame in
// headless Chromium (fresh profile each time), and the frame time of a busy room with the
// browser's frame cap off. Run after scripts/web.sh:  node bench/web_figures.mjs [build-web]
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
const uncapped = await launch(['--disable-gpu-vsync', '--disable-frame-rate-limit']);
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

  for (const room of [6, 8]) {
    const context = await uncapped.newContext({ viewport: { width: 1920, height: 1080 } });
    const page = await context.newPage();
    await page.goto(`${base}index.html?room=${room}`);
    await page.waitForFunction(() => document.body.dataset.scene === 'Room', null, { timeout: 60000 });
    await page.waitForTimeout(3000);
    const ms = await page.evaluate(() => new Promise((resolve) => {
      const gaps = [];
      let last = performance.now();
      const tick = (now) => {
        gaps.push(now - last);
        last = now;
        if (gaps.length < 300) requestAnimationFrame(tick);
        else resolve(gaps.sort((a, b) => a - b));
      };
      requestAnimationFrame(tick);
    }));
    console.log(`room ${room} at 1920x1080: frame ${median(ms).toFixed(1)} ms median, ` +
      `${ms[Math.floor(ms.length * 0.95)].toFixed(1)} ms at the 95th percentile`);
    await context.close();
  }
} finally {
  await browser.close();
  await uncapped.close();
  server.close();
}
