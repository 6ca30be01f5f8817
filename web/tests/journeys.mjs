// Browser journeys against a built site, in Debian's chromium driven by puppeteer-core:
//   node web/tests/journeys.mjs SITE_DIR OUT_DIR
// A phone-sized page with touch: the gift, level 1 played by touch drags, a reload that keeps the
// progress, a second tab refused, history back as the back key, a restart offline from the service
// worker with the server stopped, a new version taken at the next start, and screenshots at 390 x 844
// and 360 x 780, the word list and the sounds after the first frame, the browser's language, and a
// notched phone's safe area. Exit 0 when all pass.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { serve, waitServer, launch, open, phone, ready, visible, textOf, tap, tiles, trace, drag, playLevel, sleep,
         toCss, dump } from './lib.mjs';

const [siteDir, outDir] = process.argv.slice(2);
if (!siteDir || !outDir) {
  console.error('usage: journeys.mjs SITE_DIR OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const repo = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');

let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures++;
}

const levelWords = fs.readFileSync(path.join(repo, 'assets/levels/1.txt'), 'utf8')
  .split('\n').slice(1).map((l) => l.trim().toUpperCase()).filter(Boolean);

// A word of the shipped list traceable on the board that is no answer and starts with none: a
// bonus word, taken into the jar when dragged.
const listed = zlib.gunzipSync(fs.readFileSync(path.join(siteDir, 'lazy/words/english.txt.gz'))).toString()
  .split('\n').map((w) => w.trim().toUpperCase()).filter((w) => /^[A-Z]{4,}$/.test(w));
function bonusWordOn(all) {
  const letters = new Set(all.map((t) => t.letter));
  for (const w of listed) {
    if (![...w].every((c) => letters.has(c)) || levelWords.some((a) => w.startsWith(a))) continue;
    const chain = trace(w, all);
    if (chain) return { word: w, chain };
  }
  return null;
}

// A page opened after `before` has set what the browser emulates (its language, its safe area).
async function openWith(browser, size, before) {
  const page = await browser.newPage();
  page.on('pageerror', (e) => console.log('  page error: ' + e.message));
  await page.emulate(phone(...size));
  await before(await page.target().createCDPSession());
  await page.goto(url);
  await ready(page);
  await sleep(500);
  return page;
}

