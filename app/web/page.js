// The page around the game: it checks what the game needs (WebGL, the
// browser's storage, a whole data file) before anything starts, gives the
// game its storage (Module.browserSave, see engine/services/browser_save.h),
// and offers the save as a file to download or load. With ?test in the
// address it also gives the tests window.glazeberry (see the end).
'use strict';

const kSavePath = '/save/settings.db';  // the game's --save-dir and its store's file name
const kDatabase = 'glazeberry';
const kCopies = 'copies';  // IndexedDB: path => the store's copy, as text
const kStorageStopped = 'The browser stopped keeping the game\'s save (its storage is full or was refused), so the game stopped. What was saved before is kept.';

const page = {
  test: new URLSearchParams(location.search).has('test'),
  lastError: '',
  written: 0,  // the sequence number of the newest copy in localStorage
  durable: 0,  // ... and in IndexedDB, once its transaction completed
  durableWaits: [],
  db: null,
};

// One message, the game stopped or never started.
function fail(what, detail) {
  if (document.body.classList.contains('failed')) return;
  const box = document.getElementById('message');
  box.textContent = what;
  if (detail) {
    const line = document.createElement('div');
    line.style.cssText = 'margin-top:0.8em;font-size:13px;opacity:0.8';
    line.textContent = detail;
    box.appendChild(line);
  }
  document.body.classList.add('failed');
  document.getElementById('status').textContent = '';
  if (window.Module && Module.pauseMainLoop) Module.pauseMainLoop();
}

function hasWebGl() {
  // A canvas of its own: the game's must be made by the game, with its attributes.
  const gl = document.createElement('canvas').getContext('webgl', { stencil: true });
  return gl !== null;
}

function request(r) {
  return new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
}

// Both places must take writes; the IndexedDB copies are read now, as the
// game reads its store synchronously when it starts.
async function openStorage() {
  const probe = 'glazeberry:probe';
  localStorage.setItem(probe, '1');
  localStorage.removeItem(probe);
  const open = indexedDB.open(kDatabase, 1);
  open.onupgradeneeded = () => open.result.createObjectStore(kCopies);
  page.db = await request(open);
  const store = page.db.transaction(kCopies, 'readonly').objectStore(kCopies);
  const [keys, values] = await Promise.all([request(store.getAllKeys()), request(store.getAll())]);
  const indexed = new Map(keys.map((k, i) => [k, values[i]]));
  return {
    read: (path, fromIndexed) => (fromIndexed ? indexed.get(path) : localStorage.getItem('glazeberry:' + path)) ?? null,
    // localStorage at once (a refusal throws, and the game's commit fails);
    // IndexedDB in one transaction that completes a moment later.
    write(path, text, sequence) {
      try {
        localStorage.setItem('glazeberry:' + path, text);
      } catch (e) {
        fail(kStorageStopped, String(e));
        throw e;
      }
      page.written = sequence;
      console.log(`glazeberry: save ${sequence} in localStorage`);
      const tx = page.db.transaction(kCopies, 'readwrite');
      tx.objectStore(kCopies).put(text, path);
      tx.oncomplete = () => {
        page.durable = Math.max(page.durable, sequence);
        console.log(`glazeberry: save ${sequence} in IndexedDB`);
        page.durableWaits = page.durableWaits.filter(([n, resolve]) => n > page.durable || resolve());
      };
      tx.onabort = () => fail(kStorageStopped, String(tx.error));
    },
  };
}

function untilDurable(sequence) {
  return sequence <= page.durable ? Promise.resolve() : new Promise((resolve) => page.durableWaits.push([sequence, resolve]));
}

async function fetchData() {
  let response;
  try {
    response = await fetch('index.data');
  } catch (e) {
    throw new Error('index.data could not be loaded (' + e.message + ')');
  }
  if (!response.ok) throw new Error(`index.data could not be loaded (HTTP ${response.status})`);
  const bytes = await response.arrayBuffer();
  if (bytes.byteLength !== glazeberryData.size)
    throw new Error(`index.data is damaged (${bytes.byteLength} bytes, not ${glazeberryData.size})`);
  // SHA-256 is there in secure contexts (https, or this machine); elsewhere the size alone is checked.
  if (crypto.subtle) {
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
    const hex = Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
    if (hex !== glazeberryData.sha256) throw new Error('index.data is damaged (its SHA-256 differs)');
  }
  return bytes;
}

