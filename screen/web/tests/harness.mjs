// What the browser tests share: the site served as plain files, headless
// Chromium driven by puppeteer-core, a program's page with its canvas read
// back as colour numbers, and the node build of screen-replay for what the
// same program shows on the virtual clock.
//
// BUILD_WEB names the browser edition's build folder (build-web).
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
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
// the network, and sound allowed to start without a gesture.
export async function launchBrowser() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: [
      '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--disable-default-apps',
      '--autoplay-policy=no-user-gesture-required',
    ],
  });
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
  static async open(browser, url, { viewport = { width: 800, height: 600 }, clock = null } = {}) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    if (clock !== null) {
      await page.emulateTimezone('UTC');
      await page.evaluateOnNewDocument(clockSource, startMilliseconds(clock));
    }
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    page.on('console', (message) => {
      if (message.type() === 'error' && !message.text().includes('favicon')) errors.push(message.text());
    });
    await page.evaluateOnNewDocument(frameWatcherSource);
    await page.goto(url);
    await page.waitForFunction(() => window.screenPage && window.screenPage.module !== null);
    return new ProgramPage(page, errors);
  }

  constructor(page, errors) {
    this.page = page;
    this.errors = errors;
  }

  close() { return this.page.close(); }

  // The canvas as colour numbers: { width, height, pixels } (pixels a
  // Uint8Array, -1 as 255 for a colour outside the palette).
  async screen() {
    const { width, height, data } = await this.page.evaluate(() => {
      const canvas = document.getElementById('screen');
      const image = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
      return { width: canvas.width, height: canvas.height, data: Array.from(image.data) };
    });
    return { width, height, pixels: rgbaToColours(data) };
  }

  // The hashes of the frames shown so far, in order, with their times (s).
  frames() { return this.page.evaluate(() => window.screenPageFrames.slice()); }

  // Waits until a shown frame has this hash; returns its time, or null after
  // `seconds`.
  async waitForFrame(hash, seconds = 5) {
    try {
      const handle = await this.page.waitForFunction(
        (wanted) => {
          const found = window.screenPageFrames.find((frame) => frame.hash === wanted);
          return found ? found.time : false;
        },
        { timeout: seconds * 1000, polling: 50 }, hash);
      return await handle.jsonValue();
    } catch (error) {
      if (error.name === 'TimeoutError') return null;
      throw error;
    }
  }

  // Whether the program waits for a key with nothing else to do.
  waitingForKey() {
    return this.page.evaluate(() => {
      const sleeper = window.screenPage.sleeper;
      return sleeper !== null && sleeper.wakeOnKey;
    });
  }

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
    for (const token of script.split(/\s+/).filter(Boolean)) await this.press(scriptKey(token));
  }

  exitCode() { return this.page.evaluate(() => window.screenPage.exitCode); }
}

// The key names of a replay script as puppeteer names them.
const kScriptKeys = {
  Enter: 'Enter', Esc: 'Escape', Space: 'Space', Tab: 'Tab', Backspace: 'Backspace',
  Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight', Home: 'Home',
  End: 'End', PgUp: 'PageUp', PgDn: 'PageDown', Ins: 'Insert', Del: 'Delete',
};
function scriptKey(token) {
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

function startMilliseconds({ date = '01-01-2000', time = '00:00:00' }) {
  const [month, day, year] = date.split('-').map(Number);
  const [hours, minutes, seconds] = time.split(':').map(Number);
  return Date.UTC(year, month - 1, day, hours, minutes, seconds);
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
// { outcome, width, height, pixels, text, sounds }. `options` are its
// command-line options without the outputs, e.g. ['--keys', 'a Enter'].
export async function replay(program, options = []) {
  const folder = await mkdtemp(path.join(tmpdir(), 'replay-'));
  try {
    const files = ['screen', 'text', 'sound'].map((kind) => path.join(folder, kind));
    const { stdout } = await promisify(execFile)(replayCommand, [
      program, ...options, '--screen', files[0], '--text', files[1], '--sound', files[2]]);
    const pixels = new Uint8Array(await readFile(files[0]));
    const width = 640;
    return {
      outcome: stdout.trim().split('\n').pop(),
      width,
      height: pixels.length / width,
      pixels,
      text: await readFile(files[1], 'utf8'),
      sounds: (await readFile(files[2], 'utf8')).split('\n').filter(Boolean),
    };
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
}
