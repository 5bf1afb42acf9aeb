// What the touch tests share: the emulated devices, the table of the
// programs' keys, taps on a page's pad (and its full keyboard), and each
// program led by taps along the table's paths through its screens, against
// the replayer.
import assert from 'node:assert/strict';
import { fileURLToPath } from 'node:url';
import { test } from 'node:test';

import { KnownDevices } from 'puppeteer-core';

import { readRows } from '../site/pad-keys.mjs';

import {
  differingTextRows, frameHash, ProgramPage, replay, scriptKey, scriptTokens, sharedBrowser, sleep,
} from './harness.mjs';

// Phones and tablets, upright and sideways, as puppeteer knows them: touch
// only, with a coarse pointer.
export const kDevices = {
  'phone upright': KnownDevices['iPhone 13'],
  'phone sideways': KnownDevices['iPhone 13 landscape'],
  'tablet upright': KnownDevices['Galaxy Tab S4'],
  'tablet sideways': KnownDevices['iPad landscape'],
};

// The table of the programs' keys the site's pads are made from.
export const keysTable = fileURLToPath(new URL('../../../cmake/keys.tsv', import.meta.url));

// The table's rows: { program, screen, from, key, does }.
export function readKeys() { return readRows(keysTable); }

// The programs of the table, in its order.
export function tablePrograms() { return [...new Set(readKeys().map((row) => row.program))]; }

// ------------------------------------------------------------- taps ---

// In the page: the centre of the visible button of the pad that matches
// `selector`, or null.
function buttonCentre(selector) {
  for (const button of document.querySelectorAll(`#pad ${selector}`)) {
    const box = button.getBoundingClientRect();
    if (button.offsetParent !== null && box.width > 0) {
      return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    }
  }
  return null;
}

const keySelector = (key) => `[data-key="${key.replace(/["\\]/g, '\\$&')}"]`;

async function tapAt(page, selector) {
  const centre = await page.evaluate(buttonCentre, selector);
  if (centre === null) return false;
  await page.touchscreen.tap(centre.x, centre.y);
  return true;
}

// Taps a key (KeyboardEvent.key) on the pad, or on the full keyboard (with
// Shift for a capital) where the pad lacks it, or else the pad's Any key: a
// path of the table names a key it does not list for any key at all (the
// test of the page's keys makes sure the listed ones are there).
export async function tapKey(page, key) {
  if (await tapAt(page, keySelector(key))) return;
  const keyboardOpen = () => page.evaluate(() => document.body.classList.contains('keyboard-open'));
  // The pad's keys and the keyboard are shown one at a time.
  if (!await keyboardOpen() && await tapAt(page, '[data-action="keyboard"]') &&
      await tapAt(page, keySelector(key))) {
    return;
  }
  if (await keyboardOpen()) {
    if (key !== key.toLowerCase() && await tapAt(page, '[data-shift]') &&
        await tapAt(page, keySelector(key))) {
      return;
    }
    if (await tapAt(page, '[data-action="keyboard"]') && await tapAt(page, keySelector(key))) return;
  }
  if (await tapAt(page, '[data-any]')) return;
  assert.fail(`no key ${JSON.stringify(key)} on the pad or its keyboard`);
}

// Taps a page action (data-action).
export async function tapAction(page, action) {
  assert.ok(await tapAt(page, `[data-action="${action}"]`), `no ${action} on the pad`);
}

// ----------------------------------------------------------- layout ---

// In the page: where the picture is against the viewport, the pad's keys
// and the footer, and whether the page scrolls.
export function measureLayout() {
  const rect = (element) => {
    const box = element.getBoundingClientRect();
    return { left: box.left, top: box.top, right: box.right, bottom: box.bottom };
  };
  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const controls = [...document.querySelectorAll('#pad button, #pad a, footer button, footer a')]
    .filter((element) => element.offsetParent !== null).map((element) => ({
      name: element.dataset.key || element.dataset.action || element.textContent,
      box: rect(element),
    }));
  const style = getComputedStyle(document.body);
  return {
    picture: rect(canvas),
    stage: rect(stage),
    viewport: { width: innerWidth, height: innerHeight },
    scroll: { width: document.documentElement.scrollWidth, height: document.documentElement.scrollHeight },
    controls,
    arrangement: document.body.dataset.pad || null,
    padShown: !document.getElementById('pad').hidden,
    padScrolls: document.getElementById('pad').scrollHeight >
                document.getElementById('pad').clientHeight + 1,
    selection: style.userSelect || style.webkitUserSelect,
    touchAction: style.touchAction,
  };
}

