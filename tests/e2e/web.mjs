// Plays the browser build in the system's Chromium, headless: Home shows, the bot finishes room 1,
// a second tab takes the game over with its settings, which also survive a reload, a finger's
// drag places an item, a palm blocks no finger and a flick lands, a finger rubbing with the duster
// takes a cobweb away, a 6-inch phone gets the zoomed room (panned by touch, the notch kept clear,
// the bot through room 1), the page plays offline, sound comes back after every suspension, a new
// build reaches the player whole, and the page copes with a browser without WebGL, IndexedDB or
// WebAssembly. It asks for nothing but its own files.
// usage: node tests/e2e/web.mjs SITE_DIR [SCREENSHOT.png]
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { launch, serve } from './web-site.mjs';
import { touchScreen } from './web-touch.mjs';

const site = process.argv[2] ?? 'build-web';
const screenshotFile = process.argv[3];
const width = 1280, height = 720;  // the room's picture maps 1920x1080 onto it at 2/3
const { server, base } = await serve(site);

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

const browser = await launch(['--autoplay-policy=no-user-gesture-required']);
const consoleLines = [];
const elsewhere = [];
// A page whose console lines and errors the test sees; `setUp` runs in it before the page's own.
// A page that is to fail (`failing`) may throw.
async function open(context, setUp, { failing = false } = {}) {
  if (setUp) await context.addInitScript(setUp);
  const opened = await context.newPage();
  opened.on('console', (m) => consoleLines.push(m.text()));
  if (!failing) opened.on('pageerror', (e) => failures.push(`page error: ${e.message}`));
  return opened;
}
function watchRequests(context, siteBase) {
  context.on('request', (r) => {
    if (!r.url().startsWith(siteBase) && !/^(data|blob):/.test(r.url())) elsewhere.push(r.url());
  });
}
const context = await browser.newContext({ viewport: { width, height }, hasTouch: true });
watchRequests(context, base);
let page = await open(context);

async function showsScene(name, timeout = 60000, on = page) {
  try {
    await on.waitForFunction((n) => document.body.dataset.scene === n, name, { timeout });
    return true;
  } catch {
    return false;
  }
}
const shows = (on, id) => on.evaluate((i) => document.getElementById(i).classList.contains('shown'), id);
const readStore = (on) => on.evaluate(() => {
  const file = `${Module.ENV.XDG_DATA_HOME}/chores/settings.json`;
  return Module.FS.analyzePath(file).exists ? JSON.parse(Module.FS.readFile(file, { encoding: 'utf8' })) : {};
});

