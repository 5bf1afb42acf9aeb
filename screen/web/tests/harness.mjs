// What the browser tests share: the site served as plain files, headless
// Chromium driven by puppeteer-core, a program's page with its canvas read
// back as colour numbers, and the node build of screen-replay for what the
// same program shows on the virtual clock.
//
// BUILD_WEB names the browser edition's build folder (build-web).
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { promisify } from 'node:util';

import puppeteer from 'puppeteer-core';

import { serve } from '../serve.mjs';

export const buildWeb = process.env.BUILD_WEB;
if (!buildWeb) throw new Error('BUILD_WEB must name the browser build folder (build-web)');
export const siteFolder = path.join(buildWeb, 'site');
export const testSiteFolder = path.join(buildWeb, 'test-site');
const replayCommand = path.join(buildWeb, 'screen-replay');

// The default palette as 0xRRGGBB, by colour number.
export const kPalette = [
  0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
];

export const sleep = (seconds) => new Promise((resolve) => setTimeout(resolve, seconds * 1000));

// Chromium as the tests run it: no sandbox (root in CI), no GPU, nothing on
// the network, and sound allowed to start without a gesture (unless
// `gestureForSound`, as a browser is by default).
export async function launchBrowser({ gestureForSound = false } = {}) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: [
      '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--disable-default-apps',
      '--disable-dev-shm-usage',
      ...(gestureForSound ? [] : ['--autoplay-policy=no-user-gesture-required']),
    ],
  });
}

// Debian's Firefox, driven through WebDriver BiDi, with sound allowed to
// start without a gesture.
export async function launchFirefox() {
  return puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
    headless: true,
    extraPrefsFirefox: { 'media.autoplay.default': 0 },
  });
}

// The site's download (screen-programs.zip) unpacked into a folder of its
// own, as a teacher unpacks it: { folder, url(page) (file://), remove() }.
export async function unpackDownload() {
  const scratch = await mkdtemp(path.join(tmpdir(), 'download-'));
  await promisify(execFile)('unzip', ['-q', path.join(siteFolder, 'screen-programs.zip'),
                                      '-d', scratch]);
  const folder = path.join(scratch, 'screen-programs');
  return {
    folder,
    url: (page) => pathToFileURL(path.join(folder, page)).href,
    remove: () => rm(scratch, { recursive: true, force: true }),
  };
}

// The site (or the tests' own site) on a free port of 127.0.0.1, for the
// lifetime of a test file: { server, url(page) }.
export async function serveSite(folder = siteFolder) {
  const server = await serve(folder, 0);
  const { port } = server.address();
  return { server, url: (page) => `http://127.0.0.1:${port}/${page}` };
}

// A program's page. Each frame the page shows is counted with its hash (see
// frameHash) and the time it came, for the tests to find the replayer's
// screens among them.
export class ProgramPage {
  // `clock`: { date: 'MM-DD-YYYY', time: 'HH:MM:SS' } sets the page's clock
  // as the replayer's --date and --time set the virtual one: the program's
  // first reading of the time of day gives that moment, and the clock runs
  // on in real time from there.
  // The replayer's clock starts at --time when the program starts, so a
  // program that first reads the time a while after its start (after a
  // tune's hold, say) reads it later on the replayer's clock: `firstReading`
  // (seconds, 0 by default) is that while, so that the page's first reading
  // falls on the same clock tick as the replayer's.
  // `loaded`: false to come back once the page is there, before its module
  // is (see loadedModule). `setUp`: a function to run in the page before
  // its scripts. `device` (one of puppeteer's KnownDevices) emulates a phone
  // or a tablet in place of the viewport: its size, touch and a coarse
  // pointer.
  // On an emulated `device` a tap is a tap however late the browser gets
  // its lift; with `keyRepeat` a key held on the pad repeats after the first
  // delay of a keyboard.
  static async open(browser, url, { viewport = { width: 800, height: 600 }, clock = null,
                                    loaded = true, setUp = null, device = null,
                                    keyRepeat = false } = {}) {
    const page = await browser.newPage();
    if (device !== null) await page.emulate(device);
    else await page.setViewport(viewport);
    if (device !== null && !keyRepeat) {
      await page.evaluateOnNewDocument(() => { window.screenPadRepeatDelay = 3600000; });
    }
    if (clock !== null) {
      await page.emulateTimezone('UTC');
      await page.evaluateOnNewDocument(clockSource, startMilliseconds(clock));
    }
    // Errors on the page and in its console; those thrown in the page
    // alone in pageErrors.
    const errors = [];
    const pageErrors = [];
    page.on('pageerror', (error) => {
      errors.push(error.message);
      pageErrors.push(error.message);
    });
    page.on('console', (message) => {
      if (message.type() === 'error' && !message.text().includes('favicon')) errors.push(message.text());
    });
    if (setUp !== null) await page.evaluateOnNewDocument(setUp);
    await page.evaluateOnNewDocument(frameWatcherSource);
    await page.evaluateOnNewDocument(soundWatcherSource);
    await page.goto(url);
    const programPage = new ProgramPage(page, errors, pageErrors);
    if (loaded) await programPage.loadedModule();
    return programPage;
  }

