// The on-screen pad on emulated phones and tablets, touch only: its keys
// reach the program as physical keys do, a held key repeats, the first tap
// starts Web Audio, Pause shows its sign, End asks first, the full keyboard
// types capitals; the pad's place on each device never covers the picture
// and the page never scrolls; the pad's default and its remembered choice;
// the gallery on a phone.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  differingTextRows, ProgramPage, replay, sharedBrowserAndSites,
} from './harness.mjs';
import { checkLayout, kDevices, measureLayout, tapAction, tapKey } from './touch.mjs';

const kPhone = kDevices['phone upright'];
const kClock = { date: '12-31-1999', time: '23:59:58' };
const kClockOptions = ['--date', kClock.date, '--time', kClock.time];

// One browser as browsers are by default (sound waits for a gesture), the
// tests' own site (the runtime's demo, whose pad has a few keys) and the
// site.
const shared = sharedBrowserAndSites({ gestureForSound: true });

// Runs in the page before its scripts: every key event the window gets.
function keyLogSetUp() {
  window.keyLog = [];
  for (const type of ['keydown', 'keyup']) {
    window.addEventListener(type, (event) => window.keyLog.push(
      { type, key: event.key, repeat: event.repeat, shift: event.shiftKey, ctrl: event.ctrlKey }),
      true);
  }
}

async function openDemo({ keyRepeat = false } = {}) {
  const page = await ProgramPage.open(shared.browser, shared.testSite.url('screen-demo.html'),
                                      { device: kPhone, clock: kClock, setUp: keyLogSetUp,
                                        keyRepeat });
  await page.page.waitForFunction(() => window.screenPage.frames > 0);
  return page;
}

const keyLog = (page) => page.page.evaluate(() => window.keyLog.slice());

test('a tap of a pad key is the key: the program shows it as the replayer does', async () => {
  for (const [key, script] of [['ArrowRight', 'Right'], ['F1', 'F1'], ['Escape', 'Esc']]) {
    const page = await openDemo();
    try {
      await tapKey(page.page, key);
      const expected = await replay('screen-demo', [...kClockOptions, '--keys', script,
                                                    '--until', '0.5']);
      assert.deepEqual(await page.waitForTextRows(expected, { rows: [4] }, 10), [], `the key ${key}`);
      assert.deepEqual((await keyLog(page)).filter((event) => event.type === 'keydown'),
                       [{ type: 'keydown', key, repeat: false, shift: false, ctrl: false }]);
      assert.deepEqual(page.errors, []);
    } finally {
      await page.close();
    }
  }
});

test('the first tap starts Web Audio', async () => {
  const page = await openDemo();
  try {
    // No gesture yet: the demo's first tune is kept in time, not heard.
    assert.equal(await page.page.evaluate(() => window.screenPage.sound.context.state),
                 'suspended');
    await tapKey(page.page, 'ArrowRight');
    await page.page.waitForFunction(() => window.screenPage.sound.context.state === 'running',
                                    { timeout: 10000, polling: 50 });
  } finally {
    await page.close();
  }
});

test('a held key repeats as a keyboard\'s does, and stops when let go', async () => {
  const page = await openDemo({ keyRepeat: true });
  try {
    const centre = await page.page.$eval('#pad [data-key="ArrowRight"]', (button) => {
      const box = button.getBoundingClientRect();
      return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    });
    await page.page.touchscreen.touchStart(centre.x, centre.y);
    await page.page.waitForFunction(
      () => window.keyLog.filter((event) => event.repeat).length >= 3,
      { timeout: 10000, polling: 20 });
    assert.equal(await page.page.$eval('#pad [data-key="ArrowRight"]',
                                       (button) => button.classList.contains('down')), true);
    await page.page.touchscreen.touchEnd();
    await page.page.waitForFunction(() => window.keyLog.at(-1).type === 'keyup',
                                    { timeout: 10000, polling: 20 });
    const log = await keyLog(page);
    const downs = log.filter((event) => event.type === 'keydown');
    assert.equal(downs[0].repeat, false);
    assert.ok(downs.slice(1).every((event) => event.repeat && event.key === 'ArrowRight'));
    assert.equal(log.filter((event) => event.type === 'keyup').length, 1);
    // Let go, nothing is held and no repeat is due.
    assert.equal(await page.page.evaluate(() => window.screenPage.pad.held.size), 0);
  } finally {
    await page.close();
  }
});