// The first console line matching `pattern`, from line `from` on.
function waitForLine(pattern, timeout, from = 0) {
  const deadline = Date.now() + timeout;
  return new Promise((resolve) => {
    const poll = () => {
      const line = consoleLines.slice(from).find((l) => pattern.test(l));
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


// A child's hands at pixel ratio 2, through DevTools touch events: a palm resting on the floor
// while another finger taps a picture, slips on one and carries the palm tree home, and a flick
// of three frames that lands the tree where the finger lifts.
async function hands() {
  const ratio = 2;
  const ctx = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: ratio, hasTouch: true });
  try {
    const p = await open(ctx);
    const { touch, slide } = await touchScreen(ctx, p);
    const rows = JSON.parse(fs.readFileSync('game/state/rooms/room1.json', 'utf8'));
    const at = (key) => anchor(rows.find((row) => row.key === key).START_POS_ANCHORS);
    const from = anchor(palm.START_POS_ANCHORS), to = anchor(palm.END_POS_ANCHOR);
    const floor = { x: 1200, y: 690 };  // bare floor, clear of every item
    const shot = async () => decodePng(await p.screenshot());
    const moved = (before, after, q) => change(before, after, q.x * ratio, q.y * ratio, 24 * ratio);
    async function freshRoom() {
      await p.goto(`${base}index.html?room=1&seed=3`);
      await showsScene('Room', 60000, p);
      await p.waitForTimeout(3000);
      return shot();
    }

    // The bot plays room 1 first, so that its tutorial is done and every item takes a finger.
    const seen = consoleLines.length;
    await p.goto(`${base}index.html?room=1&autoplay=1`);
    await waitForLine(/^room 1: \d+\/\d+ tasks/, 180000, seen);
    for (let i = 0; i < 300 && (await readStore(p)).TUTORIAL !== 1; ++i) await p.waitForTimeout(100);
    await p.waitForFunction(() => Module.settingsKept && Module.settingsKept(), null, { timeout: 30000 });

    let before = await freshRoom();
    await touch('touchStart', 1, floor);
    await slide(2, at('Picture1'), at('Picture1'), 1);
    const picture2 = at('Picture2');
    await slide(2, picture2, { x: picture2.x + 14, y: picture2.y + 3 }, 4);  // 14 CSS px
    await slide(2, from, to, 20);
    await touch('touchEnd', 1);
    await p.waitForTimeout(1500);
    let after = await shot();
    const tapped = moved(before, after, at('Picture1')), slipped = moved(before, after, picture2);
    const left = moved(before, after, from), arrived = moved(before, after, to);
    check(tapped > 6 && slipped > 6 && left > 12 && arrived > 12,
      'with a palm resting on the floor, another finger straightens a picture, straightens one with a ' +
      `14 CSS px slip, and carries the palm tree home (change ${tapped.toFixed(0)}, ` +
      `${slipped.toFixed(0)}, ${left.toFixed(0)} at the start, ${arrived.toFixed(0)} at the spot)`);

    before = await freshRoom();
    await slide(1, from, to, 3);
    await p.waitForTimeout(1500);
    after = await shot();
    const flickLeft = moved(before, after, from), flickArrived = moved(before, after, to);
    check(flickLeft > 12 && flickArrived > 12, 'a flick of three frames lands the palm tree in its spot ' +
      `(change ${flickLeft.toFixed(0)} at the start, ${flickArrived.toFixed(0)} at the spot)`);

    await freshRoom();
    await rubbing(p, ctx);
  } finally {
    await ctx.close();
  }
}

// What a call or an app switch does to the page's sound, three times over.
async function soundComesBack(on) {
  const state = () => on.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  const suspend = () => on.evaluate(() => Module.SDL2.audioContext.suspend());
  const running = async () => {
    for (let i = 0; i < 50 && (await state()) !== 'running'; ++i) await on.waitForTimeout(100);
    return (await state()) === 'running';
  };
  if (!(await running())) return false;
  const ways = [() => on.touchscreen.tap(width / 2, 40), () => on.keyboard.press('Shift'),
    () => on.evaluate(() => document.dispatchEvent(new Event('visibilitychange')))];
  for (const way of ways) {
    await suspend();
    if ((await state()) !== 'suspended') return false;
    await way();
    if (!(await running())) return false;
  }
  return true;
}

// Rubbing in the room open on `p`, past its tutorial: a finger takes the duster out of its tray and
// rubs its head across the cobweb of place A2, then lifts well away from it, so that the rubbing
// alone can have taken the cobweb away.
async function rubbing(p, ctx) {
  const ratio = await p.evaluate(() => devicePixelRatio);
  const before = decodePng(await p.screenshot());
  const { touch, moveTo } = await touchScreen(ctx, p);
  const toPage = (canvasUnits) => canvasUnits * height / 1080;
  // The duster's slot hangs 318 and 68 reference units from the top left corner; in use the tool
  // rides 0.6 and 0.75 world units (of 108 reference units each) right of and above the finger,
  // and its head is a fifth of its 110 units above its middle.
  const duster = { x: toPage(318), y: toPage(68) };
  const web = anchor('A2');
  const finger = (head) => ({ x: head.x - toPage(0.6 * 108), y: head.y + toPage(0.75 * 108 + 0.21 * 110) });
  await touch('touchStart', 1, duster);
  const aside = toPage(140);
  const across = (side) => finger({ x: web.x + side * aside, y: web.y });
  await moveTo(1, across(-1), 20);
  for (let stroke = 0; stroke < 4; ++stroke) await moveTo(1, across(stroke % 2 ? -1 : 1), 12);
  const last = across(-1);
  await moveTo(1, { x: last.x, y: last.y + toPage(300) }, 10);
  await touch('touchEnd', 1);
  await p.waitForTimeout(2500);
  const after = decodePng(await p.screenshot());
  const gone = change(before, after, web.x * ratio, web.y * ratio, 20 * ratio);
  check(gone > 12, `at pixel ratio ${ratio} the duster rubbed across a cobweb and lifted away from ` +
    `it leaves the cobweb gone (change ${gone.toFixed(0)} where it was)`);
}

// Software drawing on a dense screen: the picture fills the page and Play is where it shows.
async function withoutWebGL() {
  const ctx = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 2, hasTouch: true });
  watchRequests(ctx, base);
  const p = await open(ctx, () => {
    const plain = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return /webgl/.test(kind) ? null : plain.call(this, kind, ...rest);
    };
  });
  await p.goto(`${base}index.html`);
  const home = await showsScene('Home', 60000, p);
  await p.waitForTimeout(2000);
  // Home's Play button: 300 reference pixels wide, 300 below the middle of 1080. Its green ring
  // shows left of its middle, in device pixels, and a tap in its middle opens the Map.
  const play = { x: width / 2, y: height / 2 + 300 * height / 1080 }, radius = 150 * height / 1080;
  const shot = decodePng(await p.screenshot());
  const at = (Math.round(play.y * 2) * shot.w + Math.round((play.x - 0.6 * radius) * 2)) * 4;
  const [r, g, b] = shot.pixels.subarray(at, at + 3);
  const drawn = g > r + 40 && g > b + 40;
  await p.tap('canvas', { position: play });
  check(home && drawn && await showsScene('Map', 20000, p),
    `without WebGL at pixel ratio 2, Play is drawn in its place (${r},${g},${b}) and tapped there opens the Map`);
  await ctx.close();
}