  // Waits until the page has its module (the program starts then).
  loadedModule(seconds = 30) {
    return this.page.waitForFunction(() => window.screenPage && window.screenPage.module !== null,
                                     { timeout: seconds * 1000 });
  }

  constructor(page, errors, pageErrors) {
    this.page = page;
    this.errors = errors;
    this.pageErrors = pageErrors;
  }

  close() { return this.page.close(); }

  // The canvas as colour numbers, once the frames presented so far are
  // drawn: { width, height, pixels } (pixels a Uint8Array, -1 as 255 for a
  // colour outside the palette). The screen scaled up by a whole number (the
  // canvas, or what it is scaled down from smoothly) is read: each pixel
  // from the middle of its square, and a square that is not of one colour
  // reads as -1.
  async screen() {
    const { width, height, data } = await this.page.evaluate(async () => {
      await new Promise((resolve) => requestAnimationFrame(resolve));
      const page = window.screenPage;
      const [width, height, k] = [page.screenWidth, page.screenHeight, page.magnification];
      // The canvas, or what it is scaled down from.
      let canvas = k > 1 ? page.magnified : page.source;
      if (page.exact) canvas = document.getElementById('screen');
      const image = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const words = new Uint32Array(image.buffer);
      const pixels = new Uint32Array(width * height);
      const middle = k >> 1;
      for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
          const corner = y * k * canvas.width + x * k;
          const word = words[corner + middle * canvas.width + middle];
          const even = words[corner] === word && words[corner + k - 1] === word &&
                       words[corner + (k - 1) * canvas.width] === word &&
                       words[corner + (k - 1) * canvas.width + k - 1] === word;
          pixels[y * width + x] = even ? word : 0xff010101;
        }
      }
      const data = Array.from(new Uint8Array(pixels.buffer));
      return { width, height, data };
    });
    return { width, height, pixels: rgbaToColours(data) };
  }

  // The hashes of the frames shown so far, in order, with their times (s).
  frames() { return this.page.evaluate(() => window.screenPageFrames.slice()); }

  // Waits until a shown frame has this hash (or one of these hashes), among
  // the frames after the first `from`; returns its time, or null after
  // `seconds`.
  async waitForFrame(hash, seconds = 30, from = 0) {
    const hashes = Array.isArray(hash) ? hash : [hash];
    try {
      const handle = await this.page.waitForFunction(
        (wanted, first) => {
          const frames = window.screenPageFrames.slice(first);
          const found = frames.find((frame) => wanted.includes(frame.hash));
          return found ? found.time : false;
        },
        { timeout: seconds * 1000, polling: 50 }, hashes, from);
      return await handle.jsonValue();
    } catch (error) {
      if (error.name === 'TimeoutError') return null;
      throw error;
    }
  }

  // Waits until the canvas shows these text rows as `expected` does (see
  // differingTextRows); returns the rows that still differ after `seconds`,
  // none once they agree.
  async waitForTextRows(expected, { rows = null, columns = [1, 80] } = {}, seconds = 30) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
      const differing = differingTextRows(await this.screen(), expected, { rows, columns });
      if (differing.length === 0 || Date.now() >= deadline) return differing;
      await sleep(0.05);
    }
  }

  // Whether the program waits for a key with nothing else to do.
  waitingForKey() { return this.page.evaluate(waitsForKeyInPage); }

  async press(key, { ctrl = false, alt = false } = {}) {
    const keyboard = this.page.keyboard;
    if (ctrl) await keyboard.down('Control');
    if (alt) await keyboard.down('Alt');
    await keyboard.press(key);
    if (alt) await keyboard.up('Alt');
    if (ctrl) await keyboard.up('Control');
  }

  // Types each key of a replay script: single characters and the script's
  // key names.
  async type(script) {
    for (const token of scriptTokens(script)) await this.press(scriptKey(token));
  }

  // Puts all the keys of a replay script into the program's queue within one
  // turn of the page, as a timed key group of the replayer (@S) does: the
  // program finds them queued together at its next look at the keyboard.
  // Where a program takes keys at points that depend on real time (a pass
  // of an animation, the end of a prompt's half second), keys queued so
  // reach the same points as the replayer's keys given one at each look.
  async queueKeys(script) {
    const keys = scriptTokens(script).map((token) => {
      const key = scriptKey(token);
      return key === 'Space' ? ' ' : key;
    });
    await this.page.evaluate((domKeys) => {
      for (const key of domKeys) {
        window.dispatchEvent(new KeyboardEvent('keydown', { key, cancelable: true }));
      }
    }, keys);
  }

  exitCode() { return this.page.evaluate(() => window.screenPage.exitCode); }

  // Every sample handed to Web Audio so far, as 16-bit values.
  async samples() { return Int16Array.from(await this.page.evaluate(() => window.screenPageSamples)); }

  // Seconds of sound handed to Web Audio so far.
  soundSeconds() { return this.page.evaluate(() => window.screenPage.sound.scheduledSeconds); }

  // The state of the audio context as each chunk of sound was handed to it,
  // in order.
  soundChunkStates() {
    return this.page.evaluate(() => window.screenPageSoundChunks.map((chunk) => chunk.state));
  }

  // Waits until the program sleeps for a while that a key can cut short
  // (not a wait for a key alone).
  async waitForTimedSleep() {
    await this.page.waitForFunction(() => {
      const sleeper = window.screenPage.sleeper;
      return sleeper !== null && sleeper.wakeOnKey && sleeper.timer !== 0;
    }, { timeout: 30000, polling: 20 });
  }

  // How many frames the page has shown so far.
  frameCount() { return this.page.evaluate(() => window.screenPageFrames.length); }
}

