// What the browser tests share: a server, Debian's chromium through puppeteer-core, and a finger on
// the game's canvas (objects found through the page's dump of visible texts and buttons).
import { spawn } from 'node:child_process';
import puppeteer from 'puppeteer-core';

const executablePath = process.env.VELMORA_CHROMIUM || '/usr/bin/chromium';
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A static server of our own, so that it can be stopped and started mid-journey.
export function serve(siteDir, port) {
  const child = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', '--directory', siteDir, String(port)],
                      { stdio: ['ignore', 'ignore', 'ignore'] });
  return child;
}
export async function waitServer(url) {
  for (let i = 0; i < 100; i++) {
    try { if ((await fetch(url)).ok) return; } catch { /* not up yet */ }
    await sleep(100);
  }
  throw new Error('the server did not start');
}

export const phone = (width, height) => ({
  viewport: { width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36',
});

export async function launch(userDataDir) {
  const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  return puppeteer.launch({ executablePath, headless: 'new', userDataDir, args });
}

export async function open(browser, url, size) {
  const page = await browser.newPage();
  page.on('pageerror', (e) => console.log('  page error: ' + e.message));
  page.on('console', (m) => { if (m.type() === 'error') console.log('  console: ' + m.text()); });
  page.on('requestfailed', (r) => console.log('  request failed: ' + r.url()));
  await page.emulate(phone(...size));
  await page.goto(url);
  return page;
}

export async function ready(page) {
  await page.waitForFunction(() => window.velmoraStats && window.velmoraStats.frames > 20, { timeout: 90000 });
}

export const dump = (page) => page.evaluate(() => Module.dump());

// An object's centre in CSS pixels: canvas pixels over the device pixel ratio, from the canvas's corner.
export async function centre(page, name) {
  const found = (await dump(page)).filter((o) => o.path === name || o.path.endsWith('/' + name));
  if (found.length === 0) throw new Error('nothing named ' + name + ' is visible');
  const [x, y, w, h] = found[found.length - 1].rect;
  return toCss(page, x + w / 2, y + h / 2);
}
export async function toCss(page, x, y) {
  return page.evaluate((x, y) => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    const scale = document.getElementById('canvas').width / r.width;
    return { x: r.left + x / scale, y: r.top + y / scale };
  }, x, y);
}
export async function visible(page, name) {
  return (await dump(page)).some((o) => o.path === name || o.path.endsWith('/' + name));
}
export async function textOf(page, name) {
  const o = (await dump(page)).filter((o) => o.path === name || o.path.endsWith('/' + name));
  return o.length ? o[o.length - 1].text : undefined;
}

// A finger down, a frame or two, and up: what a tap is on a phone.
export async function tap(page, name) {
  const p = await centre(page, name);
  await page.touchscreen.touchStart(p.x, p.y);
  await sleep(60);
  await page.touchscreen.touchEnd();
  await sleep(60);
}

// The board's letter tiles: objects under the board whose text is one letter.
export async function tiles(page) {
  return (await dump(page))
    .filter((o) => /Board|Layer|Hexa/i.test(o.path) && /^[A-Z]$/.test(o.text) && o.rect[2] > 10)
    .map((o) => ({ letter: o.text, x: o.rect[0] + o.rect[2] / 2, y: o.rect[1] + o.rect[3] / 2, size: o.rect[2] }));
}

// A chain of neighbouring tiles spelling the word (neighbours: centres closer than 1.4 tile widths).
export function trace(word, all) {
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
export async function drag(page, chain) {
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

export async function playLevel(page, words, seconds) {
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

