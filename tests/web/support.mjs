// What every end-to-end case starts from: the built page served on
// 127.0.0.1, Debian's Chromium driven by playwright-core (it never downloads
// a browser), and readers of the save the page keeps.
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
export const buildDir = process.env.GLAZEBERRY_WEB_BUILD || path.join(root, 'build-web');
// The desktop build's save inspector reads the page's save as it reads the desktop's.
export const saveTool = process.env.GLAZEBERRY_SAVE_TOOL || path.join(root, 'build/tools/save-inspector/glazeberry-save');
export const shotsDir = path.join(buildDir, 'screenshots');
export const savePath = '/save/settings.db';

// Chromium: the CHROMIUM setting, else the first on PATH.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error('no chromium on PATH; install Debian\'s chromium or set CHROMIUM');
}

// Software WebGL, and none of the browser's own traffic: the machine reaches no one.
const kArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
               '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'];
export const viewport = { width: 480, height: 853 };

// Every browser a case starts, closed at the end of its file whatever the
// case did: one left open keeps the file's process, and the suite, running.
const running = new Set();
export async function closeAll() {
  for (const close of running) await close().catch(() => {});
  running.clear();
}

// A browser with a profile on disk of its own (or the one given, to start it
// again on the same storage). The sandbox stays on unless we run as root,
// where Chromium will not start with it.
export async function launch({ profile = fs.mkdtempSync(path.join(os.tmpdir(), 'glazeberry-profile-')), args = [] } = {}) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    chromiumSandbox: process.getuid?.() !== 0,
    args: [...kArgs, ...args],
    viewport,
  });
  context.profile = profile;
  running.add(() => context.close());
  return context;
}

// A browser of its own process, on the given profile, for the cases that
// kill it: playwright-core only attaches to it.
export async function launchProcess(profile = fs.mkdtempSync(path.join(os.tmpdir(), 'glazeberry-profile-'))) {
  const args = ['--headless', ...kArgs, `--user-data-dir=${profile}`, '--remote-debugging-port=0',
                `--window-size=${viewport.width},${viewport.height}`, 'about:blank'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const child = spawn(findChromium(), args, { stdio: ['ignore', 'ignore', 'pipe'] });
  running.add(async () => child.kill('SIGKILL'));
  const endpoint = await new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('the browser did not start: ' + text)), 30000);
    child.stderr.on('data', (d) => {
      text += d;
      const m = /DevTools listening on (ws:\S+)/.exec(text);
      if (m) {
        clearTimeout(timer);
        resolve(m[1]);
      }
    });
  });
  const browser = await chromium.connectOverCDP(endpoint);
  return { child, browser, context: browser.contexts()[0], profile };
}

// Kills the renderer processes of a browser started by launchProcess, as a
// crash of its tabs would: the browser itself goes on.
export function killTabs(profile) {
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    let args = '';
    try {
      args = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
    } catch {
      continue;
    }
    if (args.includes('--type=renderer') && args.includes(profile)) process.kill(Number(pid), 'SIGKILL');
  }
}

const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

// build-web/ as it is under "/", and under "/missing-data/" and
// "/damaged-data/" with its data file gone or one byte changed; and
// "/blank.html", a page of the same origin that starts no game.
export async function serve() {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    const [, variant, ...rest] = url.pathname.split('/');
    const fault = ['missing-data', 'damaged-data'].includes(variant) ? variant : null;
    const name = (fault ? rest.join('/') : [variant, ...rest].join('/')) || 'index.html';
    if (name === 'blank.html') {
      response.writeHead(200, { 'Content-Type': 'text/html' }).end('<!doctype html><title>blank</title>');
      return;
    }
    const file = path.join(buildDir, path.normalize(name).replace(/^(\.\.[/\\])+/, ''));
    if (!fs.existsSync(file) || !fs.statSync(file).isFile() || (fault === 'missing-data' && name === 'index.data')) {
      response.writeHead(404).end();
      return;
    }
    let body = fs.readFileSync(file);
    if (fault === 'damaged-data' && name === 'index.data') {
      body = Buffer.from(body);
      body[body.length >> 1] ^= 0x55;
    }
    response.writeHead(200, { 'Content-Type': kTypes[path.extname(name)] || 'application/octet-stream' }).end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  server.base = `http://127.0.0.1:${server.address().port}`;
  return server;
}

// The page served for the cases of one test file, and every browser they
// started closed at its end; `base` is there once the cases run.
export function serveTheseCases() {
  const site = {};
  let server;
  before(async () => {
    server = await serve();
    site.base = server.base;
  });
  after(async () => {
    await closeAll();
    server?.close();
  });
  return site;
}

