// The page around the game: feature check, one game per save across tabs, the loading bar, saves in
// IndexedDB, position files fetched per level and the word list and sounds after the first frame, the
// browser's language, the canvas fitted to the safe area, history as back.
'use strict';
(function () {
  const loading = document.getElementById('loading');
  const fill = document.getElementById('fill');
  const message = document.getElementById('message');
  const canvas = document.getElementById('canvas');
  const stats = window.velmoraStats = { frames: 0, worstFrameMs: 0, firstFrameAt: 0, saves: 0, started: performance.now() };

  function say(text, percent) {
    message.textContent = text;
    // A message without a percentage is not progress: no bar under it.
    document.getElementById('bar').classList.toggle('hidden', percent === undefined);
    if (percent !== undefined) fill.style.width = percent + '%';
    loading.classList.remove('hidden');
  }

  // The build needs WebAssembly with tail calls (its coroutines use them).
  function missingFeature() {
    if (typeof WebAssembly !== 'object') return 'WebAssembly';
    const tailCall = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0,
                                     10, 6, 1, 4, 0, 18, 0, 11]);
    if (!WebAssembly.validate(tailCall)) return 'WebAssembly tail calls';
    if (!window.indexedDB) return 'IndexedDB';
    return null;
  }

  // The canvas takes the safe area, kept portrait: on a wide screen it is centred at a phone's aspect.
  const safe = document.getElementById('safe');
  function fit() {
    const r = safe.getBoundingClientRect();
    let w = r.width, h = r.height;
    if (w > h * 0.75) w = Math.round(h * 9 / 16);
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
    canvas.style.left = Math.round(r.left + (r.width - w) / 2) + 'px';
    canvas.style.top = r.top + 'px';
  }
  window.addEventListener('resize', fit);
  fit();

  // Saves: IndexedDB under /save, written after every commit and whenever the page may go away.
  let syncing = false, again = false, waiting = [], failures = 0;
  function persist(then) {
    if (then) waiting.push(then);
    if (!window.Module || !Module.FS) return;
    if (syncing) { again = true; return; }
    syncing = true;
    Module.FS.syncfs(false, (err) => {
      syncing = false;
      if (err) {
        // A file the store removed while the copy was under way (a journal, say): copy again shortly.
        if (++failures <= 5) { setTimeout(persist, 100); return; }
        console.error('Saving to IndexedDB failed: ' + (err.message || err.errno || err));
      } else {
        failures = 0;
        stats.saves++;
      }
      if (again) { again = false; persist(); return; }
      const done = waiting;
      waiting = [];
      for (const f of done) f();
    });
  }

  // Export and import from the settings drawer: the page starts again running the program's own
  // --export-save or --import-save on the saves in IndexedDB, then once more as the game.
  function restartFor(action, text) {
    persist(() => {
      sessionStorage.setItem('velmora-action', action);
      if (text !== undefined) sessionStorage.setItem('velmora-import', text);
      location.reload();
    });
  }
  function pickImport() {
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = '.json,application/json';
    input.onchange = async () => {
      const file = input.files && input.files[0];
      if (!file) return;
      if (file.size > 16 << 20) { alert('That file is larger than 16 MB: it is not a Velmora save.'); return; }
      restartFor('import', await file.text());
    };
    input.click();
  }
  function runAction(action, lines, errors, status) {
    let text;
    if (action === 'export' && status === 0) {
      const a = document.createElement('a');
      a.href = URL.createObjectURL(new Blob([lines.join('\n') + '\n'], { type: 'application/json' }));
      a.download = 'velmora-save-' + new Date().toISOString().slice(0, 10) + '.json';
      document.body.appendChild(a);
      a.click();
      text = 'Your save was exported to ' + a.download + '.';
    } else if (action === 'export') {
      text = 'The save could not be exported: ' + errors.join(' ');
    } else {
      text = status === 0 ? 'The save was imported.' : errors.join(' ').replace(/^velmora: /, '');
    }
    stats.actionResult = { action, status, text };
    say(text);
    persist(() => setTimeout(() => location.reload(), 2500));
  }
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') persist(); });
  window.addEventListener('pagehide', persist);

  // A position file is fetched when the game first opens it (a level's start), not with the page.
  function addLazyFiles(FS, files) {
    const pending = new Map();
    for (const f of files) {
      const dir = f.path.substring(0, f.path.lastIndexOf('/'));
      FS.mkdirTree(dir);
      FS.writeFile(f.path, new Uint8Array(0));
      pending.set(f.path, f.url);
    }
    const open = FS.open;
    FS.open = function (path, flags, mode) {
      if (typeof path === 'string' && pending.has(path)) {
        const url = pending.get(path);
        pending.delete(path);
        const xhr = new XMLHttpRequest();
        xhr.open('GET', url, false);  // the game reads synchronously; the service worker answers from its cache
        xhr.overrideMimeType('text/plain; charset=x-user-defined');
        try { xhr.send(null); } catch (e) { console.error('Cannot fetch ' + url + ': ' + e.message); }
        if (xhr.status === 200) {
          const text = xhr.responseText, bytes = new Uint8Array(text.length);
          for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i) & 0xff;
          FS.writeFile(path, bytes);
        } else {
          console.error('Cannot fetch ' + url + ': ' + xhr.status);
          FS.unlink(path);
          pending.set(path, url);
        }
      }
      return open.apply(this, arguments);
    };
    // The level the menu offers and the two after it are fetched in the background once the game
    // runs, so that they are in the service worker's cache when the network is gone.
    stats.prefetch = () => {
      let ids = [];
      try {
        const level = /Level (\d+)/.exec((Module.dump().find((o) => o.path.endsWith('Play/Level')) || {}).text || '');
        const first = level ? Number(level[1]) : 1;
        const catalogue = JSON.parse(new TextDecoder().decode(FS.readFile('/assets/levels/catalogue.json')));
        ids = catalogue.levels.slice(first - 1, first + 2).map((l) => l.ID);
      } catch (e) {
        console.warn('No level to fetch ahead: ' + e);
      }
      for (const id of ids) {
        const f = files.find((x) => x.path.endsWith('/' + id + '_Position.json.gz'));
        if (!f) continue;
        // Written into the game's files as it arrives: the level then opens without a request. Just
        // after a browser's start the service worker may not answer yet: tried again for a while.
        const get = (tries) => fetch(f.url).then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(r.status)))
          .then((bytes) => {
            if (pending.has(f.path)) {
              pending.delete(f.path);  // first: writing opens the file, which must not fetch it again
              FS.writeFile(f.path, new Uint8Array(bytes));
            }
            (stats.prefetched = stats.prefetched || []).push(id);
          }, () => { if (tries > 1) setTimeout(() => get(tries - 1), 1000); });
        get(10);
      }
    };
  }

  // The bonus-word list and the sounds come after the first frame: the game plays without them and
  // takes each up as it is written in (bonus words count from then, the music starts if it is on).
  // A failed fetch is tried again, later and later, and at once when the browser is back online.
  function fetchLater(FS, files) {
    const arrived = stats.arrived = [];
    stats.laterFrom = performance.now();
    for (const f of files) {
      let delay = 1000, timer = 0, busy = false;
      const get = () => {
        if (busy || arrived.includes(f.path)) return;
        busy = true;
        clearTimeout(timer);
        fetch(f.url).then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(r.status))).then((bytes) => {
          FS.mkdirTree(f.path.substring(0, f.path.lastIndexOf('/')));
          FS.writeFile(f.path, new Uint8Array(bytes));
          arrived.push(f.path);
          Module._velmora_web_arrived();
          if (f.path.includes('/words/')) {
            const t = performance.now();
            Module._velmora_web_read_words();
            stats.wordsReadMs = performance.now() - t;
          }
        }).catch((e) => {
          console.warn('Cannot fetch ' + f.url + ' yet: ' + e);
          timer = setTimeout(get, delay);
          delay = Math.min(delay * 2, 60000);
        }).finally(() => { busy = false; });
      };
      window.addEventListener('online', get);
      get();
    }
  }

  // The game's texts in the browser's language ("tr-TR" is the game's tr_TR; one it has no table for
  // shows English). A tag the game's --lang would refuse ("zh-Hant-TW") gives its language alone.
  function browserLanguage() {
    const tag = (navigator.languages && navigator.languages[0]) || navigator.language || '';
    const m = /^([a-z]{2,3})(?:-([a-z]{2}))?(?:-|$)/i.exec(tag);
    if (!m) return '';
    return m[1].toLowerCase() + (m[2] && /^[a-z]{2,3}-[a-z]{2}$/i.test(tag) ? '_' + m[2].toUpperCase() : '');
  }

  async function start() {
    say('Loading… 0%', 0);
    const site = await (await fetch('site.json', { cache: 'no-cache' })).json();
    const total = site.wasmBytes + site.dataBytes;
    let wasmDone = 0, dataDone = 0;
    const progress = () => {
      const p = Math.min(100, Math.floor(100 * (wasmDone + dataDone) / total));
      say('Loading… ' + p + '%', p);
    };
    const action = sessionStorage.getItem('velmora-action');
    const importText = sessionStorage.getItem('velmora-import');
    sessionStorage.removeItem('velmora-action');
    sessionStorage.removeItem('velmora-import');
    const lines = [], errors = [];
    let finished = false;
    const finish = (status) => {
      if (finished || !action) return;
      finished = true;
      setTimeout(() => runAction(action, lines, errors, status), 0);
    };
    let args = ['--data-dir', '/save', '--assets', '/assets'];
    if (action === 'export') args = ['--export-save', '--data-dir', '/save', '--assets', '/assets'];
    if (action === 'import') args = ['--import-save', '/import.json', '--data-dir', '/save', '--assets', '/assets'];
    const lang = browserLanguage();
    if (lang) args.push('--lang', lang);
    window.Module = {
      canvas,
      arguments: args,
      exportSave: () => restartFor('export'),
      importSave: pickImport,
      onExit: (status) => finish(status),
      postRun: [() => finish(typeof EXITSTATUS === 'number' ? EXITSTATUS : 0)],
      locateFile: (name) => name,
      print: (t) => { if (action) lines.push(t); else console.log(t); },
      printErr: (t) => { if (action) errors.push(t); console.warn(t); },
      setStatus: (t) => {
        const m = /\((\d+)\/(\d+)\)/.exec(t || '');
        if (m) { dataDone = Math.min(+m[1], site.dataBytes); progress(); }
      },
      preRun: [() => {
        const FS = Module.FS;
        FS.mkdir('/save');
        FS.mount(Module.IDBFS, {}, '/save');
        Module.addRunDependency('idbfs');
        FS.syncfs(true, (err) => {
          if (err) console.error('Reading saves from IndexedDB failed', err);
          Module.removeRunDependency('idbfs');
        });
        addLazyFiles(FS, site.lazy);
        if (action === 'import') FS.writeFile('/import.json', importText || '');
      }],
      instantiateWasm: (imports, done) => {
        (async () => {
          const response = await fetch(site.wasm);
          const reader = response.body.getReader();
          const chunks = [];
          for (;;) {
            const { done: end, value } = await reader.read();
            if (end) break;
            chunks.push(value);
            wasmDone += value.length;
            progress();
          }
          const bytes = new Uint8Array(wasmDone);
          let at = 0;
          for (const c of chunks) { bytes.set(c, at); at += c.length; }
          const { instance, module } = await WebAssembly.instantiate(bytes, imports);
          done(instance, module);
        })().catch((e) => say('The game could not start: ' + e));
        return {};
      },
      onStoreCommit: () => persist(),
      // The visible texts and buttons with their rectangles in canvas pixels (the browser tests read it).
      dump: () => JSON.parse(Module.UTF8ToString(Module._velmora_web_dump())),
      onFrame: (ms) => {
        stats.frames++;
        if (stats.frames === 1) {
          stats.firstFrameAt = performance.now();
          loading.classList.add('hidden');
          canvas.focus();
          setTimeout(() => {
            fetchLater(Module.FS, site.later || []);
            if (stats.prefetch) stats.prefetch();
          }, 0);
        } else {
          if (ms > stats.worstFrameMs) stats.worstFrameMs = ms;
          if (ms > 1000 / 60) (stats.slowFrames = stats.slowFrames || []).push([stats.frames, Math.round(ms)]);
        }
      },
      onAbort: (what) => say('The game stopped: ' + what),
    };
    // The browser's back (and Android's back gesture) is the game's back key; the page never leaves.
    history.replaceState({ velmora: 'root' }, '');
    history.pushState({ velmora: 'game' }, '');
    window.addEventListener('popstate', () => {
      if (Module._velmora_web_back) Module._velmora_web_back();
      history.pushState({ velmora: 'game' }, '');
    });
    for (const src of [site.dataJs, site.js]) {
      await new Promise((resolve, reject) => {
        const s = document.createElement('script');
        s.src = src;
        s.onload = resolve;
        s.onerror = () => reject(new Error('cannot load ' + src));
        document.body.appendChild(s);
      });
    }
  }

  const missing = missingFeature();
  if (missing) {
    say('This browser cannot run Velmora: it lacks ' + missing + '. Please update it, or use a recent Chrome, Edge, Firefox or Safari.');
    return;
  }
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch((e) => console.warn(e));
  const run = () => start().catch((e) => say('The game could not start: ' + e.message));
  // One game per save: a second tab waits with a message instead of opening the same store.
  if (navigator.locks) {
    navigator.locks.request('velmora-save', { ifAvailable: true }, (lock) => {
      if (!lock) {
        say('Velmora is already open in another tab or window. Close it there to play here.');
        stats.openElsewhere = true;
        return;
      }
      run();
      return new Promise(() => {});  // held for the page's life
    });
  } else {
    run();
  }
})();
