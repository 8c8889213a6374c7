// The browser check: serves the built page on 127.0.0.1 and plays it in Debian's headless Chromium
// as a phone would, through puppeteer-core. One line per step; the last line gives the figures:
//   web: download <bytes> B gzip, first frame <ms> ms, play <fps> fps
// Exits 1 at the first step that fails, saying why.
//
// node check.mjs --page DIR --modules DIR --out DIR [--chromium PATH]
//   --page     the folder holding farm.html (the page's build)
//   --modules  the folder holding node_modules/puppeteer-core (npm ci of package-lock.json)
//   --out      where the screenshot and the page's console go
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {createRequire} from 'node:module';
import {PageServer} from './server.mjs';
import {regionContent} from './picture.mjs';

const kDownloadLimit = 3_000_000;  // bytes, every first-visit response gzip -9'ed
const kViewport = {width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true};
const kFirstFrameGoal = 1000;  // ms after navigation, on localhost
const kFpsGoal = 60;  // median in play, software GL

class CheckFailed extends Error {}

function parseArgs(argv) {
  const args = {chromium: process.env.FARM_CHROMIUM || '/usr/bin/chromium'};
  for (let i = 0; i < argv.length; i += 2) {
    const name = argv[i].replace(/^--/, '');
    if (!['page', 'modules', 'out', 'chromium'].includes(name) || i + 1 >= argv.length) {
      console.error('usage: node check.mjs --page DIR --modules DIR --out DIR [--chromium PATH]');
      process.exit(2);
    }
    args[name] = argv[i + 1];
  }
  for (const need of ['page', 'modules', 'out'])
    if (!args[need]) {
      console.error(`check.mjs: --${need} is missing`);
      process.exit(2);
    }
  return args;
}

const args = parseArgs(process.argv.slice(2));
const require = createRequire(path.join(path.resolve(args.modules), 'check.cjs'));
const puppeteer = require('puppeteer-core');

function say(line) {
  console.log(`web check: ${line}`);
}
function fail(line) {
  throw new CheckFailed(line);
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function waitFor(what, timeoutMs, probe, everyMs = 100) {
  const end = Date.now() + timeoutMs;
  let last;
  for (;;) {
    last = await probe();
    if (last) return last;
    if (Date.now() > end) fail(`${what}: not within ${Math.round(timeoutMs / 1000)} s`);
    await sleep(everyMs);
  }
}

// Everything the page says on its console, kept for the record; WebGL's complaints fail the check.
const kWebGlError = /GL_INVALID_|GL_OUT_OF_MEMORY|WebGL: INVALID|WebGL: CONTEXT_LOST|context lost|WebGL2? is not|Could not create a WebGL|WebGL.*(error|failed)/i;
class Console {
  constructor(file) {
    this.file = file;
    this.glErrors = [];
    this.pageErrors = [];
    fs.writeFileSync(file, '');
  }
  watch(page, label) {
    page.on('console', (message) => this.add(label, message.type(), message.text()));
    page.on('pageerror', (error) => {
      this.pageErrors.push(String(error.message || error));
      this.add(label, 'pageerror', String(error.stack || error));
    });
  }
  add(label, type, text) {
    fs.appendFileSync(this.file, `[${label}] ${type}: ${text}\n`);
    if (kWebGlError.test(text)) this.glErrors.push(text);
  }
  assertClean(step) {
    if (this.glErrors.length) fail(`${step}: WebGL errors on the console: ${this.glErrors.slice(0, 3).join(' | ')}`);
    if (this.pageErrors.length) fail(`${step}: the page threw: ${this.pageErrors.slice(0, 3).join(' | ')}`);
  }
}

async function launch(profile) {
  const flags = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
                 '--no-default-browser-check', `--window-size=${kViewport.width},${kViewport.height}`];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');  // Chromium refuses root otherwise
  return puppeteer.launch({executablePath: args.chromium, headless: true, userDataDir: profile, args: flags,
                           defaultViewport: kViewport, protocolTimeout: 120_000});
}

