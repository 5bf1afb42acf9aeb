// The browser host on the runtime's own test program (screen-demo): its
// screens against the replayer's, its keys, the sound, the error box, Pause
// and Break, and the end of the program.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  frameHash, kPalette, ProgramPage, replay, sharedBrowser, sleep, testSiteFolder,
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

// The screen's pixels as the page shows them in a window of a laptop's
// size (1280 x 800, one device pixel a CSS pixel: the screen is scaled by
// about 1.6). Along text rows of the first screen, each run of pixels of
// one colour between two pixels of another must come out as wide as the
// scale makes it, within a third of a device pixel: with nearest pixels at
// a fractional scale a pixel comes out one or two device pixels wide, and a
// run of one pixel is 0.6 too narrow or 0.4 too wide.
test('the screen\'s pixels come out evenly at a fractional scale', async () => {
  const page = await ProgramPage.open(shared.browser, shared.site.url('screen-demo.html'),
                                      { viewport: { width: 1280, height: 800 }, clock: kClock });
  const expected = await replay('screen-demo', kClockOptions);
  assert.notEqual(await page.waitForFrame(frameHash(expected)), null);
  await page.screen();  // drawn
  const box = await page.page.$eval('#screen', (canvas) => {
    const { x, y, width, height } = canvas.getBoundingClientRect();
    return { x, y, width, height };
  });
  const scale = box.width / expected.width;
  assert.ok(scale > 1.1 && Math.abs(scale - Math.round(scale)) > 0.2, `scale ${scale}`);
  const shot = await page.page.screenshot({ clip: box, encoding: 'base64' });
  // Each text row's middle pixel row, as the page shows it: its RGB values.
  const rows = Array.from({ length: 30 }, (_, i) => i * 16 + 8);
  const shown = await page.page.evaluate(async (png, middles, s) => {
    const image = new Image();
    image.src = `data:image/png;base64,${png}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return middles.map((y) => Array.from(
      context.getImageData(0, Math.floor((y + 0.5) * s), canvas.width, 1).data));
  }, shot, rows, scale);
  const rgb = (colour) => [kPalette[colour] >> 16, (kPalette[colour] >> 8) & 255, kPalette[colour] & 255];
  const uneven = [];
  let runs = 0;
  rows.forEach((y, index) => {
    const line = expected.pixels.subarray(y * expected.width, (y + 1) * expected.width);
    const device = shown[index];
    for (let start = 1; start < expected.width - 1;) {
      let end = start;
      while (end < expected.width && line[end] === line[start]) ++end;
      const around = line[start - 1];
      // Two pixels of the other colour on either side (what a pixel
      // further off spills stays outside the measure), and the rows above
      // and below the same there (nothing blends in across rows).
      const span = [start - 2, end + 2];
      const flat = span[0] >= 0 && span[1] <= expected.width && [-1, 1].every((dy) => {
        const other = (y + dy) * expected.width;
        return line.subarray(...span).every((colour, i) => expected.pixels[other + span[0] + i] === colour);
      });
      if (flat && end - start <= 4 && [start - 2, end, end + 1].every((x) => line[x] === around)) {
        // How much of the run's colour the device pixels over it show, by
        // the channel that tells the two colours apart best.
        const [inside, outside] = [rgb(line[start]), rgb(around)];
        const channel = [0, 1, 2].reduce((a, b) => (Math.abs(inside[b] - outside[b]) >
                                                    Math.abs(inside[a] - outside[a]) ? b : a));
        if (Math.abs(inside[channel] - outside[channel]) >= 85) {
          let width = 0;
          for (let x = Math.floor((start - 1) * scale); x < Math.ceil((end + 1) * scale); ++x) {
            width += (device[x * 4 + channel] - outside[channel]) / (inside[channel] - outside[channel]);
          }
          ++runs;
          const wanted = (end - start) * scale;
          if (Math.abs(width - wanted) > 1 / 3) uneven.push({ y, start, end, width, wanted });
        }
      }
      start = end;
    }
  });
  assert.ok(runs >= 50, `only ${runs} runs of text pixels measured`);
  assert.deepEqual(uneven.slice(0, 5), [], `${uneven.length} of ${runs} runs uneven`);
  await page.close();
});

// While the page is hidden the program goes on but presents nothing and
// the canvas is not drawn; once visible it shows the newest screen at once.
test('a hidden page presents nothing and shows the newest screen when visible again', async () => {
  const page = await openDemo();
  await page.page.waitForFunction(() => window.screenPage.frames > 0);
  const canvasHash = () => page.page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let hash = 0x811c9dc5;
    for (let i = 0; i < data.length; i += 4) hash = Math.imul(hash ^ data[i + 1], 16777619);
    return hash;
  });
  // The program's key waits begun from now on.
  await page.page.evaluate(() => {
    const screenPage = window.screenPage;
    const sleep = screenPage.sleep.bind(screenPage);
    window.keyWaits = 0;
    screenPage.sleep = (milliseconds, wakeOnKey, ...rest) => {
      if (milliseconds === Infinity && wakeOnKey) window.keyWaits += 1;
      return sleep(milliseconds, wakeOnKey, ...rest);
    };
  });
  const other = await shared.browser.newPage();
  await other.bringToFront();
  // A hidden page has no animation frames: the waits poll on a timer.
  const wait = (test, ...values) => page.page.waitForFunction(test, { timeout: 10000, polling: 50 },
                                                              ...values);
  await wait(() => document.visibilityState === 'hidden');
  const before = await canvasHash();
  const framesBefore = await page.frameCount();
  // Keys for the demo's first prompt and its entry: the program takes each
  // and waits for the next.
  await page.queueKeys('a');
  await wait(() => window.keyWaits >= 1);
  await page.queueKeys('5');
  await wait(() => window.keyWaits >= 2);
  assert.equal(await page.frameCount(), framesBefore, 'frames presented while hidden');
  assert.equal(await canvasHash(), before, 'the canvas was drawn while the page was hidden');
  await page.page.bringToFront();
  await wait(() => document.visibilityState === 'visible');
  await wait((count) => window.screenPageFrames.length > count, framesBefore);
  // The screen shown is the newest frame (a frame may come between the two
  // readings: read again until they agree, a bounded number of times).
  let shown = null;
  let newest = null;
  for (let tries = 0; tries < 20 && (shown === null || shown !== newest); ++tries) {
    shown = frameHash(await page.screen());
    newest = await page.page.evaluate(() => window.screenPageFrames.at(-1).hash);
  }
  assert.equal(shown, newest);
  await other.close();
  await page.close();
});
