// Figures for the web build, measured, never asserted: what a first visit downloads (gzip), how long
// the page takes to its first frame on loopback at 1x and 4x CPU slowdown, and the worst frame while
// level 1 is played by touch at each rate (from the frame after the level's first).
//   node web/tests/measure.mjs SITE_DIR     prints one JSON line
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { serve, waitServer, launch, phone, ready, tap, tiles, playLevel, visible, sleep } from './lib.mjs';

const siteDir = process.argv[2];
const repo = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const words = fs.readFileSync(path.join(repo, 'assets/levels/1.txt'), 'utf8')
  .split('\n').slice(1).map((l) => l.trim().toUpperCase()).filter(Boolean);
const gz = (file) => zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;

const port = 20000 + Math.floor(Math.random() * 2000);
const url = `http://127.0.0.1:${port}/`;
const server = serve(siteDir, port);
const figures = { sizes: {}, runs: {} };
try {
  await waitServer(url);
  for (const rate of [1, 4]) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-measure-'));
    const browser = await launch(profile);
    try {
      const p = await browser.newPage();
      await p.emulate(phone(390, 844));
      const cdp = await p.target().createCDPSession();
      await cdp.send('Emulation.setCPUThrottlingRate', { rate });
      await p.goto(url);
      await ready(p);
      const loadMs = await p.evaluate(() => window.velmoraStats.firstFrameAt);
      if (await visible(p, 'Gift')) {
        await tap(p, 'Gift');
        await sleep(800 * rate);
        await tap(p, 'Claim');
        await sleep(2500);
      }
      await tap(p, 'Play');
      await sleep(1500 * rate);
      while (!(await tiles(p)).length) await sleep(200);
      await sleep(1000);
      await p.evaluate(() => { window.velmoraStats.worstFrameMs = 0; window.velmoraStats.slowFrames = []; });
      const won = await playLevel(p, words, 120 * rate);
      const stats = await p.evaluate(() => window.velmoraStats);
      figures.runs[rate + 'x'] = { firstFrameMs: Math.round(loadMs), worstFrameMs: +stats.worstFrameMs.toFixed(1),
                                   frames: stats.frames, levelWon: won,
                                   slowFrames: (stats.slowFrames || []).length, slowest: (stats.slowFrames || []).sort((a, b) => b[1] - a[1]).slice(0, 8) };
      const files = await p.evaluate(async () => {
        const out = [];
        for (const k of await caches.keys())
          for (const r of await (await caches.open(k)).keys()) out.push(new URL(r.url).pathname);
        return out;
      });
      if (rate === 1) {
        const site = (n) => path.join(siteDir, n.replace(/^\//, '') || 'index.html');
        const first = [...new Set(files.map((f) => (f === '/' ? '/index.html' : f)))]
          .filter((f) => !f.includes('/lazy/') || f.includes('/1_Position'));
        figures.sizes = {
          wasmBytes: fs.statSync(site('velmora_web.wasm')).size, wasmGzip: gz(site('velmora_web.wasm')),
          dataBytes: fs.statSync(site('data.data')).size, dataGzip: gz(site('data.data')),
          firstVisitFiles: first.length,
          firstVisitGzip: first.reduce((sum, f) => sum + (fs.existsSync(site(f)) ? gz(site(f)) : 0), 0),
        };
      }
    } finally {
      await browser.close().catch(() => {});
      fs.rmSync(profile, { recursive: true, force: true });
    }
  }
} finally {
  server.kill();
}
console.log(JSON.stringify(figures));
