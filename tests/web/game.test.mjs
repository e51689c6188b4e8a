// The game played in Chromium as a player plays it, and its save as the
// browser keeps it: logo, map, stage 1 paid for, its tutorial walked to a
// win, the stars on the map, and the progress kept over a reload, a crashed
// tab and a killed browser; a damaged save is reported and left as it was.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import * as web from './support.mjs';

const kPurple = 0;  // the colour stage 1 asks for

const server = web.serveTheseCases();

async function startStageOne(page) {
  await web.steps(page, 'tap 1/Btn_OpenGuanKa; wait-for Btn_StartGame 10; tap Btn_StartGame');
  await web.waitForScene(page, 'KLGameScene');
}

async function settled(page) {
  await page.waitForFunction(() => window.glazeberry.board()?.settled, null, { timeout: 30000, polling: 50 });
  return page.evaluate(() => window.glazeberry.board());
}

async function dragCells(page, board, from, to) {
  const cell = ([row, col]) => board.cells[row * board.width + col];
  const [, x1, y1] = cell(from);
  const [, x2, y2] = cell(to);
  await web.steps(page, `drag ${x1},${y1} ${x2},${y2}`);
}

// The swap a player looking for purple would make: the one whose runs take
// the most purple pieces, then the most pieces.
function bestSwap(board) {
  const { width, height } = board;
  const colour = (g, r, c) => (r < 0 || c < 0 || r >= height || c >= width ? -2 : g[r * width + c]);
  let best = null;
  for (let r = 0; r < height; r++) {
    for (let c = 0; c < width; c++) {
      for (const [dr, dc] of [[0, 1], [1, 0]]) {
        const g = board.cells.map(([k]) => k);
        const a = r * width + c, b = (r + dr) * width + c + dc;
        if (r + dr >= height || c + dc >= width || g[a] < 0 || g[b] < 0) continue;
        [g[a], g[b]] = [g[b], g[a]];
        const taken = new Set();
        for (const [row, col] of [[r, c], [r + dr, c + dc]]) {
          const k = colour(g, row, col);
          for (const [sr, sc] of [[0, 1], [1, 0]]) {
            let lo = 0, hi = 0;
            while (colour(g, row - sr * (lo + 1), col - sc * (lo + 1)) === k) lo++;
            while (colour(g, row + sr * (hi + 1), col + sc * (hi + 1)) === k) hi++;
            if (lo + hi + 1 >= 3) for (let i = -lo; i <= hi; i++) taken.add((row + sr * i) * width + col + sc * i);
          }
        }
        if (!taken.size) continue;
        const purple = [...taken].filter((i) => g[i] === kPurple).length;
        const score = purple * 100 + taken.size;
        if (!best || score > best.score) best = { score, from: [r, c], to: [r + dr, c + dc] };
      }
    }
  }
  return best;
}

