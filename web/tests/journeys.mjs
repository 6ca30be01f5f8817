// Browser journeys against a built site, in Debian's chromium driven by puppeteer-core:
//   node web/tests/journeys.mjs SITE_DIR OUT_DIR
// A phone-sized page with touch: the gift, level 1 played by touch drags, a reload that keeps the
// progress, a second tab refused, history back as the back key, a restart offline from the service
// worker with the server stopped, and screenshots at 390 x 844 and 360 x 780. Exit 0 when all pass.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [siteDir, outDir] = process.argv.slice(2);
if (!siteDir || !outDir) {
  console.error('usage: journeys.mjs SITE_DIR OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const repo = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const executablePath = process.env.VELMORA_CHROMIUM || '/usr/bin/chromium';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures++;
}

// A static server of our own, so that it can be stopped and started mid-journey.
function serve(port) {
  const child = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', '--directory', siteDir, String(port)],
                      { stdio: ['ignore', 'ignore', 'ignore'] });
  return child;
}
async function waitServer(url) {
  for (let i = 0; i < 100; i++) {
    try { if ((await fetch(url)).ok) return; } catch { /* not up yet */ }
    await sleep(100);
  }
  throw new Error('the server did not start');
}

const phone = (width, height) => ({
  viewport: { width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36',
});

async function launch(userDataDir) {
  const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  return puppeteer.launch({ executablePath, headless: 'new', userDataDir, args });
}

async function open(browser, url, size) {
  const page = await browser.newPage();
  page.on('pageerror', (e) => console.log('  page error: ' + e.message));
  page.on('console', (m) => { if (m.type() === 'error') console.log('  console: ' + m.text()); });
  await page.emulate(phone(...size));
  await page.goto(url);
  return page;
}

async function ready(page) {
  await page.waitForFunction(() => window.velmoraStats && window.velmoraStats.frames > 20, { timeout: 90000 });
}

const dump = (page) => page.evaluate(() => Module.dump());

// An object's centre in CSS pixels: canvas pixels over the device pixel ratio, from the canvas's corner.
async function centre(page, name) {
  const found = (await dump(page)).filter((o) => o.path === name || o.path.endsWith('/' + name));
  if (found.length === 0) throw new Error('nothing named ' + name + ' is visible');
  const [x, y, w, h] = found[found.length - 1].rect;
  return toCss(page, x + w / 2, y + h / 2);
}
async function toCss(page, x, y) {
  return page.evaluate((x, y) => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    const scale = document.getElementById('canvas').width / r.width;
    return { x: r.left + x / scale, y: r.top + y / scale };
  }, x, y);
}
async function visible(page, name) {
  return (await dump(page)).some((o) => o.path === name || o.path.endsWith('/' + name));
}
async function textOf(page, name) {
  const o = (await dump(page)).filter((o) => o.path === name || o.path.endsWith('/' + name));
  return o.length ? o[o.length - 1].text : undefined;
}

// A finger down, a frame or two, and up: what a tap is on a phone.
async function tap(page, name) {
  const p = await centre(page, name);
  await page.touchscreen.touchStart(p.x, p.y);
  await sleep(60);
  await page.touchscreen.touchEnd();
  await sleep(60);
}

// The board's letter tiles: objects under the board whose text is one letter.
async function tiles(page) {
  return (await dump(page))
    .filter((o) => /Board|Layer|Hexa/i.test(o.path) && /^[A-Z]$/.test(o.text) && o.rect[2] > 10)
    .map((o) => ({ letter: o.text, x: o.rect[0] + o.rect[2] / 2, y: o.rect[1] + o.rect[3] / 2, size: o.rect[2] }));
}

// A chain of neighbouring tiles spelling the word (neighbours: centres closer than 1.4 tile widths).
function trace(word, all) {
  const chain = [];
  const near = (a, b) => Math.hypot(a.x - b.x, a.y - b.y) < 1.4 * Math.max(a.size, b.size);
  const extend = (t) => {
    if (chain.includes(t) || t.letter !== word[chain.length]) return false;
    if (chain.length && !near(chain[chain.length - 1], t)) return false;
    chain.push(t);
    if (chain.length === word.length) return true;
    for (const n of all) if (extend(n)) return true;
    chain.pop();
    return false;
  };
  for (const t of all) if (extend(t)) return chain;
  return null;
}

// Drags a finger across the tiles, a few moves between each, as a player would.
async function drag(page, chain) {
  const points = [];
  for (const t of chain) points.push(await toCss(page, t.x, t.y));
  await page.touchscreen.touchStart(points[0].x, points[0].y);
  await sleep(50);
  for (let i = 1; i < points.length; i++) {
    for (let s = 1; s <= 4; s++) {
      const a = points[i - 1], b = points[i];
      await page.touchscreen.touchMove(a.x + (b.x - a.x) * s / 4, a.y + (b.y - a.y) * s / 4);
      await sleep(25);
    }
  }
  await sleep(50);
  await page.touchscreen.touchEnd();
}

