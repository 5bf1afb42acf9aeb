// The browser host on the runtime's own test program (screen-demo): its
// screens against the replayer's, its keys, the sound, the error box, Pause
// and Break, and the end of the program.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  frameHash, ProgramPage, replay, sharedBrowser, testSiteFolder,
} from './harness.mjs';

// Text rows 1 to 30 but for `skipped`.
const rowsBut = (skipped) => Array.from({ length: 30 }, (_, i) => i + 1).filter((row) => !skipped.includes(row));

const shared = sharedBrowser(testSiteFolder);

const kClock = { date: '12-31-1999', time: '23:59:58' };
const kClockOptions = ['--date', kClock.date, '--time', kClock.time];

async function openDemo() {
  return ProgramPage.open(shared.browser, shared.site.url('screen-demo.html'), { clock: kClock });
}

test('the first screen is the replayer\'s and the tune starts Web Audio', async () => {
  const page = await openDemo();
  const expected = await replay('screen-demo', kClockOptions);
  assert.equal(expected.outcome, 'waiting');
  assert.notEqual(await page.waitForFrame(frameHash(expected)), null,
                  'the page never showed the replayer\'s first screen');
  assert.deepEqual(await page.screen(), { width: 640, height: 480, pixels: expected.pixels });
  // The demo's first tune is 1/6 s long: every chunk of it went to a running
  // context (the context rests again a second after it, so its state now
  // says nothing of the tune).
  await page.page.waitForFunction(() => window.screenPage.sound.scheduledSeconds > 0.16);
  const states = await page.soundChunkStates();
  assert.ok(states.length > 0);
  assert.deepEqual([...new Set(states)], ['running']);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('keys, an entry and a sleep cut short lead to the error box; Yes goes on', async () => {
  const page = await openDemo();
  await page.page.waitForFunction(() => window.screenPage.frames > 0);
  await page.type('Right 1 2 . 5 Enter');
  // The entry is done and the program sleeps its two seconds: a key cuts the
  // sleep short.
  const sleeping = await replay('screen-demo', [...kClockOptions, '--keys', 'Right 1 2 . 5 Enter',
                                                '--until', '0.5']);
  assert.notEqual(await page.waitForFrame(frameHash(sleeping), 30), null,
                  'the page never showed the entry\'s answer');
  await page.waitForTimedSleep();
  await page.type('x');
  await page.page.waitForSelector('.box', { timeout: 30000 });
  const box = await page.page.$eval('.box', (element) => element.innerText);
  assert.match(box, /^Unhandled Error #5\s+Line: 100 \(in main module\)\s+Illegal function call\s+Continue\?/);
  await page.press('y');
  await page.page.waitForFunction(() => document.querySelector('.box') === null);
  // The screen the replayer shows when the error is answered Yes and the
  // program blinks its prompt, but for the page's own seconds timer on text
  // row 9 and the prompt's countdown on row 28.
  const expected = await replay('screen-demo', [...kClockOptions, '--keys', 'Right 1 2 . 5 Enter @1 x',
                                                '--errors', 'yes', '--until', '3.05']);
  assert.equal(expected.outcome, 'until');
  assert.deepEqual(await page.waitForTextRows(expected, { rows: rowsBut([9, 28]) }), []);
  // The tune and the tone, sample for sample as the desktop's sound output
  // plays them.
  assert.deepEqual(expected.sounds, ['0.001 music "o4l12d"', '1.010 tone 440 4']);
  await page.page.waitForFunction((count) => window.screenPageSamples.length >= count,
                                  { timeout: 30000 }, expected.samples.length);
  assert.deepEqual(await page.samples(), expected.samples);
  await page.close();
});

test('No in the error box ends the program, and the page offers a new start', async () => {
  const page = await openDemo();
  await page.page.waitForFunction(() => window.screenPage.frames > 0);
  await page.type('a 7 Enter x');
  await page.page.waitForSelector('.box', { timeout: 30000 });
  await page.press('Escape');
  await page.page.waitForSelector('.end', { timeout: 30000 });
  assert.equal(await page.exitCode(), 0);
  assert.match(await page.page.$eval('.end', (element) => element.innerText), /The program has ended/);
  await page.close();
});

test('Ctrl+S holds the program until the next key; Ctrl+C ends it at once', async () => {
  const page = await openDemo();
  await page.page.waitForFunction(() => window.screenPage.frames > 0);
  await page.press('s', { ctrl: true });
  // The key that ends the Pause is not the program's: the first key the demo
  // gets (and shows on text row 4) is the one after it.
  await page.press('q');
  await page.press('A');
  const expected = await replay('screen-demo', [...kClockOptions, '--keys', 'A', '--until', '0.5']);
  assert.deepEqual(await page.waitForTextRows(expected, { rows: [4] }), [],
                   'the demo did not show A as its first key');
  await page.press('c', { ctrl: true });
  await page.page.waitForSelector('.end', { timeout: 30000 });
  assert.equal(await page.exitCode(), 0);
  await page.close();
});


test('keys reach the program as they do in the window', async () => {
  // The demo prints the first key it gets on text row 4: a character, or 0
  // and the scan code.
  const cases = [
    ['Right', 'ArrowRight'], ['F1', 'F1'], ['F10', 'F10'], ['Home', 'Home'], ['PgDn', 'PageDown'],
    ['Ins', 'Insert'], ['Del', 'Delete'], ['Esc', 'Escape'], ['Tab', 'Tab'], ['Enter', 'Enter'],
    ['A', 'A'], ['5', '5'],
  ];
  for (const [script, key] of cases) {
    const page = await openDemo();
    await page.page.waitForFunction(() => window.screenPage.frames > 0);
    await page.press(key);
    const expected = await replay('screen-demo', [...kClockOptions, '--keys', script, '--until', '0.5']);
    assert.deepEqual(await page.waitForTextRows(expected, { rows: [4] }), [], `the key ${key}`);
    await page.close();
  }
});

test('Alt+Enter switches the page to full screen and back', async () => {
  const page = await openDemo();
  await page.page.waitForFunction(() => window.screenPage.frames > 0);
  await page.press('Enter', { alt: true });
  await page.page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 30000 });
  await page.press('Enter', { alt: true });
  await page.page.waitForFunction(() => document.fullscreenElement === null, { timeout: 30000 });
  // Neither press was the program's: it still waits for its first key.
  assert.equal(await page.waitingForKey(), true);
  await page.close();
});