// In the page: whether the program waits for a key.
function waitsForKeyInPage() {
  const sleeper = window.screenPage.sleeper;
  return sleeper !== null && sleeper.wakeOnKey;
}

// The key names of a replay script as puppeteer names them.
const kScriptKeys = {
  Enter: 'Enter', Esc: 'Escape', Space: 'Space', Tab: 'Tab', Backspace: 'Backspace',
  Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight', Home: 'Home',
  End: 'End', PgUp: 'PageUp', PgDn: 'PageDown', Ins: 'Insert', Del: 'Delete',
};
export function scriptTokens(script) { return script.split(/\s+/).filter(Boolean); }
export function scriptKey(token) {
  if (token.length === 1) return token === ' ' ? 'Space' : token;
  if (token in kScriptKeys) return kScriptKeys[token];
  if (/^F([1-9]|1[0-2])$/.test(token)) return token;
  throw new Error(`no such key in a script: ${token}`);
}

// Runs in the page before its own scripts: keeps the hash and time of every
// frame the page shows (the page calls window.screenPageWatcher).
const frameWatcherSource = `
  window.screenPageFrames = [];
  window.screenPageWatcher = (rgba, width, height) => {
    let hash = 0x811c9dc5;
    for (let i = 0; i < rgba.length; i += 4) {
      hash = Math.imul(hash ^ rgba[i], 16777619);
      hash = Math.imul(hash ^ rgba[i + 1], 16777619);
      hash = Math.imul(hash ^ rgba[i + 2], 16777619);
    }
    window.screenPageFrames.push({ hash: (hash >>> 0).toString(16) + ':' + width + 'x' + height,
                                   time: performance.now() / 1000 });
  };
`;

