// What the page does when the game cannot run as it should: a data file
// missing or damaged, no WebGL, a browser whose storage refuses the save.
// One clear message each, no game half started, and nothing already stored
// overwritten.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import * as web from './support.mjs';

const server = web.serveTheseCases();

async function failure(page) {
  await page.waitForFunction(() => window.glazeberry?.failure() != null, null, { timeout: 30000 });
  return page.evaluate(() => window.glazeberry.failure());
}

// A profile holding the save of a game that reached the map.
async function profileWithASave() {
  const context = await web.launch();
  try {
    const page = await web.openOnTheMap(context, server.base);
    await page.waitForFunction(() => window.glazeberry.saves().durable === window.glazeberry.saves().written);
    return { profile: context.profile, copies: await web.storedCopies(page) };
  } finally {
    await context.close();
  }
}

const cases = [
  { name: 'a missing data file', path: '/missing-data', says: /files are missing or damaged.*HTTP 404/s },
  { name: 'a damaged data file', path: '/damaged-data', says: /files are missing or damaged.*SHA-256 differs/s },
  { name: 'a browser without WebGL', args: ['--disable-webgl'], says: /WebGL is turned off or not available/ },
  {
    name: 'storage that refuses the save (private mode, or full)',
    refuse: true,
    says: /does not let the page keep the game's save/,
  },
];

for (const c of cases) {
  test(`${c.name}: one message, no game, the stored save left as it was`, { timeout: 120000 }, async () => {
    const { profile, copies } = await profileWithASave();
    const context = await web.launch({ profile, args: c.args });
    try {
      if (c.refuse) {
        await context.addInitScript(() => {
          Storage.prototype.setItem = () => {
            throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
          };
        });
      }
      const page = await web.openGame(context, server.base + (c.path || ''), { waitForLogo: false });
      assert.match(await failure(page), c.says);
      await page.waitForTimeout(1500);
      assert.equal(await page.evaluate(() => window.glazeberry.scene()), 'none', 'the game did not start');
      assert.deepEqual(await web.storedCopies(page), copies, 'the stored save is as it was');
    } finally {
      await context.close();
    }
  });
}

test('storage that fills up during play: the game stops with one message, the copies hold the last save', { timeout: 120000 }, async () => {
  const context = await web.launch();
  try {
    const page = await web.openOnTheMap(context, server.base);
    await page.waitForFunction(() => window.glazeberry.saves().durable === window.glazeberry.saves().written);
    const copies = await web.storedCopies(page);
    await page.evaluate(() => {
      Storage.prototype.setItem = () => {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    });
    await web.steps(page, 'tap 1/Btn_OpenGuanKa; wait-for Btn_StartGame 10; tap Btn_StartGame').catch(() => {});
    assert.match(await failure(page), /stopped keeping the game's save/);
    const stored = await web.storedCopies(page);
    assert.deepEqual(stored, copies, 'nothing stored was overwritten');
    assert.equal(web.saveEntries(web.decodeCopy(stored.local).file).VodoLifeCurValue, '25');
  } finally {
    await context.close();
  }
});