async function playLevel(page, words, seconds) {
  const left = new Set(words);
  const deadline = Date.now() + seconds * 1000;
  while (Date.now() < deadline) {
    if (await visible(page, 'Next')) return true;
    const all = await tiles(page);
    let moved = false;
    for (const w of [...left]) {
      const chain = trace(w, all);
      if (!chain) continue;
      await drag(page, chain);
      left.delete(w);
      moved = true;
      await sleep(900);
      break;
    }
    if (!moved) await sleep(500);
  }
  return visible(page, 'Next');
}

const levelWords = fs.readFileSync(path.join(repo, 'assets/levels/1.txt'), 'utf8')
  .split('\n').slice(1).map((l) => l.trim().toUpperCase()).filter(Boolean);

const port = 18000 + Math.floor(Math.random() * 2000);
const url = `http://127.0.0.1:${port}/`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-chromium-'));
let server = serve(port);
let browser;
try {
  await waitServer(url);
  browser = await launch(profile);
  let page = await open(browser, url, [390, 844]);
  const started = Date.now();
  await ready(page);
  console.log(`  first frame after ${Date.now() - started} ms`);
  check(await visible(page, 'Gift'), 'a fresh start offers the daily gift');
  await page.screenshot({ path: path.join(outDir, 'gift-390x844.png') });

  const installable = await page.target().createCDPSession()
    .then((s) => s.send('Page.getInstallabilityErrors')).then((r) => r.installabilityErrors);
  check(installable.length === 0, 'the page is installable (' + JSON.stringify(installable) + ')');

  const gold = Number(await textOf(page, 'GoldText'));
  await tap(page, 'Gift');
  await sleep(800);
  await tap(page, 'Claim');
  await sleep(2500);
  const goldAfter = Number(await textOf(page, 'GoldText'));
  check(goldAfter > gold && !(await visible(page, 'Gift')), `the gift taken by touch (gold ${gold} -> ${goldAfter})`);

  await tap(page, 'Play');
  await sleep(3000);
  check((await tiles(page)).length > 0, 'Play opens level 1 with its tiles');
  await page.screenshot({ path: path.join(outDir, 'level1-390x844.png') });
  check(await playLevel(page, levelWords, 90), 'level 1 won by touch drags (' + levelWords.join(' ') + ')');
  await page.screenshot({ path: path.join(outDir, 'win-390x844.png') });
  await tap(page, 'Next');
  await sleep(1000);
  // An interstitial may follow a win: closed with its button once its countdown allows.
  for (let i = 0; i < 20 && await visible(page, 'AdClose'); i++) {
    await tap(page, 'AdClose').catch(() => {});
    await sleep(500);
  }
  await sleep(2500);
  await page.screenshot({ path: path.join(outDir, 'level2-390x844.png') });

  // History back is the back key: from the level to the menu, and the page stays.
  await page.goBack();
  await sleep(1200);
  await page.screenshot({ path: path.join(outDir, 'after-back-390x844.png') });
  check(await visible(page, 'Menu/Play'), 'browser back goes from the level to the menu');
  check(page.url().startsWith(url), 'the page is still open after back');

  const second = await open(browser, url, [390, 844]);
  await second.waitForFunction(() => window.velmoraStats && window.velmoraStats.openElsewhere, { timeout: 20000 })
    .then(() => check(true, 'a second tab says the game is open elsewhere'),
          () => check(false, 'a second tab says the game is open elsewhere'));
  await second.screenshot({ path: path.join(outDir, 'second-tab.png') });
  await second.close();

  await page.reload();
  await ready(page);
  await sleep(500);
  check(await textOf(page, 'Play/Level') === 'Level 2', 'after a reload the menu offers level 2');
  await sleep(3000);  // the background fetches of the next levels' position files
  const cached = await page.evaluate(async () => {
    const names = [];
    for (const k of await caches.keys())
      for (const r of await (await caches.open(k)).keys()) if (r.url.includes('/lazy/')) names.push(r.url.split('/').pop());
    return names;
  });
  check(cached.includes('2_Position.json.gz'), 'the next level\'s position file is in the cache (' + cached.join(' ') + ')');
  await browser.close();

  // Offline: the server stopped, a new browser on the same profile starts from the service worker.
  server.kill();
  await sleep(300);
  browser = await launch(profile);
  page = await open(browser, url, [360, 780]);
  await ready(page);
  await sleep(500);
  check(await textOf(page, 'Play/Level') === 'Level 2', 'offline, after a browser restart, the game starts at level 2');
  await page.screenshot({ path: path.join(outDir, 'menu-offline-360x780.png') });
  await tap(page, 'Play');
  await sleep(3000);
  check((await tiles(page)).length > 0, 'offline, level 2 opens (its position file came from the cache)');
  await page.screenshot({ path: path.join(outDir, 'level2-offline-360x780.png') });
  const stats = await page.evaluate(() => window.velmoraStats);
  console.log(`  worst frame after the first: ${stats.worstFrameMs.toFixed(1)} ms`);
} catch (e) {
  check(false, 'journey ran to its end: ' + e.message);
} finally {
  if (browser) await browser.close().catch(() => {});
  server.kill();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(failures ? `${failures} check(s) failed` : 'all journeys passed');
process.exit(failures ? 1 : 0);