async function start() {
  const status = document.getElementById('status');
  if (!hasWebGl()) return fail('This browser cannot show the game: WebGL is turned off or not available.');
  let storage;
  try {
    storage = await openStorage();
  } catch (e) {
    return fail('This browser does not let the page keep the game\'s save (private browsing, or storage full or turned off), so the game did not start.',
                String(e));
  }
  let data;
  try {
    data = await fetchData();
  } catch (e) {
    return fail('The game\'s files are missing or damaged, so the game did not start. Reloading the page may help.', e.message);
  }
  status.textContent = '';
  const args = ['--assets', '/assets', '--save-dir', '/save/'];
  // The tests' and benchmarks' flags, as on the desktop's command line.
  const query = new URLSearchParams(location.search);
  for (const flag of ['seed', 'stage']) if (page.test && query.get(flag)) args.push('--' + flag, query.get(flag));
  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: args,
    browserSave: storage,
    getPreloadedPackage: () => data,
    preRun: [() => { ENV.SDL_VIDEODRIVER = 'emscripten'; }],
    print: (line) => console.log(line),
    printErr: (line) => {
      console.error(line);
      if (line.startsWith('glazeberry: ')) page.lastError = line.slice('glazeberry: '.length);
    },
    onExit: (code) => { if (code !== 0) fail('The game cannot start.', page.lastError); },
    onAbort: (what) => fail('The game stopped because of an error.', String(what)),
    onGameEnd: (why) => (why ? fail('The game stopped.', why) : fail('The game has ended. Reload the page to play again.')),
  };
  const script = document.createElement('script');
  script.src = 'index.js';
  script.onerror = () => fail('The game\'s files are missing or damaged, so the game did not start.', 'index.js could not be loaded');
  document.body.appendChild(script);
}

// --- the save as a file: download it, or load one in its place.

function note(text) {
  document.getElementById('save-note').textContent = text;
}

function exportSave() {
  const sizeAt = Module._malloc(4);
  const at = Module.ccall('gb_save_export', 'number', ['string', 'number'], [kSavePath, sizeAt]);
  const size = Module.HEAP32[sizeAt >> 2];
  Module._free(sizeAt);
  if (!at) return note('There is no save yet.');
  const file = new Blob([Module.HEAPU8.slice(at, at + size)], { type: 'application/vnd.sqlite3' });
  Module._free(at);
  const link = document.createElement('a');
  link.href = URL.createObjectURL(file);
  link.download = 'glazeberry-save.db';
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  note('Downloaded glazeberry-save.db.');
}

async function importSave(file) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  const at = Module._malloc(bytes.length || 1);
  Module.HEAPU8.set(bytes, at);
  const why = Module.ccall('gb_save_import', 'string', ['string', 'number', 'number'], [kSavePath, at, bytes.length]);
  Module._free(at);
  if (why) return note(`${file.name} is not a save of this game: ${why}. The save is left as it was.`);
  note(`Loading ${file.name}…`);
  await untilDurable(page.written);
  location.reload();
}

document.getElementById('save-toggle').onclick = () => document.getElementById('save').classList.toggle('open');
document.getElementById('save-export').onclick = () => window.Module && exportSave();
document.getElementById('save-import').onchange = (event) => {
  if (window.Module && event.target.files[0]) importSave(event.target.files[0]);
  event.target.value = '';
};

window.addEventListener('error', (event) => fail('The game stopped because of an error.', event.message));
window.addEventListener('unhandledrejection', (event) => fail('The game stopped because of an error.', String(event.reason)));

// --- for the tests only (?test): the steps of --script, the scene shown, the save's copies.
if (page.test) {
  window.glazeberry = {
    scene: () => (window.Module && Module.calledRun ? Module.ccall('gb_shown_scene', 'string', [], []) : 'none'),
    // Plays "tap PATH; wait-for PATH; drag ...; back"; resolves when done, rejects with the step that failed.
    steps(text) {
      const refused = Module.ccall('gb_play_steps', 'string', ['string'], [text]);
      if (refused) return Promise.reject(new Error(refused));
      return new Promise((resolve, reject) => {
        const poll = setInterval(() => {
          const state = Module.ccall('gb_steps_state', 'string', [], []);
          if (state === 'playing') return;
          clearInterval(poll);
          state === 'done' ? resolve() : reject(new Error(state));
        }, 20);
      });
    },
    // The board in play, for choosing moves: {settled, width, height, cells: [[colour, x, y], ...]}.
    board: () => JSON.parse(Module.ccall('gb_board', 'string', [], [])),
    saves: () => ({ written: page.written, durable: page.durable }),
    failure: () => (document.body.classList.contains('failed') ? document.getElementById('message').textContent : null),
    exportSave,
    importSave,
  };
}

start();