// The page of the game with the tests' hooks, its console kept.
export async function openGame(context, base, { query = '', waitForLogo = true } = {}) {
  const page = await context.newPage();
  page.lines = [];
  page.on('console', (m) => page.lines.push(m.text()));
  page.on('pageerror', (e) => page.lines.push('pageerror: ' + e.message));
  await page.goto(`${base}/?test${query}`);
  if (waitForLogo) await waitForScene(page, 'KLLogoScene');
  return page;
}

// A new game past its logo: the map, ready for taps (its opening moves have played).
export async function openOnTheMap(context, base) {
  const page = await openGame(context, base);
  await steps(page, 'wait 0.5; tap 240,400; wait-for 1/Btn_OpenGuanKa 10; wait 1.5');
  await waitForScene(page, 'KLMapScene');
  return page;
}

export async function waitForScene(page, scene, timeout = 30000) {
  try {
    await page.waitForFunction((s) => window.glazeberry?.scene() === s, scene, { timeout, polling: 50 });
  } catch (e) {
    const shown = await page.evaluate(() => [window.glazeberry?.scene(), window.glazeberry?.failure()]);
    throw new Error(`waited for ${scene}; the scene is ${shown[0]}, the page says ${shown[1]}\n${page.lines.slice(-15).join('\n')}`);
  }
}

// The steps of --script ("tap 1/Btn_OpenGuanKa; wait-for Btn_Start"), played by the game.
export function steps(page, text) {
  return page.evaluate((t) => window.glazeberry.steps(t), text);
}

export async function shot(page, name) {
  fs.mkdirSync(shotsDir, { recursive: true });
  await page.screenshot({ path: path.join(shotsDir, name + '.png') });
}

// The two copies the page keeps, as stored.
export function storedCopies(page, key = savePath) {
  return page.evaluate(async (key) => {
    const db = await new Promise((resolve, reject) => {
      const open = indexedDB.open('glazeberry', 1);
      open.onupgradeneeded = () => open.result.createObjectStore('copies');
      open.onsuccess = () => resolve(open.result);
      open.onerror = () => reject(open.error);
    });
    const indexed = await new Promise((resolve) => {
      const get = db.transaction('copies', 'readonly').objectStore('copies').get(key);
      get.onsuccess = () => resolve(get.result ?? null);
      get.onerror = () => resolve(null);
    });
    db.close();
    return { local: localStorage.getItem('glazeberry:' + key), indexed };
  }, key);
}

// Puts copies in the page's storage as a damage or a repair would, from a
// page of the game's origin that starts no game; either may be left out.
export async function putCopies(context, base, { local, indexed }, key = savePath) {
  const page = await context.newPage();
  await page.goto(`${base}/blank.html`);
  await page.evaluate(async ([key, local, indexed]) => {
    if (local != null) localStorage.setItem('glazeberry:' + key, local);
    if (indexed == null) return;
    const db = await new Promise((resolve) => {
      const open = indexedDB.open('glazeberry', 1);
      open.onsuccess = () => resolve(open.result);
    });
    await new Promise((resolve) => {
      const tx = db.transaction('copies', 'readwrite');
      tx.objectStore('copies').put(indexed, key);
      tx.oncomplete = resolve;
    });
    db.close();
  }, [key, local, indexed]);
  await page.close();
}

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) {
    c ^= b;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  }
  return (c ^ 0xffffffff) >>> 0;
}

// A copy read as the format says (engine/services/store_copy.h), apart from
// the game's own reader: "GLZB-COPY 1 <sequence> <crc> <Base64>".
export function decodeCopy(text) {
  const m = /^GLZB-COPY 1 (\d+) ([0-9a-f]{8}) ([A-Za-z0-9+/=]*)$/.exec(text);
  if (!m) throw new Error('not a copy: ' + text.slice(0, 40));
  const file = Buffer.from(m[3], 'base64');
  if (crc32(file) !== parseInt(m[2], 16)) throw new Error('the checksum does not match');
  return { sequence: Number(m[1]), file };
}

// The entries of a save file, as the desktop's save inspector prints them decoded.
export function saveEntries(file) {
  const at = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'glazeberry-save-')), 'settings.db');
  fs.writeFileSync(at, file);
  const out = execFileSync(saveTool, [at], { encoding: 'utf8' });
  const entries = {};
  for (const line of out.split('\n')) {
    const m = /^(\S+) = (.*?)  \(/.exec(line);
    if (m) entries[m[1]] = m[2];
  }
  return entries;
}

// The entries of the newer whole copy stored: what the next start reads.
export async function storedEntries(page) {
  const { local, indexed } = await storedCopies(page);
  const copies = [local, indexed].filter(Boolean).map(decodeCopy);
  if (!copies.length) return null;
  copies.sort((a, b) => b.sequence - a.sequence);
  return saveEntries(copies[0].file);
}