// A phone held upright: the picture asks to turn it, and no frame of the game runs under it.
async function heldUpright() {
  const ctx = await browser.newContext({ viewport: { width: 412, height: 915 }, isMobile: true, hasTouch: true });
  watchRequests(ctx, base);
  const p = await open(ctx);
  await p.goto(`${base}index.html?room=1`);
  await p.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 60000 });
  await p.waitForTimeout(5000);
  const held = await shows(p, 'turn') && await p.evaluate(() => document.body.dataset.scene === undefined);
  await p.setViewportSize({ width: 915, height: 412 });
  check(held && await showsScene('Room', 60000, p) && !(await shows(p, 'turn')),
    'held upright, the page asks to turn the phone and the game waits under it; turned, room 1 opens');
  await ctx.close();
}

// Storage that is not there, or never answers: the game plays with its defaults.
async function withoutIndexedDB() {
  const cases = [
    ['no IndexedDB', () => { delete window.indexedDB; }, /no IndexedDB: playing with the defaults/],
    ['an IndexedDB that never answers', () => { indexedDB.open = () => ({}); },
      /did not answer in 3 s: playing with the defaults/],
  ];
  for (const [what, setUp, line] of cases) {
    const ctx = await browser.newContext({ viewport: { width, height } });
    watchRequests(ctx, base);
    const p = await open(ctx, setUp);
    await p.goto(`${base}index.html`);
    check(await showsScene('Home', 60000, p) && consoleLines.some((l) => line.test(l)),
      `with ${what}, Home shows and the console says the settings are not kept`);
    await ctx.close();
  }
}

// A browser that cannot run the build: a picture for grown-ups, not a blank page.
async function withoutWebAssembly() {
  const cases = [
    ['without WebAssembly', () => { delete window.WebAssembly; }],
    ['when the browser refuses the wasm', () => {
      const refuse = () => Promise.reject(new WebAssembly.CompileError('Invalid opcode 0x13'));
      WebAssembly.instantiate = refuse;
      WebAssembly.instantiateStreaming = refuse;
    }],
  ];
  for (const [what, setUp] of cases) {
    const ctx = await browser.newContext({ viewport: { width, height } });
    watchRequests(ctx, base);
    const p = await open(ctx, setUp, { failing: true });
    await p.goto(`${base}index.html`);
    try {
      await p.waitForFunction(() => document.getElementById('cannot').classList.contains('shown'), null, { timeout: 30000 });
    } catch { /* checked below */ }
    check(await shows(p, 'cannot') && !(await shows(p, 'loading')),
      `${what}, the page shows its picture for grown-ups instead of a blank page`);
    await ctx.close();
  }
}