const overlaps = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 &&
                           a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;

// The layout holds: the picture whole inside the viewport, as large as its
// room allows; no key or link over it or outside the viewport; no scrolling
// of the page or of the pad.
export function checkLayout(layout, where) {
  const { picture, stage, viewport, scroll } = layout;
  assert.ok(picture.left >= -0.5 && picture.top >= -0.5 && picture.right <= viewport.width + 0.5 &&
            picture.bottom <= viewport.height + 0.5, `${where}: the picture leaves the viewport`);
  assert.ok(scroll.width <= viewport.width && scroll.height <= viewport.height,
            `${where}: the page scrolls (${JSON.stringify(scroll)})`);
  assert.ok(!layout.padScrolls, `${where}: the pad scrolls (some of its keys are hidden)`);
  for (const control of layout.controls) {
    assert.ok(!overlaps(picture, control.box), `${where}: ${control.name} covers the picture`);
    assert.ok(control.box.left >= -0.5 && control.box.right <= viewport.width + 0.5 &&
              control.box.top >= -0.5 && control.box.bottom <= viewport.height + 0.5,
              `${where}: ${control.name} is outside the viewport`);
  }
  // As large as its room allows: it fills the stage's width or its height.
  const width = picture.right - picture.left;
  const height = picture.bottom - picture.top;
  assert.ok(stage.right - stage.left - width < 2 || stage.bottom - stage.top - height < 2,
            `${where}: the picture (${width} x ${height}) does not fill its room`);
}

// ---------------------------------------------- programs led by taps ---

// Each program's paths: the table's screens grouped into chains, a chain
// the screens on the way to one that leads no further (its `from` a prefix
// of the last's), so that one page takes them all. Screens more than
// `longestWait` seconds into a program (an @S of their path) are left out:
// the ends of the twins' voyages and of the spaced fill (90 s) and the dice
// game's totals (300 s) would hold the tests for minutes.
export function programChains(program, longestWait = 20) {
  const froms = new Set();
  for (const row of readKeys()) {
    if (row.program !== program) continue;
    const waits = scriptTokens(row.from).filter((token) => token.startsWith('@'))
      .map((token) => Number(token.slice(1)));
    if (waits.some((second) => second > longestWait)) continue;
    froms.add(row.from);
  }
  const isPrefix = (a, b) => {
    const x = scriptTokens(a);
    const y = scriptTokens(b);
    return x.length <= y.length && x.every((token, i) => token === y[i]);
  };
  const byLength = [...froms].sort((a, b) => scriptTokens(b).length - scriptTokens(a).length);
  const chains = [];
  const covered = new Set();
  for (const leaf of byLength) {
    if (covered.has(leaf)) continue;
    const chain = byLength.filter((from) => isPrefix(from, leaf))
      .sort((a, b) => scriptTokens(a).length - scriptTokens(b).length);
    for (const from of chain) covered.add(from);
    chains.push(chain);
  }
  return chains;
}

// Every key the table names for `program` is on its page: on the pad, or
// on the full keyboard (a letter in either case); and the pad shows all its
// keys inside the viewport, with no scrolling.
async function checkPadHoldsKeys(page, program) {
  const wanted = new Set();
  for (const { key } of readKeys().filter((row) => row.program === program)) {
    if (key === 'any' || key === 'text') continue;
    if (key.startsWith('entry:')) for (const character of key.slice(6)) wanted.add(character);
    else wanted.add(key === 'Space' ? ' ' : key);
  }
  const missing = await page.evaluate((keys) => {
    const present = new Set([...document.querySelectorAll('#pad [data-key]')]
      .map((button) => button.dataset.key));
    const keyboard = document.querySelector('#pad [data-action="keyboard"]') !== null;
    const letter = (key) => /^\p{L}$/u.test(key);
    return keys.filter((key) => !present.has(key) && !present.has(key.toLowerCase()) &&
                                !(keyboard && letter(key)));
  }, [...wanted]);
  assert.deepEqual(missing, [], `${program}: keys of the table not on its page`);
  checkLayout(await page.evaluate(measureLayout), program);
}

