// The browser host on the runtime's own test program (screen-demo): its
// screens against the replayer's, its keys, the sound, the error box, Pause
// and Break, and the end of the program.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  differingTextRows, frameHash, ProgramPage, replay, sharedBrowser, sleep, testSiteFolder,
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
  // The demo's first tune is 1/6 s long.
  await page.page.waitForFunction(() => window.screenPage.sound.scheduledSeconds > 0.16);
  // Web Audio runs, or already rests after the second of silence that
  // followed the tune (it rests only from running).
  assert.ok(await page.page.evaluate(() => window.screenPage.sound.running() ||
                                           window.screenPage.sound.resting),
            'Web Audio never ran');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('keys, an entry and a sleep cut short lead to the error box; Yes goes on', async () => {
  const page = await openDemo();
  await page.page.waitForFunction(() => window.screenPage.frames > 0);
  await page.type('Right 1 2 . 5 Enter');
  await sleep(0.3);
  await page.type('x');  // cuts the two-second sleep short
  await page.page.waitForSelector('.box', { timeout: 5000 });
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
  assert.deepEqual(differingTextRows(await page.screen(), expected, { rows: rowsBut([9, 28]) }), []);
  // The tune and the tone, sample for sample as the desktop's sound output
  // plays them.
  assert.deepEqual(expected.sounds, ['0.001 music "o4l12d"', '1.010 tone 440 4']);
  assert.deepEqual(await page.samples(), expected.samples);
  await page.close();
});

test('No in the error box ends the program, and the page offers a new start', async () => {
  const page = await openDemo();
  await page.page.waitForFunction(() => window.screenPage.frames > 0);
  await page.type('a 7 Enter x');
  await page.page.waitForSelector('.box', { timeout: 5000 });
  await page.press('Escape');
  await page.page.waitForSelector('.end', { timeout: 5000 });
  assert.equal(await page.exitCode(), 0);
  assert.match(await page.page.$eval('.end', (element) => element.innerText), /The program has ended/);
  await page.close();
});

test('Ctrl+S holds the program until the next key; Ctrl+C ends it at once', async () => {
  const page = await openDemo();
  await page.page.waitForFunction(() => window.screenPage.frames > 0);
  await page.press('s', { ctrl: true });
  await sleep(0.3);
  // The key that ends the Pause is not the program's: it still waits.
  await page.press('q');
  await sleep(0.3);
  assert.equal(await page.waitingForKey(), true);
  await page.press('c', { ctrl: true });
  await page.page.waitForSelector('.end', { timeout: 5000 });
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
    await page.page.waitForFunction(
      (wanted) => window.screenPageFrames.some((frame) => frame.hash === wanted),
      { timeout: 5000, polling: 50 }, frameHash(expected)).catch(() => {});
    assert.deepEqual(differingTextRows(await page.screen(), expected, { rows: [4] }), [],
                     `the key ${key}`);
    await page.close();
  }
});

test('Alt+Enter switches the page to full screen and back', async () => {
  const page = await openDemo();
  await page.page.waitForFunction(() => window.screenPage.frames > 0);
  await page.press('Enter', { alt: true });
  await page.page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
  await page.press('Enter', { alt: true });
  await page.page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 });
  // Neither press was the program's: it still waits for its first key.
  assert.equal(await page.waitingForKey(), true);
  await page.close();
});