function startMilliseconds({ date = '01-01-2000', time = '00:00:00', firstReading = 0 }) {
  const [month, day, year] = date.split('-').map(Number);
  const [hours, minutes, seconds] = time.split(':').map(Number);
  return Date.UTC(year, month - 1, day, hours, minutes, seconds) + firstReading * 1000;
}

// Runs in the page before its own scripts: Date, read without arguments,
// starts at `start` (milliseconds since 1970, UTC) when it is first read.
function clockSource(start) {
  const RealDate = Date;
  let anchor = null;
  const current = () => {
    if (anchor === null) anchor = performance.now();
    return start + (performance.now() - anchor);
  };
  class PageDate extends RealDate {
    constructor(...values) {
      if (values.length === 0) super(current());
      else super(...values);
    }
    static now() { return current(); }
  }
  window.Date = PageDate;
}

// Runs in the page before its own scripts: keeps every sample the page
// hands to Web Audio, as the 16-bit value it came from, and for each chunk
// the state of the audio context as it was handed over (Web Audio may rest
// again a second after the sound, so a state read later says nothing of it).
const soundWatcherSource = `
  window.screenPageSamples = [];
  window.screenPageSoundChunks = [];
  window.screenPageSoundWatcher = (samples) => {
    for (const sample of samples) window.screenPageSamples.push(Math.round(sample * 32768));
    window.screenPageSoundChunks.push({ frames: samples.length,
                                        state: window.screenPage.sound.context.state });
  };
`;

// The same hash of a screen of colour numbers, as the watcher takes it of
// the page's frames.
export function frameHash({ width, height, pixels }) {
  let hash = 0x811c9dc5;
  for (const colour of pixels) {
    const rgb = kPalette[colour & 15];
    hash = Math.imul(hash ^ (rgb >>> 16), 16777619);
    hash = Math.imul(hash ^ ((rgb >>> 8) & 0xff), 16777619);
    hash = Math.imul(hash ^ (rgb & 0xff), 16777619);
  }
  return (hash >>> 0).toString(16) + ':' + width + 'x' + height;
}

function rgbaToColours(data) {
  const byColour = new Map(kPalette.map((rgb, colour) => [rgb, colour]));
  const pixels = new Uint8Array(data.length / 4);
  for (let i = 0; i < pixels.length; ++i) {
    const rgb = (data[i * 4] << 16) | (data[i * 4 + 1] << 8) | data[i * 4 + 2];
    const colour = byColour.get(rgb);
    pixels[i] = colour === undefined ? 255 : colour;
  }
  return pixels;
}