// The program's keys reach it by taps: for each chain of its screens, a page
// on `device` led by taps along the chain's path, and at each screen of the
// table on the way the page shows what the replayer shows for the same keys
// (checkScreen). An @S of a path waits until the program has run S
// seconds, as the replayer's keys do.
export async function leadByTaps(browser, site, program, device) {
  const chains = programChains(program);
  for (const [index, chain] of chains.entries()) {
    // The replayer's clock, for the programs that seed from it.
    const page = await ProgramPage.open(browser, site.url(`${program}.html`),
                                        { device, clock: { date: '01-01-2000', time: '00:00:00' } });
    try {
      if (index === 0) await checkPadHoldsKeys(page.page, program);
      await page.page.waitForFunction(() => window.screenPageFrames.length > 0);
      const start = await page.page.evaluate(() => window.screenPageFrames[0].time);
      let typed = [];
      let mark = 0;
      let animated = false;
      for (const from of chain) {
        const tokens = scriptTokens(from).slice(typed.length);
        if (tokens.length > 0) mark = await page.frameCount();
        for (const token of tokens) {
          if (token.startsWith('@')) {
            await page.page.waitForFunction(
              (at) => performance.now() / 1000 >= at, { timeout: 60000, polling: 50 },
              start + Number(token.slice(1)));
            continue;
          }
          const key = scriptKey(token);
          await tapKey(page.page, key === 'Space' ? ' ' : key);
        }
        typed = scriptTokens(from);
        animated = (await checkScreen(page, program, from, mark, animated)) || animated;
      }
      assert.deepEqual(page.errors, [], `${program}: errors on the page`);
    } finally {
      await page.close();
    }
  }
}

// Where the page's picture rests on real time (dice that spin as fast as
// the machine prints, a status line of a real-time animation), the
// replayer's rows of plain text that may differ on the page: a third of
// them, or three (the dice game's dice, its marker and its panel's line).
const kTextRowsApart = (rows) => Math.max(3, Math.floor(rows / 3));
// Rows that rest on real time from the first screen of a path on: the dice
// game's rows that its spin sets (the marker, the dice, the move and the
// player, the line under them).
const kRealTimeRows = { zandrok: [8, 19, 22, 24, 26, 28] };

// Checks the screen the page comes to after the keys of `from` (its frames
// from `mark` on); returns whether it is an animation. The replayer's
// screen a few seconds on: where the replayer's program then waits for a
// key or keeps a still picture, the page shows it, or, where its picture
// rests on when the keys came (after an animation, or a spin as fast as the
// machine goes), the page shows most of its text rows; else the page
// animates.
async function checkScreen(page, program, from, mark, afterAnimation) {
  const lastWait = Math.max(0, ...scriptTokens(from).filter((token) => token.startsWith('@'))
    .map((token) => Number(token.slice(1))));
  const until = lastWait + 6;
  const expected = await replay(program, ['--keys', from, '--until', String(until)]);
  const where = `${program} after "${from}"`;
  let still = expected.outcome === 'waiting';
  if (!still) {
    const later = await replay(program, ['--keys', from, '--until', String(until + 1)]);
    still = frameHash(later) === frameHash(expected);
  }
  if (still && await page.waitForFrame(frameHash(expected), afterAnimation ? 3 : 12, mark) !== null) {
    return false;
  }
  if (expected.outcome === 'waiting') {
    const rows = expected.text.split('\n').map((line, index) => [line, index + 1])
      .filter(([line]) => line.trim() !== '' && !line.includes('\uFFFD')).map(([, row]) => row)
      .filter((row) => !(kRealTimeRows[program] || []).includes(row));
    let differing = rows;
    const deadline = Date.now() + 20000;
    do {
      differing = differingTextRows(await page.screen(), expected, { rows });
      if (differing.length <= kTextRowsApart(rows.length)) return afterAnimation;
      await sleep(0.1);
    } while (Date.now() < deadline);
    assert.fail(`${where}: the page never showed the replayer's screen, nor most of its ` +
                `text (rows ${differing.join(', ')} differ)`);
  }
  assert.ok(!still, `${where}: the page never showed the replayer's still picture`);
  await page.page.waitForFunction(
    (first) => new Set(window.screenPageFrames.slice(first).map((frame) => frame.hash)).size >= 2,
    { timeout: 30000, polling: 50 }, mark);
  return true;
}

// A test for each program, all in one browser, on the devices in turn.
export function testProgramsByTaps(programs) {
  const shared = sharedBrowser();
  const devices = Object.values(kDevices);
  for (const [index, program] of programs.entries()) {
    const device = devices[index % devices.length];
    test(`${program} by taps`, () => leadByTaps(shared.browser, shared.site, program, device));
  }
}

export { sleep };