test('Pause shows its sign until the next key; End asks first', async () => {
  const page = await openDemo();
  try {
    await tapAction(page.page, 'pause');
    await page.page.waitForSelector('#page-note:not([hidden])', { timeout: 10000 });
    assert.match(await page.page.$eval('#page-note', (note) => note.textContent),
                 /Paused: tap any key to go on/);
    // The key that ends the Pause is not the program's: it still waits.
    await tapKey(page.page, 'ArrowRight');
    await page.page.waitForSelector('#page-note[hidden]', { timeout: 10000 });
    assert.equal(await page.waitingForKey(), true);
    const expected = await replay('screen-demo', [...kClockOptions]);
    assert.deepEqual(differingTextRows(await page.screen(), expected, { rows: [4] }), []);

    await tapAction(page.page, 'end');
    await page.page.waitForSelector('.pad-confirm', { timeout: 10000 });
    await page.page.touchscreen.tap(...await centreOf(page, '.pad-confirm [data-answer="on"]'));
    await page.page.waitForFunction(() => document.querySelector('.pad-confirm') === null);
    assert.equal(await page.page.evaluate(() => window.screenPage.ended), false);
    await tapAction(page.page, 'end');
    await page.page.waitForSelector('.pad-confirm', { timeout: 10000 });
    await page.page.touchscreen.tap(...await centreOf(page, '.pad-confirm [data-answer="end"]'));
    await page.page.waitForSelector('.end', { timeout: 10000 });
    assert.equal(await page.exitCode(), 0);
    assert.deepEqual(page.errors, []);
  } finally {
    await page.close();
  }
});

async function centreOf(page, selector) {
  return page.page.$eval(selector, (element) => {
    const box = element.getBoundingClientRect();
    return [box.x + box.width / 2, box.y + box.height / 2];
  });
}

test('the full keyboard: letters, digits, Shift for one capital', async () => {
  const page = await openDemo();
  try {
    await tapAction(page.page, 'keyboard');
    const keys = await page.page.$$eval('#pad .pad-keyboard [data-key]',
                                        (buttons) => buttons.map((button) => button.dataset.key));
    for (const key of 'abcdefghijklmnopqrstuvwxyz0123456789.-+ ') assert.ok(keys.includes(key), key);
    for (const key of ['Enter', 'Backspace', 'Escape']) assert.ok(keys.includes(key), key);
    // The pad's own keys give way to it.
    assert.equal(await page.page.$eval('#pad .pad-arrows', (group) => group.hidden), true);
    await tapKey(page.page, 'X');
    await tapKey(page.page, 'x');
    const downs = (await keyLog(page)).filter((event) => event.type === 'keydown');
    assert.deepEqual(downs.map((event) => [event.key, event.shift]), [['X', true], ['x', false]]);
  } finally {
    await page.close();
  }
});

// ----------------------------------------------------------- layout ---