test('a new game: the logo, the map, stage 1 paid for with 5 of 25 stamina, its tutorial walked to a win, the stars on the map, kept over a reload', { timeout: 240000 }, async () => {
  const context = await web.launch();
  try {
    const page = await web.openGame(context, server.base);
    await page.waitForTimeout(800);
    await web.shot(page, 'logo');
    await web.steps(page, 'wait 0.5; tap 240,400; wait-for 1/Btn_OpenGuanKa 10');
    await web.waitForScene(page, 'KLMapScene');
    await page.waitForTimeout(1500);
    await web.shot(page, 'map');
    assert.equal((await web.storedEntries(page)).VodoLifeCurValue, '25');

    await startStageOne(page);
    assert.equal((await web.storedEntries(page)).VodoLifeCurValue, '20', 'starting stage 1 costs 5 stamina, stored');

    // The tutorial, as its hand shows it: two guided swaps between a "next" and a "close".
    await web.steps(page, 'wait-for GameTeachAni/jiaoxuexiayibu 20; tap GameTeachAni/jiaoxuexiayibu');
    await dragCells(page, await settled(page), [2, 2], [2, 1]);
    await dragCells(page, await settled(page), [3, 6], [2, 6]);
    await web.steps(page, 'wait-for GameTeachAni/jiaoxueguanbi 20; tap GameTeachAni/jiaoxueguanbi');
    await page.waitForTimeout(1000);
    await web.shot(page, 'stage-1');

    // Purple first, until the board takes no more moves: the stage is decided, and its
    // end plays out until the win panel shows.
    for (let moves = 0; ; moves++) {
      assert.ok(moves <= 18, 'stage 1 still takes moves after all of its 18');
      const board = await settled(page);
      const swap = bestSwap(board);
      assert.ok(swap, 'no swap on the board');
      await dragCells(page, board, swap.from, swap.to);
      await page.waitForTimeout(300);
      const next = await settled(page);
      if (JSON.stringify(next.cells.map(([k]) => k)) === JSON.stringify(board.cells.map(([k]) => k))) break;
    }
    await web.steps(page, 'wait-for Btn_CloseGameSuccPanel 60');
    await page.waitForTimeout(2000);
    await web.shot(page, 'stage-1-won');
    await web.steps(page, 'wait 3; tap Btn_CloseGameSuccPanel');
    await web.waitForScene(page, 'KLMapScene');
    await page.waitForTimeout(1500);
    await web.shot(page, 'map-after-stage-1');
    const stored = await web.storedEntries(page);
    assert.equal(stored.VodoCurPassMaxLevelNum, '1', 'stage 1 is stored passed');
    assert.equal(stored.VodoPassLevel_1, '1');
    assert.match(stored.VodoPassLevelStar_1 ?? '', /^[123]$/, 'its stars are stored');

    await page.reload();
    await web.waitForScene(page, 'KLLogoScene');
    await web.steps(page, 'wait 0.5; tap 240,400; wait-for 2/Btn_OpenGuanKa 10');
    assert.equal((await web.storedEntries(page)).VodoCurPassMaxLevelNum, '1', 'the reload kept the progress');
    assert.equal((await web.storedEntries(page)).VodoLifeCurValue, stored.VodoLifeCurValue);
  } finally {
    await context.close();
  }
});

// The copy written by the flush of a decision, once the page says so.
function nextSave(page, where) {
  return new Promise((resolve) => {
    const seen = (m) => {
      const hit = new RegExp(`^glazeberry: save (\\d+) in ${where}$`).exec(m.text());
      if (!hit) return;
      page.off('console', seen);
      resolve(Number(hit[1]));
    };
    page.on('console', seen);
  });
}

// The tab is killed before the IndexedDB copy can complete: another tab holds
// a transaction on the copies open, so the game's waits behind it.
test('a tab killed right after a flush keeps what the flush wrote, in its localStorage copy', { timeout: 120000 }, async () => {
  const run = await web.launchProcess();
  try {
    const page = await web.openOnTheMap(run.context, server.base);
    await page.waitForFunction(() => window.glazeberry.saves().durable === window.glazeberry.saves().written);
    await web.steps(page, 'tap 1/Btn_OpenGuanKa; wait-for Btn_StartGame 10');
    const blocker = await run.context.newPage();
    await blocker.goto(`${server.base}/blank.html`);
    await blocker.evaluate(async () => {
      const db = await new Promise((resolve) => { const r = indexedDB.open('glazeberry', 1); r.onsuccess = () => resolve(r.result); });
      const store = db.transaction('copies', 'readwrite').objectStore('copies');
      const spin = () => { store.get('none').onsuccess = spin; };
      spin();
    });
    const written = nextSave(page, 'localStorage');
    await web.steps(page, 'tap Btn_StartGame');
    const sequence = await written;
    await page.waitForTimeout(300);
    assert.ok((await page.evaluate(() => window.glazeberry.saves().durable)) < sequence, 'the IndexedDB copy was held back');
    web.killTabs(run.profile);
    await new Promise((resolve) => setTimeout(resolve, 1000));

    const again = await web.openOnTheMap(run.context, server.base);
    assert.equal((await web.storedEntries(again)).VodoLifeCurValue, '20', 'the stamina paid for stage 1 before the kill');
  } finally {
    run.child.kill('SIGKILL');
  }
});