// A site that browsers may cache for 10 minutes gets a second build; a player on the first keeps
// it whole until the next launch, and then gets the second whole.
async function newBuild() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'chores-site-'));
  for (const f of fs.readdirSync(site)) {
    if (fs.statSync(path.join(site, f)).isFile()) fs.copyFileSync(path.join(site, f), path.join(dir, f));
  }
  const files = [...fs.readFileSync(path.join(dir, 'sw.js'), 'utf8').match(/const FILES = \[([^\]]*)\]/)[1]
    .matchAll(/'([^']+)'/g)].map((m) => m[1]);
  const digests = () => Object.fromEntries(files.map((f) =>
    [f, crypto.createHash('sha256').update(fs.readFileSync(path.join(dir, f))).digest('hex')]));
  const served = (on) => on.evaluate(async (names) => Object.fromEntries(await Promise.all(names.map(async (f) => {
    const bytes = await (await fetch(f)).arrayBuffer();
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
    return [f, [...digest].map((b) => b.toString(16).padStart(2, '0')).join('')];
  }))), files);
  const same = (a, b) => files.every((f) => a[f] === b[f]);

  const { server: cached, base: at } = await serve(dir, { maxAgeSeconds: 600 });
  const ctx = await browser.newContext({ viewport: { width, height } });
  watchRequests(ctx, at);
  try {
    let p = await open(ctx);
    await p.goto(`${at}index.html`);
    await showsScene('Home', 60000, p);
    await p.evaluate(() => navigator.serviceWorker.ready);
    const first = digests();

    // The second build: every file the game is made of changes.
    const append = (f, bytes) => fs.appendFileSync(path.join(dir, f), bytes);
    append('index.html', '<!-- second build -->\n');
    append('chores.js', '\n// second build\n');
    append('start.js', '\n// second build\n');
    append('chores.wasm', Buffer.from([0, 8, 7, ...Buffer.from('build-2')]));  // a custom section
    const sw = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
    fs.writeFileSync(path.join(dir, 'sw.js'), sw.replace(/const CACHE = 'chores-([^']*)'/, "const CACHE = 'chores-$1-2'"));
    const second = digests();

    await p.reload();
    await showsScene('Home', 60000, p);
    await p.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      for (let i = 0; i < 600 && !registration.waiting; ++i) await new Promise((r) => setTimeout(r, 100));
    });
    check(same(await served(p), first), 'while a page of the first build is open, every file it gets is of the first build');

    await p.close();
    let got = {}, played = false;
    for (let i = 0; i < 20 && !same(got, second); ++i) {
      p = await open(ctx);
      await p.goto(`${at}index.html`);
      played = await showsScene('Home', 60000, p);
      got = await served(p);
      if (!same(got, second)) { await p.close(); await new Promise((r) => setTimeout(r, 500)); }
    }
    check(same(got, second) && played,
      'at the next launch the player gets the second build whole, past a 10-minute HTTP cache');
  } finally {
    await ctx.close();
    cached.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// A 6-inch phone held sideways: 915x412 CSS pixels at 2.6 device pixels each, touch only.
async function phone() {
  const ctx = await browser.newContext({ viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.6,
    hasTouch: true, isMobile: true });
  const lines = (from) => consoleLines.slice(from);
  try {
    const p = await open(ctx);
    // A new player: the bot goes through the first room's tutorial, then the room is played by touch.
    let from = consoleLines.length;
    await p.goto(`${base}index.html?room=1&seed=3&autoplay=1`);
    const line = await waitForLine(/^room 1: \d+\/\d+ tasks/, 180000, from);
    const [, done, all] = line?.match(/^room 1: (\d+)\/(\d+)/) ?? [];
    check(line !== undefined && done === all && lines(from).some((l) => /^room view: zoomed/.test(l)),
      `on the phone the bot finishes the zoomed room 1, panning as a finger does: "${line}"`);
    await p.waitForFunction(() => Module.settingsKept && Module.settingsKept(), null, { timeout: 30000 });
    from = consoleLines.length;
    await p.goto(`${base}index.html?room=1&seed=3`);
    check(await showsScene('Room', 60000, p), 'room 1 opens on the phone');
    await p.waitForTimeout(4000);
    const zoomed = lines(from).find((l) => /^room view: zoomed/.test(l));
    check(zoomed !== undefined, `the phone's room is zoomed: "${zoomed}"`);
    // A finger on the empty floor drags the room along; the far corner changes with it.
    const { cdp, slide } = await touchScreen(ctx, p);
    const before = decodePng(await p.screenshot());
    const start = { x: 700, y: 392 };
    await slide(1, start, { x: start.x + 200, y: start.y }, 20);
    await p.waitForTimeout(500);
    const after = decodePng(await p.screenshot());
    const corner = change(before, after, Math.round(120 * 2.6), Math.round(250 * 2.6), 40);
    check(corner > 12, `a drag of touch events on the empty floor pans the zoomed room (change ${corner.toFixed(0)} far from the finger)`);
    // The screen's notch reaches the game, which keeps its controls clear of it.
    let notch = 'the browser cannot pretend to have a notch';
    try {
      from = consoleLines.length;
      await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { left: 40, top: 0, right: 0, bottom: 20 } });
      await p.waitForTimeout(1500);
      notch = lines(from).find((l) => /^screen: safe area/.test(l));
      check(notch !== undefined && /^screen: safe area 104 0 0 52 px/.test(notch),
        `a notch of 40 CSS px on the left and a 20 px bar below reach the game: "${notch}"`);
    } catch (e) {
      console.log(`skip the notch: ${notch} (${e.message.split('\n')[0]})`);
    }
  } finally {
    await ctx.close();
  }
}