test('on each device the pad leaves the picture whole and uncovered, keyboard or not', async () => {
  // ulvarin draws on 640 x 480 and types on the keyboard; kelvaro starts
  // on the text screen (640 x 400) and has arrows.
  for (const program of ['ulvarin', 'kelvaro']) {
    for (const [name, device] of Object.entries(kDevices)) {
      const page = await ProgramPage.open(shared.browser, shared.site.url(`${program}.html`),
                                          { device });
      try {
        await page.page.waitForFunction(() => window.screenPage.frames > 0);
        const layout = await page.page.evaluate(measureLayout);
        assert.equal(layout.padShown, true, `${program} on the ${name}: the pad is shown`);
        assert.equal(layout.selection, 'none');
        assert.equal(layout.touchAction, 'manipulation');
        checkLayout(layout, `${program} on the ${name}`);
        // A phone on its side has the pad beside the picture.
        if (name === 'phone sideways') assert.equal(layout.arrangement, 'beside');
        if (await page.page.$('#pad [data-action="keyboard"]')) {
          await tapAction(page.page, 'keyboard');
          checkLayout(await page.page.evaluate(measureLayout),
                      `${program} on the ${name} with the keyboard`);
        }
        assert.deepEqual(page.errors, []);
      } finally {
        await page.close();
      }
    }
  }
});

const footerText = (page) => page.page.$eval('footer', (footer) => footer.innerText);

test('the pad: hidden on a desktop until asked for, shown on a phone; the choice is kept; ' +
     'the footer\'s hints for the device', async () => {
  // A context of its own: the choice is kept in the site's storage.
  const context = await shared.browser.createBrowserContext();
  try {
    const url = shared.site.url('ulvarin.html');
    const open = (options) => ProgramPage.open(context, url, options);
    let page = await open({ viewport: { width: 1280, height: 800 } });
    let layout = await page.page.evaluate(measureLayout);
    assert.equal(layout.padShown, false);
    assert.equal(layout.arrangement, null);
    assert.match(await footerText(page), /Ctrl\s*\+\s*S/);
    assert.doesNotMatch(await footerText(page), /Tap/);
    await page.page.click('#pad-toggle');
    layout = await page.page.evaluate(measureLayout);
    assert.equal(layout.padShown, true);
    checkLayout(layout, 'a desktop with the pad');
    await page.close();
    // The next page keeps the choice; hidden, too, even on a phone.
    page = await open({ viewport: { width: 1280, height: 800 } });
    assert.equal((await page.page.evaluate(measureLayout)).padShown, true);
    await page.page.click('#pad-toggle');
    await page.close();
    page = await open({ device: kPhone });
    assert.equal((await page.page.evaluate(measureLayout)).padShown, false);
    await page.close();
  } finally {
    await context.close();
  }
  // With no choice kept, a phone shows it.
  const page = await ProgramPage.open(shared.browser, shared.site.url('ulvarin.html'),
                                      { device: kPhone });
  assert.equal((await page.page.evaluate(measureLayout)).padShown, true);
  assert.match(await footerText(page), /Tap the keys on the pad/);
  assert.doesNotMatch(await footerText(page), /Ctrl/);
  await page.close();
});

test('the gallery on a phone: one column of cards, readable, no sideways scroll', async () => {
  const page = await shared.browser.newPage();
  try {
    await page.emulate(kPhone);
    await page.goto(shared.site.url('index.html'), { waitUntil: 'load' });
    const cards = await page.$$eval('ul.programs a', (links) => links.map((link) => {
      const box = link.getBoundingClientRect();
      return { left: box.left, width: box.width, height: box.height,
               font: parseFloat(getComputedStyle(link.querySelector('p')).fontSize) };
    }));
    assert.equal(new Set(cards.map((card) => Math.round(card.left))).size, 1, 'one column');
    for (const card of cards) {
      assert.ok(card.height >= 44 && card.width >= 300, 'a card is easy to tap');
      assert.ok(card.font >= 15, 'its text is readable');
    }
    const scroll = await page.evaluate(() => document.documentElement.scrollWidth - innerWidth);
    assert.ok(scroll <= 0, 'no sideways scroll');
    // The hints name the pad, not the keyboard's keys.
    const hints = await page.$eval('.about', (about) => about.innerText);
    assert.match(hints, /On a phone or a tablet/);
  } finally {
    await page.close();
  }
});
