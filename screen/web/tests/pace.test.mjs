// The page's pace and rest: the two worms calibrate their frames as on the
// desktop, a prompt's waits end on the timer without turning, a hidden page
// gathers an animation's rests, and Web Audio rests through a silence and
// wakes for the next sound.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { ProgramPage, sharedBrowser } from './harness.mjs';

const shared = sharedBrowser();

// Runs in the page: keeps from now on every timed sleep the program asks
// of the page ({ ms, key: whether a key ends it }) and counts the turns of
// the page's channel.
function recordRests() {
  const page = window.screenPage;
  const rests = { sleeps: [], turns: 0 };
  window.pageRests = rests;
  const sleep = page.sleep.bind(page);
  page.sleep = (milliseconds, wakeOnKey, ...rest) => {
    if (milliseconds !== Infinity) rests.sleeps.push({ ms: milliseconds, key: wakeOnKey });
    return sleep(milliseconds, wakeOnKey, ...rest);
  };
  const turn = page.turn.bind(page);
  page.turn = (id) => {
    rests.turns += 1;
    return turn(id);
  };
}

// The two worms' page, once its title tune has played and Web Audio has
// rested after it: the start prompt waits for a key in silence.
async function openAfterTitleTune() {
  const page = await ProgramPage.open(shared.browser, shared.site.url('kelvaro.html'));
  await page.page.waitForFunction(() => window.screenPage.sound.scheduledSeconds > 0.5,
                                  { timeout: 30000 });
  await page.page.waitForFunction(
    () => window.screenPage.sound.context.state === 'suspended', { timeout: 30000 });
  return page;
}

test('the two worms\' frame delay comes from a desktop\'s calibration', async () => {
  const page = await ProgramPage.open(shared.browser, shared.site.url('kelvaro.html'));
  try {
    await page.page.evaluate(recordRests);
    // A key for each of the two start prompts (they take it from the queue).
    await page.type('a a');
    // The calibration second rests (its last ticks apart), then frames. A
    // frame's delay is the factor a desktop gets (2^24 reads / 500 = 33554)
    // x 250 passes of 10 ns, 83.9 ms, rested but for its last 0.1 ms and
    // less what showing the frame took (more on a busy machine, so the
    // bound is half of it); a count of the page's own clock reads would
    // give about a fifth of it.
    const frameSleeps = () => {
      const sleeps = window.pageRests.sleeps.map((s) => s.ms);
      const calibration = sleeps.findIndex((ms) => ms > 600 && ms <= 1000);
      if (calibration < 0) return [];
      return sleeps.slice(calibration + 1).filter((ms) => ms >= 20 && ms < 200);
    };
    await page.page.waitForFunction(`(${frameSleeps})().length >= 5`,
                                    { timeout: 30000, polling: 100 });
    const longest = Math.max(...await page.page.evaluate(frameSleeps));
    assert.ok(longest > 42 && longest <= 83.9, `longest frame sleep ${longest} ms`);
    assert.deepEqual(page.errors, []);
  } finally {
    await page.close();
  }
});

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// A sleep of 4 ms or more ends in its timer's callback, with no turn of the
// channel; a shorter one on one turn after its timer.
function assertTurnsOnlyForShortSleeps({ sleeps, turns }) {
  const short = sleeps.filter((s) => s.ms < 4).length;
  assert.ok(turns <= short + 1, `${turns} turns for ${sleeps.length} sleeps, ${short} under 4 ms`);
}

test('a prompt\'s waits end on the browser\'s timer, with no turns between', async () => {
  // After the two worms' title tune the start prompt waits from tick to tick
  // of the seconds timer: each wait is one timer.
  const page = await openAfterTitleTune();
  try {
    await page.page.evaluate(recordRests);
    await page.page.waitForFunction(() => window.pageRests.sleeps.length >= 20,
                                    { timeout: 30000, polling: 100 });
    assertTurnsOnlyForShortSleeps(await page.page.evaluate(() => window.pageRests));
    assert.deepEqual(page.errors, []);
  } finally {
    await page.close();
  }
});

test('a hidden page gathers an animation\'s short rests into longer ones and presents nothing', async () => {
  // femorla's collision, after Space, rests often and briefly in front,
  // each rest one timer; in a background tab its rests are about six times
  // as long, it runs on and presents no frame, and once seen again it
  // shows its newest screen at once.
  const page = await ProgramPage.open(shared.browser, shared.site.url('femorla.html'));
  const other = await shared.browser.newPage();
  try {
    await page.page.bringToFront();
    await page.press(' ');
    await page.page.evaluate(recordRests);
    const timedRests = () => window.pageRests.sleeps.filter((s) => !s.key).map((s) => s.ms);
    await page.page.waitForFunction(`(${timedRests})().length >= 30`,
                                    { timeout: 30000, polling: 100 });
    const front = median(await page.page.evaluate(timedRests));
    assert.ok(front <= 20, `median rest in front ${front} ms`);
    assertTurnsOnlyForShortSleeps(await page.page.evaluate(() => window.pageRests));

    await other.bringToFront();
    const wait = (test, ...values) => page.page.waitForFunction(
      test, { timeout: 30000, polling: 50 }, ...values);
    await wait(() => document.visibilityState === 'hidden');
    // A frame presented before the page knew it was hidden may come first.
    await page.page.evaluate(() => { window.pageRests.sleeps.length = 0; });
    await wait(`(${timedRests})().length >= 2`);
    const frames = await page.frameCount();
    await page.page.evaluate(() => { window.pageRests.sleeps.length = 0; });
    await wait(`(${timedRests})().length >= 10`);
    const hidden = median(await page.page.evaluate(timedRests));
    assert.ok(hidden >= 50 && hidden <= 110, `median rest while hidden ${hidden} ms`);
    assert.equal(await page.frameCount(), frames, 'frames presented while hidden');

    await page.page.bringToFront();
    await wait((count) => window.screenPageFrames.length > count, frames);
    assert.deepEqual(page.errors, []);
  } finally {
    await other.close();
    await page.close();
  }
});

test('Web Audio rests once its clock has caught up with the sound queued, however far behind', async () => {
  const page = await openAfterTitleTune();
  try {
    await page.page.evaluate(() => window.screenPage.sound.queued(0.1));
    await page.page.waitForFunction(
      () => window.screenPage.sound.context.state === 'running', { timeout: 30000 });
    // The rest comes while the audio clock is still two seconds short of
    // the end of what was queued: it is put off, not given up.
    const putOff = await page.page.evaluate(() => {
      const sound = window.screenPage.sound;
      clearTimeout(sound.restTimer);
      sound.next = sound.context.currentTime + 2;
      sound.rest();
      return sound.restTimer !== 0 && sound.context.state === 'running';
    });
    assert.equal(putOff, true);
    await page.page.waitForFunction(
      () => window.screenPage.sound.context.state === 'suspended', { timeout: 30000 });
    assert.deepEqual(page.errors, []);
  } finally {
    await page.close();
  }
});

test('Web Audio rests a second after the sound ends, and the next sound wakes it', async () => {
  const page = await openAfterTitleTune();
  try {
    assert.equal(await page.page.evaluate(() => window.screenPage.sound.audible()), true);
    await page.page.evaluate(() => window.screenPage.sound.queued(0.1));
    await page.page.waitForFunction(
      () => window.screenPage.sound.context.state === 'running', { timeout: 30000 });
    assert.deepEqual(page.errors, []);
  } finally {
    await page.close();
  }
});
