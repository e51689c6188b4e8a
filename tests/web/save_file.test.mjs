// The save as a file, from the page's Save control: downloaded, it is the
// desktop's save file (the desktop's save inspector reads it); loaded, it
// takes the place of the save the browser keeps. A file that is no save of
// the game is refused and changes nothing.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { test } from 'node:test';

import * as web from './support.mjs';

const server = web.serveTheseCases();

async function download(page) {
  await page.click('#save-toggle');
  const [file] = await Promise.all([page.waitForEvent('download'), page.click('#save-export')]);
  return fs.readFileSync(await file.path());
}

test('the save downloaded, a stranger file refused, the download loaded back in place of a later save', { timeout: 120000 }, async () => {
  const context = await web.launch();
  try {
    const page = await web.openOnTheMap(context, server.base);
    const saved = await download(page);
    assert.equal(saved.subarray(0, 16).toString('latin1'), 'SQLite format 3\0');
    const entries = web.saveEntries(saved);
    assert.equal(entries.VodoLifeCurValue, '25');
    assert.deepEqual(entries, await web.storedEntries(page), 'the download is the save the browser keeps');

    await web.steps(page, 'tap 1/Btn_OpenGuanKa; wait-for Btn_StartGame 10; tap Btn_StartGame');
    await web.waitForScene(page, 'KLGameScene');
    assert.equal((await web.storedEntries(page)).VodoLifeCurValue, '20');

    const before = await web.storedCopies(page);
    for (const [name, bytes] of [['notes.db', Buffer.from('not a save at all')], ['empty.db', Buffer.alloc(0)]]) {
      await page.setInputFiles('#save-import', { name, mimeType: 'application/octet-stream', buffer: bytes });
      await page.waitForFunction((n) => document.getElementById('save-note').textContent.startsWith(n), name);
      assert.match(await page.textContent('#save-note'), /is not a save of this game: .*left as it was/);
      assert.deepEqual(await web.storedCopies(page), before, `${name} changed nothing`);
    }

    await Promise.all([
      page.waitForEvent('load'),
      page.setInputFiles('#save-import', { name: 'glazeberry-save.db', mimeType: 'application/vnd.sqlite3', buffer: saved }),
    ]);
    await web.waitForScene(page, 'KLLogoScene');
    const loaded = await web.storedEntries(page);
    assert.equal(loaded.VodoLifeCurValue, '25', 'the loaded file is the save now');
    const copies = await web.storedCopies(page);
    assert.ok(web.decodeCopy(copies.local).sequence > web.decodeCopy(before.local).sequence, 'written as the newer copy');
  } finally {
    await context.close();
  }
});