async function openPage(browser, consoleLog, label) {
  const page = (await browser.pages())[0] || (await browser.newPage());
  await page.setViewport(kViewport);
  await page.evaluateOnNewDocument(pageProbe);
  consoleLog.watch(page, label);
  return page;
}

// Set up in every page before its own scripts: a count of the browser's frames, in which the
// game's main loop runs its frames.
function pageProbe() {
  const probe = {frames: 0};
  window.farmCheck = probe;
  const tick = () => {
    probe.frames++;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

// Milliseconds from the navigation to the game's first frame, as the page keeps it; null before.
function firstFrameMs(page) {
  return page.evaluate(() => (typeof Module !== 'undefined' && Module.farmFirstFrameMs) || null);
}

// What the game's screen shows (farm_status() of the page), with the browser's frame count.
async function status(page) {
  const s = await page.evaluate(() => {
    if (typeof Module === 'undefined' || !Module.calledRun || typeof Module._farm_status !== 'function') return null;
    return JSON.stringify({...JSON.parse(UTF8ToString(Module._farm_status())), frames: window.farmCheck.frames});
  });
  return s === null ? null : JSON.parse(s);
}
async function statusWhen(page, what, timeoutMs, test) {
  return waitFor(what, timeoutMs, async () => {
    const s = await status(page).catch(() => null);
    return s && test(s) ? s : null;
  });
}

// Drawable pixels (the game's screen) to the page's CSS pixels, where touches land.
async function toPage(page, s, point) {
  const rect = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    if (!canvas) return null;
    const r = canvas.getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height};
  });
  if (!rect) fail('the page has no canvas with the id "canvas"');
  return {x: rect.left + (point[0] * rect.width) / s.drawable[0], y: rect.top + (point[1] * rect.height) / s.drawable[1]};
}

class Finger {
  constructor(session) {
    this.session = session;
  }
  async send(type, points) {
    await this.session.send('Input.dispatchTouchEvent', {type, touchPoints: points.map((p) => ({x: p.x, y: p.y, id: 1}))});
  }
  async tap(at) {
    await this.send('touchStart', [at]);
    await sleep(80);
    await this.send('touchEnd', []);
  }
  // Presses, slides to `to` in small steps, holds there, lets go: the stick walks the farmer.
  async drag(from, to, holdMs) {
    await this.send('touchStart', [from]);
    for (let i = 1; i <= 10; ++i) {
      await sleep(30);
      await this.send('touchMove', [{x: from.x + ((to.x - from.x) * i) / 10, y: from.y + ((to.y - from.y) * i) / 10}]);
    }
    const end = Date.now() + holdMs;
    while (Date.now() < end) {
      await sleep(100);
      await this.send('touchMove', [to]);
    }
    await this.send('touchEnd', []);
  }
}

async function tapStart(page, finger) {
  const s = await statusWhen(page, 'the Start button shows', 60_000, (v) => Array.isArray(v.start));
  await finger.tap(await toPage(page, s, s.start));
  return statusWhen(page, 'the farm is in play after the tap on Start', 30_000, (v) => v.farmUp && !v.start);
}

// The page hidden as a phone hides it (another tab in front, the home button): the game saves.
async function hide(browser) {
  const other = await browser.newPage();
  await other.bringToFront();
  return other;
}
async function visibility(page) {
  return page.evaluate(() => document.visibilityState);
}

function distance(a, b) {
  return Math.hypot(a[0] - b[0], a[1] - b[1]);
}
function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}
function sameGame(before, after) {
  return before.coins === after.coins && before.areasOpen === after.areasOpen;
}
function game(s) {
  return `coins ${s.coins}, areas ${s.areasOpen} of ${s.areasTotal}`;
}

