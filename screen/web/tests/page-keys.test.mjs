// The page's own controls from the keyboard: the way back to the gallery
// that the footer names, the end box's buttons with focus and Enter, Escape
// for the program in full screen (the browser's keyboard lock), and the
// sign of a Pause.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  ProgramPage, replay, sharedBrowserAndSites,
} from './harness.mjs';

const kClock = { date: '12-31-1999', time: '23:59:58' };
const kClockOptions = ['--date', kClock.date, '--time', kClock.time];

const shared = sharedBrowserAndSites();

async function openProgram(name) {
  const page = await ProgramPage.open(shared.browser, shared.site.url(`${name}.html`));
  await page.page.waitForFunction(() => window.screenPage.frames > 0);
  return page;
}

async function openDemo() {
  const page = await ProgramPage.open(shared.browser, shared.testSite.url('screen-demo.html'),
                                      { clock: kClock });
  await page.page.waitForFunction(() => window.screenPage.frames > 0);
  return page;
}

const pageName = (page) => new URL(page.page.url()).pathname;

test('Alt+Left leads back to the gallery, as the footer says', async () => {
  const page = await openProgram('ulvarin');
  try {
    const footer = await page.page.$eval('footer', (element) => element.innerText);
    assert.match(footer, /All programs \(Alt\s*\+\s*←\)/);
    await Promise.all([page.page.waitForNavigation(), page.press('ArrowLeft', { alt: true })]);
    assert.equal(pageName(page), '/index.html');
  } finally {
    await page.close();
  }
});

test('the end box: its first button has the focus; Tab and Enter take the other', async () => {
  const page = await openProgram('ulvarin');
  try {
    await page.press('c', { ctrl: true });
    await page.page.waitForSelector('.end', { timeout: 10000 });
    const focused = () => page.page.evaluate(() => document.activeElement.textContent);
    assert.equal(await focused(), 'Start again (Enter)');
    await page.press('Tab');
    assert.equal(await focused(), 'All programs (Esc)');
    await Promise.all([page.page.waitForNavigation(), page.press('Enter')]);
    assert.equal(pageName(page), '/index.html');
  } finally {
    await page.close();
  }
});

test('Enter on the end box\'s first button starts the program again', async () => {
  const page = await openProgram('ulvarin');
  try {
    await page.press('c', { ctrl: true });
    await page.page.waitForSelector('.end', { timeout: 10000 });
    await Promise.all([page.page.waitForNavigation(), page.press('Enter')]);
    assert.equal(pageName(page), '/ulvarin.html');
    await page.page.waitForFunction(() => window.screenPage && window.screenPage.frames > 0);
    assert.equal(await page.page.$('.end'), null);
  } finally {
    await page.close();
  }
});

test('in full screen Escape is the program\'s, and the page says how to leave', async () => {
  const page = await openDemo();
  try {
    await page.press('Enter', { alt: true });
    await page.page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 10000 });
    // The browser locks Escape for the page (Chromium does).
    await page.page.waitForFunction(
      () => /hold Esc to leave it/.test(document.getElementById('page-note').textContent),
      { timeout: 10000, polling: 50 });
    await page.press('Escape');
    const expected = await replay('screen-demo', [...kClockOptions, '--keys', 'Esc', '--until', '0.5']);
    // The demo shows the key on text row 4.
    assert.deepEqual(await page.waitForTextRows(expected, { rows: [4] }, 10), [],
                     'the program never showed Escape');
    assert.notEqual(await page.page.evaluate(() => document.fullscreenElement), null);
    // The note goes with the key.
    assert.equal(await page.page.$eval('#page-note', (note) => note.hidden), true);
    await page.press('Enter', { alt: true });
    await page.page.waitForFunction(() => document.fullscreenElement === null, { timeout: 10000 });
    assert.deepEqual(page.errors, []);
  } finally {
    await page.close();
  }
});

test('Ctrl+S shows a sign outside the picture until the next key', async () => {
  const page = await openDemo();
  try {
    await page.press('s', { ctrl: true });
    await page.page.waitForSelector('#page-note:not([hidden])', { timeout: 10000 });
    const { note, picture, text } = await page.page.evaluate(() => {
      const box = (element) => element.getBoundingClientRect().toJSON();
      const element = document.getElementById('page-note');
      return { note: box(element), picture: box(document.getElementById('screen')),
               text: element.textContent };
    });
    assert.equal(text, 'Paused: press any key to go on.');
    assert.ok(note.top >= picture.bottom - 0.5 || note.bottom <= picture.top + 0.5,
              'the sign covers the picture');
    await page.press('q');
    await page.page.waitForSelector('#page-note[hidden]', { timeout: 10000 });
    assert.equal(await page.waitingForKey(), true);
  } finally {
    await page.close();
  }
});
