// Figures for the web build, measured, never asserted: what a first visit downloads (gzip), how long
// the page takes to its first frame on loopback at 1x and 4x CPU slowdown, and the frames of level 1
// played by touch at each rate, from the frame after the level's first through the win (its popup,
// coin flights and particles), until the Next button has been up for a while.
//   node web/tests/measure.mjs SITE_DIR [RUNS]   prints a summary and one JSON line
// With RUNS > 1 each rate is measured that many times in fresh browsers, and the summary gives the
// median and the worst over the runs (the machine may be shared: one run is one sample).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { serve, waitServer, launch, phone, ready, tap, tiles, playLevel, visible, sleep } from './lib.mjs';

const siteDir = process.argv[2];
const runs = Math.max(1, Number(process.argv[3] || 1));
const repo = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const words = fs.readFileSync(path.join(repo, 'assets/levels/1.txt'), 'utf8')
  .split('\n').slice(1).map((l) => l.trim().toUpperCase()).filter(Boolean);
function median(values) {
  const v = [...values].sort((a, b) => a - b);
  if (!v.length) return 0;
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
}
const gz = (file) => zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;

const port = 20000 + Math.floor(Math.random() * 2000);
const url = `http://127.0.0.1:${port}/`;
const server = serve(siteDir, port);
const figures = { sizes: {}, runs: {} };
try {
  await waitServer(url);
  for (const rate of [1, 4]) for (let run = 0; run < runs; run++) {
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
      // Every frame's time from here on, whatever the page itself keeps.
      await p.evaluate(() => {
        const times = window.velmoraFrameTimes = [];
        const before = Module.onFrame;
        Module.onFrame = (ms) => { times.push(ms); before(ms); };
      });
      const won = await playLevel(p, words, 120 * rate);
      if (won) await sleep(4000);  // the win's popup, coins and particles play out
      const times = await p.evaluate(() => window.velmoraFrameTimes);
      const slow = times.map((ms, i) => [i + 1, +ms.toFixed(1)]).filter(([, ms]) => ms > 1000 / 60);
      const sample = { firstFrameMs: Math.round(loadMs), levelWon: won, frames: times.length,
                       worstFrameMs: +Math.max(0, ...times).toFixed(1), medianFrameMs: +median(times).toFixed(2),
                       over16_7: slow.length, slowest: slow.sort((a, b) => b[1] - a[1]).slice(0, 8) };
      (figures.runs[rate + 'x'] ||= []).push(sample);
      console.log(`measure: ${rate}x run ${run + 1}: first frame ${sample.firstFrameMs} ms; level 1 ${won ? 'won' : 'NOT won'}, ` +
                  `${sample.frames} frames, median ${sample.medianFrameMs} ms, worst ${sample.worstFrameMs} ms, ` +
                  `${sample.over16_7} over 16.7 ms` + (slow.length ? ` (frame:ms ${sample.slowest.map((f) => f.join(':')).join(' ')})` : ''));
      const files = await p.evaluate(async () => {
        const out = [];
        for (const k of await caches.keys())
          for (const r of await (await caches.open(k)).keys()) out.push(new URL(r.url).pathname);
        return out;
      });
      if (rate === 1 && run === 0) {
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
for (const [rate, samples] of Object.entries(figures.runs)) {
  const pick = (k) => samples.map((r) => r[k]);
  figures[rate] = { firstFrameMsMedian: median(pick('firstFrameMs')), worstFrameMsMedian: median(pick('worstFrameMs')),
                    worstFrameMsWorst: Math.max(...pick('worstFrameMs')), over16_7Median: median(pick('over16_7')),
                    over16_7Worst: Math.max(...pick('over16_7')), runs: samples.length };
  const f = figures[rate];
  console.log(`measure: ${rate} over ${f.runs} run(s): first frame ${f.firstFrameMsMedian} ms (median); worst frame ` +
              `${f.worstFrameMsMedian} ms median, ${f.worstFrameMsWorst} ms worst; frames over 16.7 ms ` +
              `${f.over16_7Median} median, ${f.over16_7Worst} worst`);
}
const z = figures.sizes;
console.log(`measure: wasm ${z.wasmBytes} B (${z.wasmGzip} gzip), data ${z.dataBytes} B (${z.dataGzip} gzip), ` +
            `first visit ${z.firstVisitFiles} files, ${z.firstVisitGzip} B gzip`);
console.log(JSON.stringify(figures));