async function checkInstallable(page, server) {
  const session = await page.createCDPSession();
  const manifest = await session.send('Page.getAppManifest');
  if (!manifest.url) fail('the page links no web app manifest');
  if (manifest.errors && manifest.errors.length)
    fail(`the manifest has errors: ${manifest.errors.map((e) => e.message).join(' | ')}`);
  const parsed = JSON.parse(manifest.data);
  for (const icon of parsed.icons || []) {
    const size = server.pngSize(new URL(icon.src, manifest.url).pathname);
    if (!size) fail(`the manifest's icon ${icon.src} is not a PNG the server has`);
    if (icon.sizes !== `${size[0]}x${size[1]}`) fail(`the icon ${icon.src} is ${size[0]}x${size[1]}, the manifest says ${icon.sizes}`);
  }
  const installability = await session.send('Page.getInstallabilityErrors').catch(() => ({installabilityErrors: []}));
  const problems = (installability.installabilityErrors || []).map((e) => e.errorId);
  if (problems.length) fail(`the browser would not install the page: ${problems.join(', ')}`);
  await session.detach();
  return `${parsed.icons.length} icons`;
}

async function run() {
  fs.mkdirSync(args.out, {recursive: true});
  const consoleLog = new Console(path.join(args.out, 'console.txt'));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'farm-web-check-'));
  const server = new PageServer(path.resolve(args.page));
  const origin = await server.listen();
  const url = `${origin}/farm.html`;
  let browser;
  try {
    // 1. The first visit: what it downloads, how soon the first frame comes, a tap on Start by touch.
    server.record(true);
    browser = await launch(profile);
    let page = await openPage(browser, consoleLog, 'first visit');
    await page.goto(url, {waitUntil: 'load'});
    const mark = await waitFor('the game draws its first frame (Module.farmFirstFrameMs)', 20_000, () => firstFrameMs(page));
    const firstFrame = Math.round(mark);
    say(`first frame ${firstFrame} ms after navigation${firstFrame <= kFirstFrameGoal ? '' : ` (the goal is ${kFirstFrameGoal} ms)`}`);
    const finger = new Finger(await page.createCDPSession());
    let s = await tapStart(page, finger);
    say(`Start tapped by touch: the farm is in play (${game(s)})`);
    // The offline copy is part of the first visit.
    await waitFor('the service worker is active', 60_000, () =>
      page.evaluate(() => navigator.serviceWorker?.ready.then((r) => !!r.active)));
    await sleep(500);
    server.record(false);
    const download = server.downloadGzip();
    say(`first visit: ${server.responses().length} responses, ${download} B gzip -9 (at most ${kDownloadLimit})`);
    const listed = server.responses().map((r) => `${r.path} ${r.status} ${r.bytes} B, ${r.gzip} B gzip -9`);
    fs.writeFileSync(path.join(args.out, 'first-visit.txt'), listed.join('\n') + '\n');
    for (const r of [...server.responses()].sort((a, b) => b.gzip - a.gzip).slice(0, 4))
      say(`  ${r.path} ${r.bytes} B, ${r.gzip} B gzip`);
    if (download > kDownloadLimit) fail(`the first visit downloads ${download} B gzip, more than ${kDownloadLimit}`);
    say(`installable: ${await checkInstallable(page, server)}`);

    // 2. A drag on the farm: the stick walks the farmer.
    const before = s.farmer;
    const from = await toPage(page, s, [s.drawable[0] * 0.5, s.drawable[1] * 0.7]);
    await finger.drag(from, {x: from.x, y: from.y - 120}, 1500);
    s = await status(page);
    const walked = distance(before, s.farmer);
    if (!(walked > 0.5)) fail(`the farmer did not move with the stick (${walked.toFixed(2)} from ${before} to ${s.farmer})`);
    say(`stick dragged by touch: the farmer walked ${walked.toFixed(1)} from (${before.map((v) => v.toFixed(1))})`);
    consoleLog.assertClean('first visit');

    // 3. The built-in player plays to the first unlock; the frame rate in play meanwhile.
    await page.goto(`${url}?autoplay`, {waitUntil: 'load'});
    s = await statusWhen(page, 'the built-in player starts the farm', 60_000, (v) => v.farmUp && !v.start);
    const areasBefore = s.areasOpen;
    const rates = [];
    let last = {frames: s.frames, at: Date.now()};
    s = await waitFor('the built-in player unlocks an area', 300_000, async () => {
      const now = await status(page);
      const at = Date.now();
      if (at > last.at) rates.push(((now.frames - last.frames) * 1000) / (at - last.at));
      last = {frames: now.frames, at};
      return now.areasOpen > areasBefore ? now : null;
    }, 1000);
    const fps = rates.length ? median(rates.slice(1)) || median(rates) : 0;
    say(`the built-in player opened an area: ${game(s)}; median ${fps.toFixed(1)} fps over ${rates.length} s of play` +
        (fps >= kFpsGoal ? '' : ` (the goal is ${kFpsGoal})`));
    const picture = path.join(args.out, 'farm-web.png');
    await page.screenshot({path: picture});
    const content = await regionContent(browser, picture, {hud: [0, 0.1], farm: [0.15, 0.85]});
    for (const [name, region] of Object.entries(content))
      if (!region.real) fail(`the screenshot's ${name} region is empty (${region.colours} colours, spread ${region.spread.toFixed(1)})`);
    say(`screenshot ${kViewport.width}x${kViewport.height} ${picture}: ${Object.entries(content).map(([n, r]) => `${n} ${r.colours} colours`).join(', ')}`);
    consoleLog.assertClean('play');

    // 4. Hidden (the game saves), reloaded: the same coins and areas.
    let other = await hide(browser);
    await waitFor('the page is hidden', 10_000, async () => (await visibility(page)) === 'hidden');
    await sleep(300);
    const saved = await status(page);
    await page.goto(url, {waitUntil: 'load'});
    await page.bringToFront();
    await other.close();
    s = await tapStart(page, finger);
    if (!sameGame(saved, s)) fail(`after a reload the game has ${game(s)}, it was hidden with ${game(saved)}`);
    say(`reloaded: the same game (${game(s)})`);

    // 5. More play, hidden, the browser killed at once: the next start has the game as it was hidden.
    await page.goto(`${url}?autoplay`, {waitUntil: 'load'});
    await statusWhen(page, 'the built-in player plays on and earns', 120_000, (v) => v.farmUp && v.coins !== saved.coins);
    other = await hide(browser);
    await waitFor('the page is hidden', 10_000, async () => (await visibility(page)) === 'hidden');
    const hidden = await status(page);
    await sleep(250);
    browser.process().kill('SIGKILL');
    await new Promise((resolve) => (browser.process().exitCode !== null ? resolve() : browser.process().once('exit', resolve)));
    browser = await launch(profile);
    page = await openPage(browser, consoleLog, 'after the kill');
    await page.goto(url, {waitUntil: 'load'});
    s = await tapStart(page, new Finger(await page.createCDPSession()));
    if (!sameGame(hidden, s)) fail(`after the browser was killed the game has ${game(s)}, it was hidden with ${game(hidden)}`);
    say(`browser killed 250 ms after the page was hidden: the next start has the same game (${game(s)})`);

    // 6. No network: the game starts from its offline copy.
    await server.close();
    await page.goto(url, {waitUntil: 'load'}).catch((e) => fail(`without a network the page does not load (${e.message})`));
    await waitFor('without a network the game draws its first frame', 20_000, () => firstFrameMs(page));
    s = await tapStart(page, new Finger(await page.createCDPSession()));
    if (!sameGame(hidden, s)) fail(`without a network the game has ${game(s)}, not the saved ${game(hidden)}`);
    say(`without a network: the game starts from its offline copy (${game(s)})`);
    consoleLog.assertClean('the later starts');
    await browser.close();
    browser = null;
    console.log(`web: download ${download} B gzip, first frame ${firstFrame} ms, play ${fps.toFixed(0)} fps`);
    return 0;
  } catch (e) {
    if (!(e instanceof CheckFailed)) throw e;
    say(`FAIL ${e.message} (the page's console: ${consoleLog.file})`);
    return 1;
  } finally {
    if (browser) await browser.close().catch(() => {});
    await server.close().catch(() => {});
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

process.exitCode = await run();