// A copy of the site is served, so that a new version of it can be put in its place.
const served = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-site-'));
fs.cpSync(siteDir, served, { recursive: true });
const port = 18000 + Math.floor(Math.random() * 2000);
const url = `http://127.0.0.1:${port}/`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-chromium-'));
let server = serve(siteDir, port);
let browser;
try {
  await waitServer(url);
  browser = await launch(profile);
  let page = await open(browser, url, [390, 844]);
  const started = Date.now();
  await ready(page);
  console.log(`  first frame after ${Date.now() - started} ms`);
  check(await visible(page, 'Gift'), 'a fresh start offers the daily gift');
  const pixels = await page.evaluate(() => {
    const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
    return { width: c.width, height: c.height, css: [r.width, r.height], ratio: devicePixelRatio };
  });
  check(pixels.width === Math.round(pixels.css[0] * pixels.ratio) && pixels.height === Math.round(pixels.css[1] * pixels.ratio),
        'the canvas is drawn in device pixels (' + JSON.stringify(pixels) + ')');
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

  // The word list and the sounds are no part of the first download: they come after the first frame,
  // and the game takes them up as they arrive.
  const later = ['/assets/sounds/music.ogg', '/assets/sounds/button.wav', '/assets/words/english.txt.gz'];
  check(!/words\/english|sounds\//.test(fs.readFileSync(path.join(siteDir, 'data.js'), 'utf8')),
        'the first package holds neither the word list nor the sounds');
  const arrived = await page.waitForFunction((later) => later.every((f) => window.velmoraStats.arrived.includes(f)),
                                             { timeout: 30000 }, later).then(() => true, () => false);
  const when = await page.evaluate(() => [window.velmoraStats.firstFrameAt, window.velmoraStats.laterFrom]);
  check(arrived && when[1] >= when[0], `the word list and the sounds arrive after the first frame (${when.map(Math.round)} ms)`);
  console.log(`  the word list read between frames in ${(await page.evaluate(() => window.velmoraStats.wordsReadMs)).toFixed(1)} ms`);
  check(await page.evaluate(() => Module._velmora_web_music_playing()) === 1, 'the music plays once it has arrived');
  const bonus = bonusWordOn(await tiles(page));
  if (bonus) await drag(page, bonus.chain);
  await sleep(1500);
  const jar = await textOf(page, 'BonusJar/Count');
  check(bonus && jar === '1/10', `a bonus word counts once the list is in (${bonus && bonus.word}: jar ${jar})`);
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
  // A keyboard too: Tab shows the focus ring on the menu's buttons.
  await page.keyboard.press('Tab');
  await sleep(200);
  check(await visible(page, 'FocusRing/Frame/Top'), 'Tab shows the focus ring');
  await page.keyboard.press('Escape');  // the back key: the menu stays, nothing quits
  await sleep(300);
  check(await visible(page, 'Menu/Play'), 'the back key on the menu leaves the game running');

  // A browser without WebAssembly tail calls is told so, instead of a page that never starts.
  const old = await browser.newPage();
  await old.evaluateOnNewDocument(() => { WebAssembly.validate = () => false; });
  await old.goto(url);
  await old.waitForFunction(() => /lacks WebAssembly tail calls/.test(document.getElementById('message').textContent),
                            { timeout: 10000 })
    .then(() => check(true, 'a browser lacking tail calls gets a clear message'),
          () => check(false, 'a browser lacking tail calls gets a clear message'));
  await old.close();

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
  // The save out to a file from the settings drawer, changed, and back in.
  const downloads = path.join(outDir, 'downloads');
  fs.rmSync(downloads, { recursive: true, force: true });
  fs.mkdirSync(downloads, { recursive: true });
  await (await page.target().createCDPSession()).send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await tap(page, 'Menu/TopSafeArea/Settings');
  await sleep(600);
  await page.screenshot({ path: path.join(outDir, 'drawer-390x844.png') });
  await tap(page, 'ExportSave');
  await page.waitForFunction(() => window.velmoraStats && window.velmoraStats.actionResult, { timeout: 30000 });
  for (let i = 0; i < 50 && !fs.readdirSync(downloads).some((n) => n.endsWith('.json')); i++) await sleep(100);
  const exported = fs.readdirSync(downloads).find((n) => n.endsWith('.json'));
  let save = null;
  try { save = JSON.parse(fs.readFileSync(path.join(downloads, exported), 'utf8')); } catch { /* checked below */ }
  const profileData = save && typeof save.Data === 'string' ? JSON.parse(save.Data) : null;
  check(profileData !== null, 'Export writes the save as a JSON file (' + exported + ')');
  await ready(page);
  if (profileData) {
    profileData.gold = 4321;
    save.Data = JSON.stringify(profileData);
    const changed = path.join(outDir, 'changed-save.json');
    fs.writeFileSync(changed, JSON.stringify(save));
    await tap(page, 'Menu/TopSafeArea/Settings');
    await sleep(600);
    const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 10000 }), tap(page, 'ImportSave')]);
    await chooser.accept([changed]);
    await page.waitForFunction(() => window.velmoraStats && window.velmoraStats.actionResult, { timeout: 30000 });
    const result = await page.evaluate(() => window.velmoraStats.actionResult);
    await ready(page);
    await sleep(500);
    check(result.status === 0 && await textOf(page, 'GoldText') === '4321',
          'Import reads a save file back (' + result.text + ', gold ' + await textOf(page, 'GoldText') + ')');
  }
  await sleep(3000);  // the background fetches of the next levels' position files
  const cached = await page.evaluate(async () => {
    const names = [];
    for (const k of await caches.keys())
      for (const r of await (await caches.open(k)).keys()) if (r.url.includes('/lazy/')) names.push(r.url.split('/').pop());
    return names;
  });
  check(cached.includes('2_Position.json.gz'), 'the next level\'s position file is in the cache (' + cached.join(' ') + ')');
  // The browser is closed as a person closes it, with time to write its caches to disk.
  await page.close();
  await sleep(8000);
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
  const controlled = await page.evaluate(() => !!navigator.serviceWorker.controller);
  check(controlled, 'offline, the service worker serves the page');
  await page.waitForFunction(() => (window.velmoraStats.prefetched || []).includes(2), { timeout: 15000 })
    .then(() => check(true, 'offline, the page takes level 2\'s position file from the cache'),
          () => check(false, 'offline, the page takes level 2\'s position file from the cache'));
  check((await tiles(page)).length > 0, 'offline, level 2 opens (its position file came from the cache)');
  await page.waitForFunction((later) => later.every((f) => window.velmoraStats.arrived.includes(f)), { timeout: 15000 }, later)
    .then(() => check(true, 'offline, the word list and the sounds come from the cache'),
          () => check(false, 'offline, the word list and the sounds come from the cache'));
  await page.screenshot({ path: path.join(outDir, 'level2-offline-360x780.png') });
  const stats = await page.evaluate(() => window.velmoraStats);
  console.log(`  worst frame after the first: ${stats.worstFrameMs.toFixed(1)} ms`);
  await browser.close();

  // A new version on the server: the running start keeps the old one, the next start has the new.
  const sw = fs.readFileSync(path.join(served, 'sw.js'), 'utf8');
  const oldVersion = /const VERSION = '([^']+)'/.exec(sw)[1];
  fs.writeFileSync(path.join(served, 'sw.js'), sw.replace(oldVersion, oldVersion + 'n'));
  server = serve(served, port);
  await waitServer(url);
  const cacheNames = (p) => p.evaluate(async () => (await caches.keys()).join(' '));
  browser = await launch(profile);
  page = await open(browser, url, [390, 844]);
  await ready(page);
  // The new worker installs in the background and waits for the old one's pages to go.
  await page.waitForFunction(async () => !!(await navigator.serviceWorker.getRegistration()).waiting, { timeout: 60000 })
    .catch(() => {});
  const during = await cacheNames(page);
  await browser.close();
  browser = await launch(profile);
  page = await open(browser, url, [390, 844]);
  await ready(page);
  await sleep(1000);
  const after = (await cacheNames(page)).split(' ').filter((k) => !k.endsWith('-levels')).join(' ');
  check(during.includes('velmora-' + oldVersion) && after === 'velmora-' + oldVersion + 'n',
        `a new version is taken at the next start (while running: ${during}; next start: ${after})`);
  await browser.close();

  // The browser's language is the game's: Turkish tables for a Turkish browser, English for one the
  // game has no table for.
  browser = await launch(profile);
  for (const [locale, label] of [['tr-TR', 'Bölüm 2'], ['de-DE', 'Level 2']]) {
    const p = await openWith(browser, [390, 844], (cdp) => cdp.send('Emulation.setUserAgentOverride',
                                                                   { userAgent: phone(390, 844).userAgent, acceptLanguage: locale }));
    const language = await p.evaluate(() => navigator.language);
    const shown = await textOf(p, 'Play/Level');
    check(language === locale && shown === label, `a ${language} browser shows the menu's "${shown}"`);
    await p.screenshot({ path: path.join(outDir, `menu-${locale}-390x844.png`) });
    await p.close();
  }

  // A phone with a notch and a home bar: the canvas keeps out of both insets, so the header and the
  // booster strip are drawn where the phone shows them.
  const insets = { top: 47, bottom: 34 };
  const notched = await openWith(browser, [390, 844], (cdp) => cdp.send('Emulation.setSafeAreaInsetsOverride',
    { insets: { top: insets.top, topMax: insets.top, bottom: insets.bottom, bottomMax: insets.bottom,
                left: 0, leftMax: 0, right: 0, rightMax: 0 } }));
  const inside = async (names) => {
    const out = [];
    for (const o of await dump(notched)) {
      if (!names.some((n) => o.path.endsWith(n))) continue;
      const a = await toCss(notched, o.rect[0], o.rect[1]), b = await toCss(notched, o.rect[0] + o.rect[2], o.rect[1] + o.rect[3]);
      out.push(a.y >= insets.top - 0.5 && b.y <= 844 - insets.bottom + 0.5 ? null : `${o.path} ${Math.round(a.y)}..${Math.round(b.y)}`);
    }
    return { count: out.length, outside: out.filter(Boolean) };
  };
  const box = await notched.evaluate(() => { const r = document.getElementById('canvas').getBoundingClientRect(); return [r.top, r.bottom]; });
  check(box[0] === insets.top && box[1] === 844 - insets.bottom, `the canvas spans the safe area only (${box})`);
  await notched.screenshot({ path: path.join(outDir, 'menu-insets-390x844.png') });
  await tap(notched, 'Play');
  await sleep(3000);
  const shown = await inside(['TopSafeArea/Settings', 'Header/TextInfor0', 'GoldText', 'BoosterHint', 'BoosterShuffle',
                               'BoosterFullWord']);
  check(shown.count >= 6 && shown.outside.length === 0,
        `the header and the booster strip keep out of the insets (${shown.count} seen; outside: ${shown.outside.join(', ')})`);
  await notched.screenshot({ path: path.join(outDir, 'level-insets-390x844.png') });
  await notched.close();
} catch (e) {
  check(false, 'journey ran to its end: ' + e.message);
} finally {
  if (browser) await browser.close().catch(() => {});
  server.kill();
  fs.rmSync(profile, { recursive: true, force: true });
  fs.rmSync(served, { recursive: true, force: true });
}
console.log(failures ? `${failures} check(s) failed` : 'all journeys passed');
process.exit(failures ? 1 : 0);