// Runs the program on the virtual clock (the node build of screen-replay):
// { outcome, width, height, pixels, text, sounds, samples }. `options` are
// its command-line options without the outputs, e.g. ['--keys', 'a Enter'];
// samples (an Int16Array) are its sounds as the sound output plays them.
export async function replay(program, options = []) {
  const folder = await mkdtemp(path.join(tmpdir(), 'replay-'));
  try {
    const files = ['screen', 'text', 'sound', 'samples'].map((kind) => path.join(folder, kind));
    const { stdout } = await promisify(execFile)(replayCommand, [
      program, ...options, '--screen', files[0], '--text', files[1], '--sound', files[2],
      '--samples', files[3]]);
    const sampleBytes = await readFile(files[3]);
    const pixels = new Uint8Array(await readFile(files[0]));
    const width = 640;
    return {
      outcome: stdout.trim().split('\n').pop(),
      width,
      height: pixels.length / width,
      pixels,
      text: await readFile(files[1], 'utf8'),
      sounds: (await readFile(files[2], 'utf8')).split('\n').filter(Boolean),
      samples: new Int16Array(sampleBytes.buffer, sampleBytes.byteOffset, sampleBytes.length / 2),
    };
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
}

// ------------------------------------------------------ text cells ---

// The text rows (16 pixels high, counted from 1) in which two screens of
// colour numbers differ, among `rows` (all by default) and within `columns`
// (text columns, from 1; the whole row by default).
export function differingTextRows(a, b, { rows = null, columns = [1, 80] } = {}) {
  if (a.width !== b.width || a.height !== b.height) return ['size'];
  const differing = [];
  const [firstColumn, lastColumn] = columns;
  for (let row = 1; row * 16 <= a.height; ++row) {
    if (rows !== null && !rows.includes(row)) continue;
    let same = true;
    for (let y = (row - 1) * 16; y < row * 16 && same; ++y) {
      for (let x = (firstColumn - 1) * 8; x < lastColumn * 8; ++x) {
        if (a.pixels[y * a.width + x] !== b.pixels[y * b.width + x]) {
          same = false;
          break;
        }
      }
    }
    if (!same) differing.push(row);
  }
  return differing;
}

// A run of numbers from `first` to `last`: text rows for differingTextRows.
export const textRows = (first, last) =>
  Array.from({ length: last - first + 1 }, (_, i) => first + i);

// ------------------------------------------------ program scenarios ---
// A program's scenario in its page is a list of steps, each taken in turn
// by runScenario: keys typed, and what the page then shows or plays,
// checked against the replayer given the same keys. The replayer's script
// grows with the keys the steps type; a step names its own script where
// the replayer needs the keys at other points (a timed group @S, say).

// Types keys one at a time, as a user does (`replay`: the replayer's keys
// for them, the same by default).
export const type = (keys, { replay = keys } = {}) => ({ kind: 'type', keys, replay });
// Puts the keys into the program's queue at once (ProgramPage.queueKeys).
export const queue = (keys, { replay = keys } = {}) => ({ kind: 'queue', keys, replay });
// The page shows the replayer's screen for the keys so far, among its
// frames; `until` and `keys` go to the replayer. With `rows` (and
// `columns`) only those text cells count: the canvas comes to show them as
// the replayer does, where the rest of the picture rests on real time.
// `alternatives` ({ keys, until, time } each, in place of those above;
// `time` in place of the clock's): the page shows one of these screens,
// where what a key leads to rests on when it was typed (a prompt takes a
// key at the end of its half second) or on the clock.
export const shows = ({ until = null, keys = null, rows = null, columns = [1, 80],
                        alternatives = null } = {}) =>
  ({ kind: 'shows', alternatives: alternatives || [{ until, keys }], rows, columns });
// The program comes to wait for a key, with nothing else to do.
export const waits = () => ({ kind: 'waits' });
// The page shows `count` frames it has not shown before: it animates.
export const animates = (count = 6) => ({ kind: 'animates', count });
// The replayer sounds `sound` for the keys so far (a tune in the notation
// of its sound log, or a line of that log without the time: "alert",
// "tone 640"), and Web Audio gets at least `seconds` of sound after the
// last keys (from the start, before any). `until` and `keys` go to the
// replayer, as for `shows`.
export const plays = (sound, seconds, { until = null, keys = null } = {}) =>
  ({ kind: 'plays', sound, seconds, until, keys });

// How long a step may wait for the page: generous, for a busy machine; a
// step that does not come true within it fails.
const kStepSeconds = 30;

// A browser and the site (or the tests' own site) for the tests of the file
// that calls it: { browser, site }, there from before its first test.
export function sharedBrowser(folder = siteFolder) {
  const shared = { browser: null, site: null };
  before(async () => {
    shared.browser = await launchBrowser();
    shared.site = await serveSite(folder);
  });
  after(async () => {
    await shared.browser.close();
    shared.site.server.close();
  });
  return shared;
}

// A browser (launchBrowser's `options`), the site and the tests' own site
// for the tests of the file that calls it: { browser, site, testSite }.
export function sharedBrowserAndSites(options = {}) {
  const shared = { browser: null, site: null, testSite: null };
  before(async () => {
    shared.browser = await launchBrowser(options);
    shared.site = await serveSite(siteFolder);
    shared.testSite = await serveSite(testSiteFolder);
  });
  after(async () => {
    await shared.browser.close();
    shared.site.server.close();
    shared.testSite.server.close();
  });
  return shared;
}

// The download unpacked and opened from disk (file://) in the browser that
// `launch` starts, for the tests of the file that calls it: the gallery
// with every picture and without its download (the folder is the
// download), a test for each scenario in its page from disk, and last a
// page whose folder lacks a file of the module.
export function testFromDisk(launch, scenarios) {
  const shared = { browser: null, download: null };
  before(async () => {
    shared.browser = await launch();
    shared.download = await unpackDownload();
  });
  after(async () => {
    await shared.browser.close();
    await shared.download.remove();
  });
  test('the gallery opened from disk shows every picture', async () => {
    const page = await shared.browser.newPage();
    try {
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      page.on('console', (message) => {
        if (message.type() === 'error') errors.push(message.text());
      });
      await page.goto(shared.download.url('index.html'), { waitUntil: 'load' });
      const sizes = await page.evaluate(async () => {
        for (const image of document.images) {
          image.loading = 'eager';
          if (image.complete) continue;
          await new Promise((resolve) => { image.onload = image.onerror = resolve; });
        }
        return [...document.querySelectorAll('ul.programs img')]
          .map((image) => `${image.naturalWidth}x${image.naturalHeight}`);
      });
      assert.equal(sizes.length, 26);
      assert.deepEqual([...new Set(sizes)], ['640x480']);
      assert.equal(await page.$eval('.download', (element) => getComputedStyle(element).display),
                   'none');
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });
  for (const scenario of scenarios) {
    test(`${scenario.program} from disk`, () => runScenario(shared.browser, shared.download, scenario));
  }
  test('a folder without the module\'s WebAssembly says so', async () => {
    await rm(path.join(shared.download.folder, 'screen-programs-wasm.js'));
    const page = await ProgramPage.open(shared.browser, shared.download.url('kelvaro.html'),
                                        { loaded: false });
    try {
      await page.page.waitForSelector('.loading.failed', { timeout: kStepSeconds * 1000 });
      assert.match(await page.page.$eval('.loading.failed', (element) => element.innerText),
                   /This folder is incomplete: the file screen-programs-wasm\.js is missing/);
      assert.deepEqual(page.pageErrors, []);
    } finally {
      await page.close();
    }
  });
}

// A test for each scenario, all in one browser (for the file that calls it).
export function testScenarios(scenarios) {
  const shared = sharedBrowser();
  for (const scenario of scenarios) {
    test(scenario.program, () => runScenario(shared.browser, shared.site, scenario));
  }
}

// Runs a program's scenario in a page of its own, then ends it with Ctrl+C:
// the page shows its end, with exit code 0 and no error. `clock` gives the
// page the replayer's --date and --time (ProgramPage.open).
export async function runScenario(browser, site, { program, clock = null, steps }) {
  const page = await ProgramPage.open(browser, site.url(`${program}.html`), { clock });
  const run = { page, program, clock, script: '', frameMark: 0, soundMark: 0 };
  try {
    for (const [index, step] of steps.entries()) {
      try {
        await kSteps[step.kind](run, step);
      } catch (error) {
        error.message = `${program}, step ${index + 1} (${step.kind}): ${error.message}`;
        throw error;
      }
    }
    await page.press('c', { ctrl: true });
    await page.page.waitForSelector('.end', { timeout: kStepSeconds * 1000 });
    assert.equal(await page.exitCode(), 0, `${program}: exit code after Ctrl+C`);
    assert.match(await page.page.$eval('.end', (element) => element.innerText),
                 /The program has ended/);
    assert.deepEqual(page.errors, [], `${program}: errors on the page`);
  } finally {
    await page.close();
  }
}

const kSteps = {
  async type(run, { keys, replay: replayKeys }) {
    await markInput(run, replayKeys);
    await run.page.type(keys);
  },

  async queue(run, { keys, replay: replayKeys }) {
    await markInput(run, replayKeys);
    await run.page.queueKeys(keys);
  },

  async shows(run, { alternatives, rows, columns }) {
    const candidates = await Promise.all(alternatives.map(async (alternative) => {
      const options = replayOptions(run, alternative);
      return { options, screen: await replay(run.program, options) };
    }));
    const described = () => candidates.map(({ options }) => options.join(' ')).join(' | ');
    if (rows === null) {
      const hashes = candidates.map(({ screen }) => frameHash(screen));
      if (await run.page.waitForFrame(hashes, kStepSeconds, run.frameMark) !== null) return;
      const differing = differingTextRows(await run.page.screen(), candidates[0].screen);
      assert.fail(`the page never showed the replayer's screen (${described()}); ` +
                  `now text rows ${differing.join(', ')} differ:\n` +
                  rowTexts(candidates[0].screen, differing));
    }
    const deadline = Date.now() + kStepSeconds * 1000;
    let differing;
    do {
      const screen = await run.page.screen();
      const found = candidates.map((candidate) =>
        differingTextRows(screen, candidate.screen, { rows, columns }));
      if (found.some((rowsFound) => rowsFound.length === 0)) return;
      differing = found[0];
      await sleep(0.1);
    } while (Date.now() < deadline);
    assert.fail(`text rows ${differing.join(', ')} (columns ${columns.join('-')}) never came ` +
                `to show the replayer's (${described()}):\n` +
                rowTexts(candidates[0].screen, differing));
  },

  async waits(run) {
    await run.page.page.waitForFunction(waitsForKeyInPage,
                                        { timeout: kStepSeconds * 1000, polling: 50 });
  },

  async animates(run, { count }) {
    await run.page.page.waitForFunction(
      (start, wanted) => {
        const seen = new Set(window.screenPageFrames.slice(0, start).map((frame) => frame.hash));
        const fresh = new Set();
        for (const frame of window.screenPageFrames.slice(start)) {
          if (!seen.has(frame.hash)) fresh.add(frame.hash);
        }
        return fresh.size >= wanted;
      },
      { timeout: kStepSeconds * 1000, polling: 100 }, await run.page.frameCount(), count);
  },

  async plays(run, { sound, seconds, until, keys }) {
    const wanted = /^(tone |alert)/.test(sound) ? sound : `music "${sound}"`;
    const { sounds } = await replay(run.program, replayOptions(run, { until, keys }));
    assert.ok(sounds.some((line) => line.slice(line.indexOf(' ') + 1).startsWith(wanted)),
              `the replayer does not play ${wanted} here: ${sounds.join('; ')}`);
    await run.page.page.waitForFunction(
      (wanted) => window.screenPage.sound.scheduledSeconds >= wanted,
      { timeout: kStepSeconds * 1000, polling: 50 }, run.soundMark + seconds);
  },
};

// Before keys: what the page has shown and sounded so far does not count
// for the steps after them.
async function markInput(run, replayKeys) {
  run.frameMark = await run.page.frameCount();
  run.soundMark = await run.page.soundSeconds();
  run.script += ' ' + replayKeys;
}

// The replayer's options for the keys so far (or `keys`), `until` and the
// clock (at `time`, if given).
function replayOptions(run, { until = null, keys = null, time = null }) {
  const options = ['--keys', keys === null ? run.script.trim() : keys];
  if (run.clock !== null) options.push('--date', run.clock.date, '--time', time || run.clock.time);
  if (until !== null) options.push('--until', String(until));
  return options;
}

// The replayer's text of the given rows, for a message.
function rowTexts(result, rows) {
  const lines = result.text.split('\n');
  return rows.filter((row) => typeof row === 'number')
    .map((row) => `${String(row).padStart(2)}|${lines[row - 1]}`).join('\n');
}
