// The web build's sizes and speed, beside the desktop's offscreen figures of
// the same scenes. Run after scripts/web (and the desktop build's program):
//
//   taskset -c 0,1 node bench/web/bench.mjs [seconds per scene, default 5]
//
// Prints the sizes of the files a player downloads (raw and gzipped), the
// time from the page's load to the logo's first frame on this machine's
// software WebGL, and frames per second on the map and in stage 21, in
// headless Chromium and on the desktop's offscreen driver, with the CPU all
// of Chromium's processes take while the page is left alone. Nothing
// asserts a figure: they are read.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

import * as web from '../../tests/web/support.mjs';

const seconds = Number(process.argv[2] || 5);
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const desktop = path.join(root, 'build/app/glazeberry');
const mb = (n) => `${(n / 1e6).toFixed(2)} MB`;  // decimal, as the budgets are set

function sizes() {
  console.log('file               bytes            gzipped -9');
  for (const name of ['index.wasm', 'index.data', 'index.js', 'page.js', 'index.html']) {
    const bytes = fs.readFileSync(path.join(web.buildDir, name));
    const gz = zlib.gzipSync(bytes, { level: 9 }).length;
    console.log(`${name.padEnd(12)} ${String(bytes.length).padStart(9)} ${mb(bytes.length).padStart(8)}  ${String(gz).padStart(9)} ${mb(gz).padStart(8)}`);
  }
  const fonts = path.join(web.buildDir, 'app/web/assets/fonts');
  for (const font of fs.readdirSync(fonts)) {
    const chars = fs.readFileSync(path.join(web.buildDir, 'app/web/assets/text-characters.txt'), 'utf8').trim().length;
    console.log(`text font    ${String(fs.statSync(path.join(fonts, font)).size).padStart(9)}  (${font}: ${chars} characters)`);
  }
}

// Counts the page's animation frames (the game's main loop is one a frame)
// and notes when WebGL first draws.
function counters() {
  window.glazeberryBench = { frames: 0, firstDraw: null };
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (f) => raf((t) => {
    window.glazeberryBench.frames++;
    f(t);
  });
  const draw = WebGLRenderingContext.prototype.drawElements;
  WebGLRenderingContext.prototype.drawElements = function (...args) {
    if (window.glazeberryBench.firstDraw === null) window.glazeberryBench.firstDraw = performance.now();
    return draw.apply(this, args);
  };
}

// The CPU the browser's processes of this profile spent, in seconds: every
// process of Chromium (browser, renderer, GPU) names its profile.
const ticksPerSecond = Number(execFileSync('getconf', ['CLK_TCK']).toString());
function browserCpuSeconds(profile) {
  let ticks = 0;
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      if (!fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes(profile)) continue;
      const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);  // utime, stime
    } catch {
      continue;  // gone meanwhile
    }
  }
  return ticks / ticksPerSecond;
}

// Frames per second, and the browser's CPU in % of one core, over `seconds` of the page left alone.
async function idle(page, profile) {
  const cpu0 = browserCpuSeconds(profile);
  const t0 = process.hrtime.bigint();
  const fps = await framesPerSecond(page);
  const wall = Number(process.hrtime.bigint() - t0) / 1e9;
  return { fps, cpu: (100 * (browserCpuSeconds(profile) - cpu0)) / wall };
}

async function framesPerSecond(page) {
  const start = await page.evaluate(() => [window.glazeberryBench.frames, performance.now()]);
  await page.waitForTimeout(seconds * 1000);
  const end = await page.evaluate(() => [window.glazeberryBench.frames, performance.now()]);
  return ((end[0] - start[0]) * 1000) / (end[1] - start[1]);
}

async function browser() {
  const server = await web.serve();
  const context = await web.launch();
  await context.addInitScript(counters);
  try {
    const firstFrames = [];
    for (let i = 0; i < 3; i++) {
      const page = await web.openGame(context, server.base);
      firstFrames.push(await page.evaluate(() => window.glazeberryBench.firstDraw));
      await page.close();
    }
    console.log(`logo's first frame after the page's load: ${firstFrames.map((t) => t.toFixed(0) + ' ms').join(', ')}`);

    const page = await web.openGame(context, server.base);
    await web.steps(page, 'wait 0.5; tap 240,400; wait-for 1/Btn_OpenGuanKa 10; wait 2');
    const map = await idle(page, context.profile);
    await page.close();
    const stage = await web.openGame(context, server.base, { query: '&stage=21', waitForLogo: false });
    await web.waitForScene(stage, 'KLGameScene');
    await stage.waitForTimeout(4000);
    const play = await idle(stage, context.profile);
    return { map, play };
  } finally {
    await context.close();
    server.close();
  }
}

// The desktop's offscreen frames: the difference of two runs that differ by
// `extra` frames, so that starting the program is left out.
function desktopFramesPerSecond(args, extra = 600) {
  const save = fs.mkdtempSync(path.join(os.tmpdir(), 'glazeberry-bench-'));
  const run = (frames) => {
    const t0 = process.hrtime.bigint();
    execFileSync(desktop, ['--offscreen', '--save-dir', save + '/', '--frames', String(frames), ...args], { stdio: 'ignore' });
    return Number(process.hrtime.bigint() - t0) / 1e9;
  };
  const short = Math.min(run(60), run(60));
  const long = Math.min(run(60 + extra), run(60 + extra));
  return extra / (long - short);
}

sizes();
const inBrowser = await browser();
const mapScript = ['--script', 'wait 0.5; tap 240,400; wait-for 1/Btn_OpenGuanKa 10; wait 2'];
console.log('frames per second      headless Chromium   desktop offscreen   Chromium\'s CPU left alone');
const line = (name, web, desktop) =>
  console.log(`${name.padEnd(22)} ${web.fps.toFixed(1).padStart(8)}            ${desktop.toFixed(1).padStart(8)}` +
              `            ${web.cpu.toFixed(1).padStart(5)} % of a core`);
line('the map', inBrowser.map, desktopFramesPerSecond(mapScript));
line('stage 21', inBrowser.play, desktopFramesPerSecond(['--stage', '21']));
