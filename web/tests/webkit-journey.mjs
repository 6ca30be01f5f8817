// The load-and-play journey in WebKit: Debian's WebKitWebDriver drives its MiniBrowser (on a virtual X
// display when there is none) over plain W3C WebDriver HTTP, spoken with Node's own fetch. At phone
// size it loads the game, takes the gift and plays level 1 with pointer drags across the tiles.
//   node web/tests/webkit-journey.mjs SITE_DIR [SCREENSHOT_DIR]
// Exit 0 when it passes, and also when the driver cannot start here (it says why: skipped, not failed).
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { serve, waitServer, trace, sleep } from './lib.mjs';

const siteDir = process.argv[2];
const shots = process.argv[3];
const repo = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const words = fs.readFileSync(path.join(repo, 'assets/levels/1.txt'), 'utf8')
  .split('\n').slice(1).map((l) => l.trim().toUpperCase()).filter(Boolean);
const driverPath = process.env.VELMORA_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
const browserPath = process.env.VELMORA_WEBKIT_BROWSER ||
  ['/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser', '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.0/MiniBrowser',
   '/usr/lib/aarch64-linux-gnu/webkit2gtk-4.1/MiniBrowser'].find((p) => fs.existsSync(p));
const size = { width: 390, height: 844 };

function skip(why) {
  console.log('webkit journey: SKIPPED: ' + why);
  process.exit(0);
}

const freePort = () => new Promise((resolve, reject) => {
  const s = net.createServer();
  s.once('error', reject);
  s.listen(0, '127.0.0.1', () => { const { port } = s.address(); s.close(() => resolve(port)); });
});

// The driver, on a virtual display when there is none.
async function startDriver() {
  if (!fs.existsSync(driverPath)) skip(driverPath + ' is not installed (Debian package webkit2gtk-driver)');
  if (!browserPath) skip('no MiniBrowser of webkit2gtk found');
  const port = await freePort();
  let cmd = driverPath, args = [`--port=${port}`];
  if (!process.env.DISPLAY && !process.env.WAYLAND_DISPLAY) {
    if (spawnSync('sh', ['-c', 'command -v xvfb-run'], { stdio: 'ignore' }).status !== 0)
      skip('there is no display and xvfb-run is not installed (Debian package xvfb)');
    cmd = 'xvfb-run';
    args = ['-a', '-s', '-screen 0 1280x1024x24', driverPath, ...args];
  }
  // Its own process group, so that the display server and the browser go with it.
  const child = spawn(cmd, args, { stdio: ['ignore', 'ignore', 'pipe'], detached: true });
  let said = '';
  child.stderr.on('data', (d) => { said += d; });
  const base = `http://127.0.0.1:${port}`;
  for (let i = 0; i < 100; i++) {
    if (child.exitCode !== null) skip(`the driver stopped at start (${child.exitCode}): ${said.trim().slice(0, 300)}`);
    try { if ((await fetch(base + '/status')).ok) return { child, base }; } catch { /* not up yet */ }
    await sleep(100);
  }
  stop(child);
  skip('the driver did not answer in 10 s: ' + said.trim().slice(0, 300));
}
function stop(child) {
  try { process.kill(-child.pid, 'SIGTERM'); } catch { /* gone */ }
}

// One W3C WebDriver command; its value, or an error carrying the driver's message.
async function command(base, method, route, body) {
  const r = await fetch(base + route, {
    method, headers: { 'Content-Type': 'application/json' }, body: body === undefined ? undefined : JSON.stringify(body),
  });
  const json = await r.json().catch(() => ({}));
  if (!r.ok || (json.value && json.value.error))
    throw new Error(`${method} ${route}: ${(json.value && (json.value.error + ': ' + json.value.message)) || r.status}`);
  return json.value;
}

const { child: driver, base } = await startDriver();
const port = await freePort();
const url = `http://127.0.0.1:${port}/`;
const server = serve(siteDir, port);
let session = null, failed = null;
const s = (method, route, body) => command(base, method, `/session/${session}${route}`, body);
const run = (script, ...args) => s('POST', '/execute/sync', { script, args });

// The page's dump of visible texts and buttons (canvas pixels), and the canvas's place in the viewport.
const dump = () => run('return Module._velmora_web_dump ? Module.dump() : [];');
async function toView(x, y) {
  return run(`const c = document.getElementById('canvas'), r = c.getBoundingClientRect(), k = c.width / r.width;
              return { x: Math.round(r.left + arguments[0] / k), y: Math.round(r.top + arguments[1] / k) };`, x, y);
}
const find = (all, name) => all.filter((o) => o.path === name || o.path.endsWith('/' + name));
const visible = async (name) => find(await dump(), name).length > 0;
async function centre(name) {
  const found = find(await dump(), name);
  if (!found.length) throw new Error('nothing named ' + name + ' is visible');
  const [x, y, w, h] = found[found.length - 1].rect;
  return toView(x + w / 2, y + h / 2);
}
async function tiles() {
  return (await dump())
    .filter((o) => /Board|Layer|Hexa/i.test(o.path) && /^[A-Z]$/.test(o.text) && o.rect[2] > 10)
    .map((o) => ({ letter: o.text, x: o.rect[0] + o.rect[2] / 2, y: o.rect[1] + o.rect[3] / 2, size: o.rect[2] }));
}