try {
  const started = Date.now();
  await page.goto(`${base}index.html`);
  check(await showsScene('Home'), `Home shows (after ${((Date.now() - started) / 1000).toFixed(1)} s)`);
  check(!(await shows(page, 'loading')), 'the loading picture is gone once Home shows');
  // bench/web_figures.mjs times the wait for a room by this mark.
  const homeDrawn = await page.waitForFunction(() => performance.getEntriesByName('chores: Home drawn').length === 1,
    null, { timeout: 10000 }).then(() => true, () => false);
  check(homeDrawn, 'the page\'s timeline marks Home\'s first whole frame once');
  check(await soundComesBack(page), 'sound suspended three times comes back after a touch, a key and a return to the page');

  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  await page.reload();
  check(await showsScene('Home'), 'offline, the page still loads and Home shows');
  await context.setOffline(false);

  // Copies into IndexedDB take 10 s here, so the first tab's last saves are still on their way
  // when the second tab takes over.
  await page.addInitScript(() => {
    const slow = setInterval(() => {
      if (!window.Module || !Module.FS) return;
      clearInterval(slow);
      const plain = Module.FS.syncfs;
      Module.FS.syncfs = (populate, done) => (populate ? plain.call(Module.FS, populate, done)
        : setTimeout(() => plain.call(Module.FS, populate, done), 10000));
    }, 1);
  });
  await page.goto(`${base}index.html?room=1&autoplay=1`);
  const line = await waitForLine(/^room 1: \d+\/\d+ tasks/, 180000);
  const [, done, all] = line?.match(/^room 1: (\d+)\/(\d+)/) ?? [];
  check(line !== undefined && done === all, `the bot finishes room 1 and says so on the console: "${line}"`);

  // At once, before the bot's saves can have reached IndexedDB by themselves, a second tab
  // takes the game over.
  const second = await open(context);
  await second.goto(`${base}index.html`);
  await second.waitForFunction(() => document.getElementById('elsewhere').classList.contains('shown'));
  check(await second.evaluate(() => document.body.dataset.scene === undefined),
    'a second tab shows that the game is open elsewhere, and does not start it');
  await second.tap('#elsewhere');
  check(await showsScene('Home', 60000, second) && await shows(page, 'elsewhere'),
    'a tap there takes the game over: the second tab plays, the first shows it plays elsewhere');
  const taken = await readStore(second);
  check(taken.LastLevel >= 2, `the second tab has the first one's last change (LastLevel ${taken.LastLevel})`);
  await page.close();
  page = second;

  await page.waitForFunction(() => Module.settingsKept && Module.settingsKept(), null, { timeout: 30000 });
  await page.goto(`${base}index.html`);
  await showsScene('Home');
  const store = await readStore(page);
  check(store.LastLevel >= 2, `after a reload room 2 is still unlocked (LastLevel ${store.LastLevel})`);

  // The palm tree goes from its one starting place to its own spot.
  await page.goto(`${base}index.html?room=1&seed=3`);
  check(await showsScene('Room'), 'room 1 opens');
  await page.waitForTimeout(3000);
  const before = decodePng(await page.screenshot());
  const from = anchor(palm.START_POS_ANCHORS), to = anchor(palm.END_POS_ANCHOR);
  const { slide } = await touchScreen(context, page);
  async function drag(end) {
    await slide(1, from, end, 20);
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

  await hands();
  await phone();
  await withoutWebGL();
  await heldUpright();
  await withoutIndexedDB();
  await withoutWebAssembly();
  await newBuild();
  const undecoded = consoleLines.filter((l) => /cannot decode/.test(l));
  check(undecoded.length === 0, `every sound decodes in the browser, the Ogg Vorbis music too${undecoded.length ? ': ' + undecoded.join(' ') : ''}`);
  check(elsewhere.length === 0, `no request leaves the page's own site${elsewhere.length ? ': ' + elsewhere.join(' ') : ''}`);
} finally {
  await browser.close();
  server.close();
}
if (failures.length) {
  console.error(`web: ${failures.length} failed:\n  ${failures.join('\n  ')}`);
  process.exit(1);
}