test('a browser killed once the IndexedDB copy completed keeps what the flush wrote', { timeout: 120000 }, async () => {
  let run = await web.launchProcess();
  try {
    const page = await web.openOnTheMap(run.context, server.base);
    await web.steps(page, 'tap 1/Btn_OpenGuanKa; wait-for Btn_StartGame 10');
    const durable = nextSave(page, 'IndexedDB');
    await web.steps(page, 'tap Btn_StartGame');
    const sequence = await durable;
    run.child.kill('SIGKILL');
    await new Promise((resolve) => run.child.once('exit', resolve));
    console.log(`# save ${sequence} completed in IndexedDB, then the browser was killed`);

    run = await web.launchProcess(run.profile);
    const again = await web.openOnTheMap(run.context, server.base);
    assert.equal((await web.storedEntries(again)).VodoLifeCurValue, '20');
  } finally {
    run.child.kill('SIGKILL');
  }
});

// One character of the Base64 changed: the copy stays well formed, its checksum does not.
function damaged(copy) {
  const at = copy.length - 10;
  return copy.slice(0, at) + (copy[at] === 'A' ? 'B' : 'A') + copy.slice(at + 1);
}

test('a damaged copy of the save is reported, the game does not start, and both copies are left as they were', { timeout: 120000 }, async () => {
  const context = await web.launch();
  try {
    const page = await web.openOnTheMap(context, server.base);
    await page.waitForFunction(() => window.glazeberry.saves().durable === window.glazeberry.saves().written);
    const good = await web.storedCopies(page);
    await page.close();
    for (const where of ['localStorage', 'IndexedDB']) {
      const before = where === 'localStorage' ? { ...good, local: damaged(good.local) } : { ...good, indexed: damaged(good.indexed) };
      await web.putCopies(context, server.base, before);
      const game = await web.openGame(context, server.base, { waitForLogo: false });
      await game.waitForFunction(() => window.glazeberry.failure() !== null, null, { timeout: 30000 });
      const message = await game.evaluate(() => window.glazeberry.failure());
      assert.match(message, new RegExp(`its ${where} copy is damaged`), message);
      assert.equal(await game.evaluate(() => window.glazeberry.scene()), 'none', 'nothing of the game ran');
      await game.waitForTimeout(1000);
      assert.deepEqual(await web.storedCopies(game), before, 'the copies are left as they were');
      if (where === 'localStorage') await web.shot(game, 'damaged-save');
      await game.close();
      await web.putCopies(context, server.base, good);  // put back whole, the game starts again
    }
    const page2 = await web.openOnTheMap(context, server.base);
    assert.equal((await web.storedEntries(page2)).VodoLifeCurValue, '25');
  } finally {
    await context.close();
  }
});

test('a wide window shows the game in its shape with bars, the mouse is the finger through them, and Escape is the back key', { timeout: 120000 }, async () => {
  const context = await web.launch();
  try {
    const page = await web.openGame(context, server.base);
    await page.setViewportSize({ width: 1000, height: 600 });
    await page.waitForTimeout(500);
    await page.mouse.click(500, 300);  // the middle of the screen: the logo's tap
    await web.waitForScene(page, 'KLMapScene');
    await web.steps(page, 'wait-for 1/Btn_OpenGuanKa 10; wait 1.5');
    await web.shot(page, 'map-wide');
    // The pixels as shown: the screenshot, read back by a 2D canvas of the page.
    const shown = (await page.screenshot()).toString('base64');
    const [bar, game] = await page.evaluate(async (png) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + png;
      await image.decode();
      const c = Object.assign(document.createElement('canvas'), { width: image.width, height: image.height }).getContext('2d');
      c.drawImage(image, 0, 0);
      const at = (x, y) => Array.from(c.getImageData(x, y, 1, 1).data);
      return [at(50, 300), at(500, 300)];
    }, shown);
    assert.deepEqual(bar.slice(0, 3), [0, 0, 0], 'a bar beside the game');
    assert.notDeepEqual(game.slice(0, 3), [0, 0, 0], 'the game in the middle');
    // The map's frames drew only their drifting clouds onto the canvas it kept.
    const kept = await page.evaluate(() => document.getElementById('canvas').getContext('webgl').getContextAttributes().preserveDrawingBuffer);
    assert.equal(kept, true, 'the canvas keeps its pixels from frame to frame');

    await page.keyboard.press('Escape');
    await web.steps(page, 'wait-for Btn_Sure 5; tap Btn_Sure');
    await page.waitForFunction(() => window.glazeberry.failure() !== null);
    assert.match(await page.evaluate(() => window.glazeberry.failure()), /The game has ended/);
  } finally {
    await context.close();
  }
});