// A finger (touch) where WebKit's driver offers one, else the mouse: down, moves, up.
let pointerType = 'touch';
async function gesture(points) {
  const steps = [{ type: 'pointerMove', duration: 0, x: points[0].x, y: points[0].y }, { type: 'pointerDown', button: 0 },
                 { type: 'pause', duration: 60 }];
  for (let i = 1; i < points.length; i++)
    for (let k = 1; k <= 4; k++) {
      const a = points[i - 1], b = points[i];
      steps.push({ type: 'pointerMove', duration: 25, x: Math.round(a.x + (b.x - a.x) * k / 4), y: Math.round(a.y + (b.y - a.y) * k / 4) });
    }
  steps.push({ type: 'pause', duration: 50 }, { type: 'pointerUp', button: 0 });
  const act = () => s('POST', '/actions', { actions: [{ type: 'pointer', id: 'finger', parameters: { pointerType }, actions: steps }] });
  try {
    await act();
  } catch (e) {
    if (pointerType !== 'touch') throw e;
    console.log('webkit journey: touch actions refused (' + e.message.slice(0, 120) + '); using the mouse');
    pointerType = 'mouse';
    await s('DELETE', '/actions').catch(() => {});
    await act();
  }
  await s('DELETE', '/actions').catch(() => {});
}
const tap = async (name) => { const p = await centre(name); await gesture([p]); await sleep(150); };
async function shot(name) {
  if (!shots) return;
  fs.mkdirSync(shots, { recursive: true });
  fs.writeFileSync(path.join(shots, name), Buffer.from(await s('GET', '/screenshot'), 'base64'));
}
async function until(what, test, ms) {
  const deadline = Date.now() + ms;
  while (Date.now() < deadline) {
    if (await test()) return;
    await sleep(250);
  }
  throw new Error('timed out waiting for ' + what);
}

try {
  await waitServer(url);
  try {
    const caps = await command(base, 'POST', '/session', { capabilities: { alwaysMatch: {
      'webkitgtk:browserOptions': { binary: browserPath, args: ['--automation'] },
    } } });
    session = caps.sessionId;
  } catch (e) {
    skip('the driver could not open a browser: ' + e.message.slice(0, 300));
  }
  console.log('webkit journey: ' + (await run('return navigator.userAgent;')));
  await s('POST', '/window/rect', size).catch((e) => console.log('webkit journey: window size refused: ' + e.message));
  await s('POST', '/url', { url });
  await until('the first frames', () => run('return !!(window.velmoraStats && window.velmoraStats.frames > 20);'), 90000);
  const inner = await run('return [innerWidth, innerHeight, devicePixelRatio, document.getElementById("canvas").width];');
  console.log(`webkit journey: loaded in ${Math.round(await run('return velmoraStats.firstFrameAt;'))} ms, viewport ${inner[0]} x ${inner[1]} ` +
              `at ${inner[2]}x, canvas ${inner[3]} px wide`);
  if (inner[0] > inner[1]) throw new Error(`the viewport is not portrait: ${inner[0]} x ${inner[1]}`);
  await shot('webkit-menu.png');

  await until('the menu', async () => (await visible('Gift')) || (await visible('Play')), 30000);
  if (await visible('Gift')) {
    await tap('Gift');
    await until('the gift popup', () => visible('Claim'), 15000);
    await sleep(800);
    await tap('Claim');
    await until('the gift popup to close', async () => !(await visible('Claim')), 15000);
    await sleep(1500);
  } else {
    throw new Error('no gift on a fresh profile');
  }
  await tap('Play');
  await until('the board', async () => (await tiles()).length > 0, 30000);
  await sleep(1000);
  await shot('webkit-level1.png');

  const left = new Set(words);
  const deadline = Date.now() + 180000;
  while (Date.now() < deadline && !(await visible('Next'))) {
    const all = await tiles();
    let moved = false;
    for (const w of [...left]) {
      const chain = trace(w, all);
      if (!chain) continue;
      const points = [];
      for (const t of chain) points.push(await toView(t.x, t.y));
      await gesture(points);
      left.delete(w);
      moved = true;
      await sleep(900);
      break;
    }
    if (!moved) await sleep(500);
  }
  if (!(await visible('Next'))) throw new Error(`level 1 was not won; words left: ${[...left].join(' ')}`);
  await sleep(1500);
  await shot('webkit-won.png');
  const saves = await run('return velmoraStats.saves;');
  if (!(saves > 0)) throw new Error('nothing was saved to IndexedDB');
  console.log(`webkit journey: PASSED (level 1 won by ${pointerType} drags, ${words.length - left.size} words, ${saves} saves)`);
} catch (e) {
  failed = e;
  if (session) {
    // What the page says (a message of its own, a missing feature) and shows.
    const said = await run('return (document.body.innerText || "").trim().slice(0, 400);').catch(() => '');
    if (said) console.log('webkit journey: the page says: ' + said.replace(/\s+/g, ' '));
    await shot('webkit-failed.png').catch(() => {});
  }
} finally {
  if (session) await command(base, 'DELETE', `/session/${session}`).catch(() => {});
  server.kill();
  stop(driver);
}
if (failed) {
  console.log('webkit journey: FAILED: ' + failed.message);
  process.exit(1);
}
