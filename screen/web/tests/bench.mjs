// The browser edition's benchmark, in headless Chromium. Not a test: it
// prints figures beside the desktop's (screen/window/tests/pace_bench.cpp
// measures the same things in the window).
//
//   pace     ostrelm's first voyage (start to the chart drawn); kelvaro's
//            frames a second at the default speed and after "+" five times;
//            ulvarin's rays at 0.1 degree: the share of the circle they
//            cover 0.8 s and 4 s after the Enter that starts them
//   heltrav  heltrav's cycle at velocity 0.6 (about 85 s a try)
//   cpu      the share of a core on a static page (the gallery), at a
//            prompt (kelvaro's start prompt, belmuth's first page with its
//            F1 prompt, ostrelm's plain key wait after its chart) and in
//            four animations (gadrivo's clock, femorla, ulvarin at 0.1
//            degree, gorvash), in a 1280 x 800 window: the page's main
//            thread (its task time) and the whole browser, all its
//            processes (from /proc), in front and in a background tab; and
//            beside each prompt a bare page that asks the browser for as
//            many wakes and frames a second, without the program
//   keys     a key at the title page of timbero, nesqual and boravin to the
//            first frame that shows it, against the virtual clock; and a
//            tap of the on-screen pad's Enter on an emulated phone, from the
//            finger's touch
//   start    the module's size, the time from a page's start to its first
//            frame on a first visit (a new browser) and a second one (a
//            reload), and the bytes each visit takes from the server (as
//            sent: gzipped where the server gzips), on a first visit also
//            with what the site's service worker keeps for use offline
//   profile  where the time of the animations and a prompt goes, from the
//            browser's own trace: each thread's busy time a second and the
//            events that take it
//
// The pages are watched from inside: the page's sleeps, frames and keys are
// logged with performance.now(), so the figures do not include the time
// the driver's messages take.
//
//   BUILD_WEB=build-web node bench.mjs [--tries N] [--only SECTION,...]
//                                      [--desktop pace_bench.json]
//                                      [--desktop-bench build/screen_pace_bench]
//   (scripts/web.sh bench [...] builds the site first)
//
// --desktop takes the desktop's figures from the output of
// `screen_pace_bench --benchmark_format=json` on the same machine; without
// it the table quotes figures measured on an 8-core machine.
// --desktop-bench runs that benchmark (in a window under xvfb-run) right
// before each try of an animation's page, and sets the page against the
// window of its own try (the ratio: the median of the tries'). Run it
// under `taskset -c 0,1` for a 2-core machine.
import { spawnSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

import {
  launchBrowser, ProgramPage, replay, serveSite, siteFolder, sleep,
} from './harness.mjs';
import { kDevices, tapKey } from './touch.mjs';

// ------------------------------------------------------------ the options ---

const kSections = ['pace', 'heltrav', 'cpu', 'keys', 'start', 'profile'];

function parseOptions(argv) {
  const options = { tries: 3, only: kSections, desktop: null, desktopBench: null };
  for (let i = 0; i < argv.length; ++i) {
    const value = argv[i + 1];
    if (argv[i] === '--tries' && /^[1-9][0-9]*$/.test(value ?? '')) {
      options.tries = Number(value);
    } else if (argv[i] === '--only' && value) {
      options.only = value.split(',');
      const unknown = options.only.filter((section) => !kSections.includes(section));
      if (unknown.length > 0) usage(`no such section: ${unknown.join(', ')}`);
    } else if (argv[i] === '--desktop' && value) {
      options.desktop = value;
    } else if (argv[i] === '--desktop-bench' && value) {
      options.desktopBench = path.resolve(value);
    } else {
      usage(`not understood: ${argv[i]}`);
    }
    ++i;
  }
  return options;
}

function usage(problem) {
  console.error(`bench.mjs: ${problem}`);
  console.error('usage: bench.mjs [--tries N] [--only pace,heltrav,cpu,keys,start,profile] ' +
                '[--desktop pace_bench.json] [--desktop-bench screen_pace_bench]');
  process.exit(2);
}

// ------------------------------------------------------ the desktop's side ---

// The desktop's figures as screen_pace_bench measured them on an 8-core
// machine: { benchmark: { counter: figure, or the range of several runs as
// a text } }.
const kWaitingInAWindow = 'BM_WaitingInAWindow/probe_waitkey_probe_blink_kelvaro_belmuth';
const kAnimationInAWindow = 'BM_AnimationInAWindow/femorla_ulvarin_gorvash';
const kTitleKeyToScreen = 'BM_TitleKeyToScreen/timbero_nesqual_boravin';
const kClockInAWindow = 'BM_ClockInAWindow';
const kQuotedDesktop = {
  'BM_OstrelmVoyage': { voyage_seconds: 2.05 },
  'BM_KelvaroFrames': { fps_default: 11.9, fps_after_plus_x5: 0.37, calibration_factor: 33554 },
  'BM_HeltravCycle': { cycle_seconds_at_0_6: 84.4 },
  'BM_UlvarinRayCoverage': {
    window_covered_at_8_tenths: 0.404, window_covered_at_40_tenths: 0.967,
    virtual_covered_at_8_tenths: 0.404, virtual_covered_at_40_tenths: 0.967,
  },
  [`${kWaitingInAWindow}:0`]: { cpu_percent_of_a_core: '0.03-0.6' },
  [`${kWaitingInAWindow}:2`]: { cpu_percent_of_a_core: '0.03-0.6' },
  [`${kWaitingInAWindow}:3`]: { cpu_percent_of_a_core: '0.03-0.6' },
  [`${kAnimationInAWindow}:0`]: { cpu_percent_of_a_core: '7.5-13' },
  [`${kAnimationInAWindow}:1`]: { cpu_percent_of_a_core: '7.8-12.3' },
  [`${kAnimationInAWindow}:2`]: { cpu_percent_of_a_core: '7.0-10.3' },
  [kClockInAWindow]: { cpu_percent_of_a_core: 16.6 },
  [`${kTitleKeyToScreen}:0`]: { virtual_ms: 126.5, window_later_by_ms: '+14 to +41' },
  [`${kTitleKeyToScreen}:1`]: { virtual_ms: 126.5, window_later_by_ms: '+14 to +41' },
  [`${kTitleKeyToScreen}:2`]: { virtual_ms: 126.5, window_later_by_ms: '+14 to +41' },
};

async function desktopFigures(file) {
  if (file === null) return { source: 'quoted (8 cores)', figures: kQuotedDesktop };
  const report = JSON.parse(await readFile(file, 'utf8'));
  const figures = {};
  for (const run of report.benchmarks) {
    // Of repetitions, the median stands for them (it comes after the runs).
    if (run.run_type === 'aggregate' && run.aggregate_name !== 'median') continue;
    // "BM_X/arg:0/iterations:1/manual_time" -> "BM_X/arg:0"
    const name = run.name.split('/').filter((part) => !/^(iterations|manual_time)/.test(part))
      .join('/');
    figures[name] = run;
  }
  return { source: file, figures };
}

// A share of a core the desktop measures now (screen_pace_bench at `bench`,
// its benchmark `name`, in a window under Xvfb): the figure an animation's
// page is set against in the same try, as the machine's load changes from
// minute to minute.
function desktopShareNow(bench, name) {
  const run = spawnSync('xvfb-run', [
    '-a', '-s', '-screen 0 1280x1024x24', bench, `--benchmark_filter=^${name}/`,
    '--benchmark_format=json',
  ], { encoding: 'utf8', timeout: 120000 });
  if (run.status !== 0) {
    throw new Error(`${bench} ${name} failed: ${run.error ?? ''}${run.stderr.slice(-500)}`);
  }
  const [figure] = JSON.parse(run.stdout).benchmarks;
  if (figure === undefined || figure.error_occurred) {
    throw new Error(`${bench} ${name}: ${figure?.error_message ?? 'no such benchmark'}`);
  }
  return figure.cpu_percent_of_a_core;
}

// -------------------------------------------------------------- the pages ---

// Runs in each page before its own scripts: logs, on the page's clock (ms),
// when the module was ready (the program starts right after), every sleep
// the program asks of the page (with when it woke), every frame shown, every
// key and every touch. `window.benchFrameProbe(rgba, width, height)`, when set, is
// asked about each frame and its answer kept with the frame.
function pageProbe() {
  const log = { moduleAt: null, sleeps: [], keyWaits: [], frames: [], keys: [], touches: [] };
  window.benchLog = log;
  window.addEventListener('pointerdown', (event) => log.touches.push(event.timeStamp), true);
  window.addEventListener('keydown', (event) => {
    log.keys.push({ key: event.key, stamp: event.timeStamp, seen: performance.now() });
  }, true);
  let page = null;
  Object.defineProperty(window, 'screenPage', {
    configurable: true,
    get() { return page; },
    set(value) {
      page = value;
      const sleep = value.sleep.bind(value);
      value.sleep = (milliseconds, wakeOnKey, ...rest) => {
        const at = performance.now();
        if (milliseconds === Infinity) {
          if (wakeOnKey) log.keyWaits.push(at);
          return sleep(milliseconds, wakeOnKey, ...rest);
        }
        const entry = { at, ms: milliseconds, woke: null };
        log.sleeps.push(entry);
        return sleep(milliseconds, wakeOnKey, ...rest).then(() => { entry.woke = performance.now(); });
      };
      const present = value.present.bind(value);
      value.present = (rgba, width, height, ...rest) => {
        const result = present(rgba, width, height, ...rest);
        const probe = window.benchFrameProbe;
        const [changed] = rest;
        const drawn = !changed || (changed.left < changed.right && changed.top < changed.bottom);
        log.frames.push({ at: performance.now(), probe: probe ? probe(rgba, width, height) : null,
                          drawn });
        return result;
      };
      let module = null;
      Object.defineProperty(value, 'module', {
        configurable: true,
        get() { return module; },
        set(loaded) {
          module = loaded;
          if (loaded !== null && log.moduleAt === null) log.moduleAt = performance.now();
        },
      });
    },
  });
}

// A program's page, with the log above, in a browser of its own (so that
// its processes are the page's alone): { browser, page (ProgramPage) }.
// `setUp`: [function, ...arguments] to run in the page before its scripts;
// `network`: the conditions of a slower network (puppeteer's). Unless
// `firstVisit`, the browser has visited the gallery before, and its service
// worker keeps the site: the page is measured without the site being
// fetched and stored beside it. `device`: a phone or tablet to emulate;
// else `viewport`, the window's size.
async function openProgram(site, name, { setUp = null, network = null, firstVisit = false,
                                         device = null,
                                         viewport = { width: 800, height: 600 } } = {}) {
  const browser = await launchBrowser();
  const tab = (await browser.pages())[0] ?? await browser.newPage();
  if (device !== null) await tab.emulate(device);
  else await tab.setViewport(viewport);
  if (!firstVisit) {
    await tab.goto(site.url('index.html'));
    await tab.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
  }
  if (network !== null) await tab.emulateNetworkConditions(network);
  const errors = [];
  tab.on('pageerror', (error) => errors.push(error.message));
  await tab.evaluateOnNewDocument(pageProbe);
  if (setUp !== null) await tab.evaluateOnNewDocument(...setUp);
  await tab.goto(site.url(`${name}.html`));
  await tab.waitForFunction(() => window.screenPage && window.screenPage.module !== null,
                            { timeout: 30000 });
  return { browser, page: new ProgramPage(tab, errors) };
}

// The page's log with the sleeps and frames from `since` on (ms on the
// page's clock): a program that sleeps often logs thousands, and reading
// them all again and again would load the page being measured.
function pageLog(page, since = Infinity) {
  return page.page.evaluate((from) => {
    const log = window.benchLog;
    return { ...log, sleeps: log.sleeps.filter((s) => s.at >= from),
             frames: log.frames.filter((f) => f.at >= from) };
  }, since);
}
const pageNow = (page) => page.page.evaluate(() => performance.now());

// Waits until `test(log)` holds for the page's log (pageLog's, from
// `since`); returns the log, or null after `seconds`.
async function waitForLog(page, test, seconds, since = Infinity) {
  const giveUp = Date.now() + seconds * 1000;
  for (;;) {
    const log = await pageLog(page, since);
    if (test(log)) return log;
    if (Date.now() > giveUp) return null;
    await sleep(0.05);
  }
}

// Types keys (puppeteer's names) a group at a time: after each group but the
// last, until the program has taken them all and waits for a key.
async function typeKeyGroups(page, groups) {
  for (const [index, keys] of groups.entries()) {
    for (const key of keys) await page.press(key);
    if (index === groups.length - 1) break;
    const typed = (await pageLog(page)).keys.at(-1).seen;
    await waitForLog(page, (l) => l.keyWaits.some((at) => at > typed), 30);
  }
}

// ---------------------------------------------------------------- figures ---

function median(values) {
  const sorted = values.filter((v) => Number.isFinite(v)).sort((a, b) => a - b);
  if (sorted.length === 0) return NaN;
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// "median [least-most]" of the tries.
function spread(values, digits) {
  const finite = values.filter((v) => Number.isFinite(v));
  if (finite.length === 0) return 'n/a';
  const text = (v) => v.toFixed(digits);
  if (finite.length === 1) return text(finite[0]);
  return `${text(median(finite))} [${text(Math.min(...finite))}-${text(Math.max(...finite))}]`;
}

const rows = [];
// A row of the table: `values` the tries (or a text), `desktop` a figure
// (or a text).
// `against`: the number the ratio takes, when `desktop` is a text.
function report(section, what, values, digits, desktop,
                { ratio = false, against = desktop, ratios = null } = {}) {
  const browser = typeof values === 'string' ? values : spread(values, digits);
  const desktopText = Number.isFinite(desktop) ? desktop.toFixed(digits) : (desktop ?? '');
  const ratioText = ratios !== null ? spread(ratios, 2)
                  : ratio && Number.isFinite(against) ? (median(values) / against).toFixed(2) : '';
  rows.push({ section, what, browser, desktop: desktopText, ratio: ratioText });
  console.log(`  ${what}: ${browser}${desktopText !== '' ? ` (desktop ${desktopText})` : ''}` +
              `${ratioText ? ` ratio ${ratioText}` : ''}`);
}

function printTable(title) {
  const header = { section: '', what: 'figure', browser: 'browser: median [range]',
                   desktop: 'desktop', ratio: 'ratio' };
  const width = (key) => Math.max(...[header, ...rows].map((row) => String(row[key]).length));
  const line = (row) => `${row.what.padEnd(width('what'))}  ${row.browser.padEnd(width('browser'))}` +
    `  ${String(row.desktop).padEnd(width('desktop'))}  ${row.ratio}`;
  console.log(`\n${title}\n`);
  let section = null;
  for (const row of rows) {
    if (row.section !== section) {
      section = row.section;
      console.log(`${section}\n${line(header)}`);
    }
    console.log(line(row));
  }
}

// ------------------------------------------------------------------- pace ---

// ostrelm's first voyage: from the program's start to its first wait for a
// key, with the chart drawn (pace_bench's UntilNextKeyWait).
async function ostrelmVoyage(site) {
  const { browser, page } = await openProgram(site, 'ostrelm');
  try {
    const log = await waitForLog(page, (l) => l.keyWaits.length > 0, 30);
    if (log === null) return NaN;
    return (log.keyWaits[0] - log.moduleAt) / 1000;
  } finally {
    await browser.close();
  }
}

// kelvaro's frame delays among sleeps: a frame delay of more than a
// millisecond is one sleep, of the delay less what showing the frame before
// it took (up to a few ms), where a tune's holds vary. The largest group of
// sleeps that lie within kShowingSlack of one another; none when no two do.
const kShowingSlack = 3;  // ms
function frameDelays(sleeps) {
  let best = [];
  for (const top of sleeps) {
    const group = sleeps.filter((s) => s.ms <= top.ms && s.ms > top.ms - kShowingSlack);
    if (group.length > best.length) best = group;
  }
  return best.length >= 2 ? best : [];
}

const longSleepsFrom = (log, from) => log.sleeps.filter((s) => s.at >= from && s.ms >= 1);
const longest = (sleeps) => Math.max(...sleeps.map((s) => s.ms));

// Frames a second over a run of frame starts (ms): the mean, as pace_bench
// takes it, and from the median frame, which a tune's hold does not move.
function framesPerSecond(starts) {
  if (starts.length < 2) return { mean: NaN, typical: NaN };
  const lengths = starts.slice(1).map((at, i) => at - starts[i]);
  return {
    mean: (starts.length - 1) / ((starts.at(-1) - starts[0]) / 1000),
    typical: 1000 / median(lengths),
  };
}

// kelvaro's frames a second (pace_bench's BM_KelvaroFrames): a key for each
// of the two start prompts (sound on, status shown), the calibration second,
// then the frames over 6 s; then "+" five times, each doubling the frame
// delay (a press while a worm eats or mates is lost: it is typed again; a
// tune may hold the program as long as a frame, so a press counts once two
// frame delays of the doubled length have come) and four frames at that
// speed. Also the frames the page showed a second, and the loop calibration
// factor that the frame delay gives (its passes are the factor x the delay
// factor 250, 10 ns each, and the page rests all but the last 0.1 ms of it).
async function kelvaroFrames(site) {
  const { browser, page } = await openProgram(site, 'kelvaro');
  try {
    // The two start prompts take their keys from the queue.
    await page.press('Space');
    await page.press('Space');
    const started = await pageNow(page);
    // The calibration second, then the first frames.
    await waitForLog(page, (l) => frameDelays(longSleepsFrom(l, started)).length >= 3, 30, started);
    const from = await pageNow(page);
    await sleep(6);
    let log = await pageLog(page, from);
    const delays = frameDelays(longSleepsFrom(log, from));
    const result = {
      fps: framesPerSecond(delays.map((d) => d.at)),
      shownFps: framesPerSecond(log.frames.filter((f) => f.at >= from).map((f) => f.at)).mean,
      calibration: (longest(delays) + 0.1) / (250 * 1e-5),
    };
    // The longest sleep of a frame delay (the delay less the least time
    // showing took), and the sleeps from `from` on that are frame delays:
    // within 2% of it, since the time showing takes stays the same as the
    // delay doubles and a doubled sleep comes out a little longer than
    // twice the last.
    let longestDelay = longest(delays);
    const delaysOf = (l, from) => longSleepsFrom(l, from)
      .filter((s) => Math.abs(s.ms - longestDelay) <= 0.02 * longestDelay);
    let presses = 0;
    for (let tries = 0; presses < 5 && tries < 20; ++tries) {
      const pressedAt = await pageNow(page);
      await page.press('+');
      const before = longestDelay;
      longestDelay = 2 * (longestDelay + 0.1) - 0.1;
      log = await waitForLog(page, (l) => delaysOf(l, pressedAt).length >= 2, 20, pressedAt);
      if (log === null) {
        longestDelay = before;
        continue;
      }
      longestDelay = longest(delaysOf(log, pressedAt));
      ++presses;
    }
    if (presses < 5) return { ...result, slowFps: framesPerSecond([]) };
    const slowedFrom = await pageNow(page);
    log = await waitForLog(page, (l) => delaysOf(l, slowedFrom).length >= 4, 120, slowedFrom);
    result.slowFps = framesPerSecond(log === null ? [] : delaysOf(log, slowedFrom).slice(0, 4)
      .map((d) => d.at));
    return result;
  } finally {
    await browser.close();
  }
}

// ulvarin's circle: centre, and the radius its coverage is read at (as
// pace_bench reads it).
const kCircle = { x: 300, y: 240, radius: 176 };

// The share of 3600 points on that circle, one every 0.1 degree, that are
// not black; `colourAt(x, y)` is 0 for black.
function rayCoverage(colourAt, { x, y, radius }) {
  let covered = 0;
  for (let k = 0; k < 3600; ++k) {
    const a = (k * Math.PI) / 1800;
    covered += colourAt(Math.round(x + radius * Math.cos(a)), Math.round(y + radius * Math.sin(a))) !== 0;
  }
  return covered / 3600;
}

// ulvarin's rays at 0.1 degree (pace_bench's BM_UlvarinRayCoverage): the
// keys to the start, a second, the Enter that starts them; the coverage of
// the last frame the page showed before 0.8 s and 4 s after that Enter.
async function ulvarinCoverage(site) {
  const { browser, page } = await openProgram(site, 'ulvarin');
  try {
    await typeKeyGroups(page, [['Space'], ['0', '.', '1', 'Enter']]);
    await sleep(1);
    await page.page.evaluate(`window.benchFrameProbe = (rgba, width) => (${rayCoverage})(
      (x, y) => { const i = (y * width + x) * 4; return rgba[i] | rgba[i + 1] | rgba[i + 2]; },
      ${JSON.stringify(kCircle)});`);
    const before = await pageNow(page);
    await page.press('Enter');
    await sleep(4.5);
    const log = await pageLog(page, before);
    const entered = log.keys.at(-1).stamp;
    const shownAt = (after) => {
      const before = log.frames.filter((f) => f.at <= entered + after * 1000 && f.probe !== null);
      return before.length > 0 ? before.at(-1).probe : 0;
    };
    return { at08: shownAt(0.8), at40: shownAt(4) };
  } finally {
    await browser.close();
  }
}

// The same on the virtual clock (the replayer), as pace_bench reads it.
async function virtualUlvarinCoverage() {
  const result = {};
  for (const [key, after] of [['at08', 0.8], ['at40', 4]]) {
    const shown = await replay('ulvarin', ['--keys', '@1 Space @2 0 . 1 Enter @3 Enter',
                                           '--until', String(3 + after)]);
    result[key] = rayCoverage((x, y) => shown.pixels[y * shown.width + x], kCircle);
  }
  return result;
}

// heltrav's cycle (pace_bench's BM_HeltravCycle): both help pages, then the
// velocity 0.6, each key typed as the program waits for one; the seconds
// from the last key to the next wait for a key.
async function heltravCycle(site) {
  const { browser, page } = await openProgram(site, 'heltrav');
  try {
    const keys = ['Space', 'Space', '0', '.', '6', 'Enter'];
    for (let typed = 0; typed < keys.length; ++typed) {
      if (await waitForLog(page, (l) => l.keyWaits.length > typed, 30) === null) return NaN;
      await page.press(keys[typed]);
    }
    const log = await waitForLog(page, (l) => l.keyWaits.length > keys.length, 300);
    if (log === null) return NaN;
    return (log.keyWaits[keys.length] - log.keys.at(-1).stamp) / 1000;
  } finally {
    await browser.close();
  }
}

async function benchPace(site, tries, desktop) {
  console.log('\npace against design');
  const voyages = [];
  const kelvaro = [];
  const ulvarin = [];
  for (let i = 0; i < tries; ++i) {
    voyages.push(await ostrelmVoyage(site));
    kelvaro.push(await kelvaroFrames(site));
    ulvarin.push(await ulvarinCoverage(site));
  }
  const virtualRays = await virtualUlvarinCoverage();
  const d = (name, counter) => desktop[name]?.[counter];
  const section = 'pace against design';
  report(section, 'ostrelm first voyage, s', voyages, 2, d('BM_OstrelmVoyage', 'voyage_seconds'),
         { ratio: true });
  const kelvaroDefault = d('BM_KelvaroFrames', 'fps_default');
  const kelvaroSlow = d('BM_KelvaroFrames', 'fps_after_plus_x5');
  report(section, 'kelvaro frames/s, default, median frame', kelvaro.map((k) => k.fps.typical), 2,
         kelvaroDefault, { ratio: true });
  report(section, 'kelvaro frames/s, default, mean over 6 s', kelvaro.map((k) => k.fps.mean), 2,
         kelvaroDefault, { ratio: true });
  report(section, 'kelvaro frames/s, "+" x5, median frame', kelvaro.map((k) => k.slowFps.typical),
         3, kelvaroSlow, { ratio: true });
  report(section, 'kelvaro frames/s, "+" x5, mean of 3', kelvaro.map((k) => k.slowFps.mean), 3,
         kelvaroSlow, { ratio: true });
  report(section, 'kelvaro frames shown/s, default', kelvaro.map((k) => k.shownFps), 1, null);
  report(section, 'kelvaro loop calibration factor (+-3%)', kelvaro.map((k) => k.calibration), 0,
         d('BM_KelvaroFrames', 'calibration_factor'), { ratio: true });
  const rays = 'BM_UlvarinRayCoverage';
  report(section, 'ulvarin rays 0.1 deg, % at 0.8 s', ulvarin.map((u) => 100 * u.at08), 1,
         100 * d(rays, 'window_covered_at_8_tenths'), { ratio: true });
  report(section, 'ulvarin rays 0.1 deg, % at 4 s', ulvarin.map((u) => 100 * u.at40), 1,
         100 * d(rays, 'window_covered_at_40_tenths'), { ratio: true });
  report(section, 'ulvarin on the virtual clock, % at 0.8 s / 4 s',
         `${(100 * virtualRays.at08).toFixed(1)} / ${(100 * virtualRays.at40).toFixed(1)}`, 1,
         `${(100 * d(rays, 'virtual_covered_at_8_tenths')).toFixed(1)} / ` +
         `${(100 * d(rays, 'virtual_covered_at_40_tenths')).toFixed(1)}`);
}

async function benchHeltrav(site, tries, desktop) {
  console.log('\nheltrav');
  const cycles = [];
  for (let i = 0; i < tries; ++i) cycles.push(await heltravCycle(site));
  report('pace against design', 'heltrav cycle at 0.6, s', cycles, 2,
         desktop.BM_HeltravCycle?.cycle_seconds_at_0_6, { ratio: true });
}

// -------------------------------------------------------- share of a core ---

// The processes of the browser: { pid, type, seconds of processor time }.
// A process's time is the sum of its threads' (schedstat: the time each has
// run, in ns). /proc/PID/stat counts in ticks of 10 ms, an eighth of a point
// over 8 s for each process, more than what a prompt adds to a page; the
// threads that end during a measure take their time with them, and in a
// page that has settled they are few.
function descendants(root) {
  const parents = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^[0-9]+$/.test(entry)) continue;
    const ppid = parentOf(entry);
    if (ppid !== null) parents.set(Number(entry), ppid);
  }
  const found = [];
  const visit = (pid) => {
    if (!parents.has(pid)) return;
    found.push({ pid, type: processType(pid), ...threadSeconds(pid) });
    for (const [child, parent] of parents) if (parent === pid) visit(child);
  };
  visit(root);
  return found;
}

function parentOf(pid) {
  try {
    const text = readFileSync(`/proc/${pid}/stat`, 'utf8');
    return Number(text.slice(text.lastIndexOf(')') + 2).split(' ')[1]);
  } catch {
    return null;  // it ended meanwhile
  }
}

// { seconds: all the threads', helpers: those of its thread pool (in a
// renderer, V8 compiling the page's code in the background, and its garbage
// collector's helpers) }.
function threadSeconds(pid) {
  let threads = [];
  try {
    threads = readdirSync(`/proc/${pid}/task`);
  } catch {
    return { seconds: 0, helpers: 0 };
  }
  let nanoseconds = 0;
  let helpers = 0;
  for (const tid of threads) {
    try {
      const task = `/proc/${pid}/task/${tid}`;
      const spent = Number(readFileSync(`${task}/schedstat`, 'utf8').split(' ')[0]);
      nanoseconds += spent;
      if (readFileSync(`${task}/comm`, 'utf8').startsWith('ThreadPool')) {
        helpers += spent;
      }
    } catch {
      // it ended meanwhile
    }
  }
  return { seconds: nanoseconds / 1e9, helpers: helpers / 1e9 };
}

// Processor ticks this machine's hypervisor took from it so far (steal, in
// /proc/stat's ticks of 10 ms): a share measured while it takes many is
// inflated, as the browser's threads wait for the processor in the middle
// of their work.
function stealTicks() {
  return Number(readFileSync('/proc/stat', 'utf8').split('\n')[0].split(/\s+/)[8]);
}

function processType(pid) {
  let args = '';
  try {
    args = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
  } catch {
    return 'gone';
  }
  const type = /--type=([a-z-]+)/.exec(args)?.[1];
  if (!type) return 'browser';
  if (type === 'utility') return /--utility-sub-type=([a-zA-Z.]+)/.exec(args)?.[1] ?? 'utility';
  return type;
}

// Processor seconds by kind: the renderer (the browser shows the page alone),
// the GPU process, the browser process, the audio service, the rest; and
// apart, the renderer's helpers (threadSeconds), a part of its time.
function processorSeconds(browser) {
  const seconds = { renderer: 0, gpu: 0, browser: 0, audio: 0, other: 0 };
  let rendererHelpers = 0;
  for (const { type, seconds: spent, helpers } of descendants(browser.process().pid)) {
    if (type === 'renderer') {
      seconds.renderer += spent;
      rendererHelpers += helpers;
    } else if (type === 'gpu-process') {
      seconds.gpu += spent;
    } else if (type === 'browser') {
      seconds.browser += spent;
    } else if (type.startsWith('audio')) {
      seconds.audio += spent;
    } else {
      seconds.other += spent;
    }
  }
  return { seconds, rendererHelpers };
}

async function taskSeconds(page) {
  return (await page.page.metrics()).TaskDuration;
}

// The share of a core (%) a page takes over `seconds`, 1.5 s after the keys
// (and `settle` seconds more; at a prompt, `settle` seconds after its Web
// Audio has rested from the sound before it), in front or, with
// `background`, once another tab has come to the front and hidden it:
// { main thread, each kind of process, all of them, the renderer's helpers
// (threadSeconds), hidden (whether the page was hidden throughout), steal
// (ticks a second), and of a program's page: wakes (its sleeps that ended)
// and frames drawn a second, and its canvas ({ width, height } in device
// pixels, cssWidth, cssHeight) }.
// `name` null: the gallery, a page that shows pictures and does nothing;
// `html`: a page of that text.
async function shareOfACore(site, name, keys, seconds, settle, background, prompt = false,
                            html = null) {
  const { browser, page } = html !== null ? await openText(html)
                          : name === null ? await openGallery(site)
                          : await openProgram(site, name, { viewport: kShareViewport });
  const program = html === null && name !== null;
  try {
    await typeKeyGroups(page, keys);
    await sleep(1.5);
    if (prompt && program) {
      await page.page.waitForFunction(() => !window.screenPage.sound.running(), { timeout: 30000 });
    }
    await sleep(settle);
    if (background) {
      const other = await browser.newPage();
      await other.bringToFront();
      await page.page.waitForFunction(() => document.visibilityState === 'hidden',
                                      { timeout: 10000 });
      await sleep(0.5);
    }
    const since = program ? await pageNow(page) : 0;
    const bare0 = html !== null ? await page.page.evaluate(() => ({ ...window.bare })) : null;
    const task0 = await taskSeconds(page);
    const steal0 = stealTicks();
    const cpu0 = processorSeconds(browser);
    const start = performance.now();
    await sleep(seconds);
    const cpu1 = processorSeconds(browser);
    const wall = (performance.now() - start) / 1000;
    const steal = (stealTicks() - steal0) / wall;
    const task1 = await taskSeconds(page);
    const hidden = await page.page.evaluate(() => document.visibilityState === 'hidden');
    const share = { main: (100 * (task1 - task0)) / wall, all: 0, hidden, steal,
                    helpers: (100 * (cpu1.rendererHelpers - cpu0.rendererHelpers)) / wall };
    for (const kind of Object.keys(cpu0.seconds)) {
      share[kind] = (100 * (cpu1.seconds[kind] - cpu0.seconds[kind])) / wall;
      share.all += share[kind];
    }
    if (html !== null) {
      const bare1 = await page.page.evaluate(() => ({ ...window.bare }));
      share.wakes = (bare1.wakes - bare0.wakes) / wall;
      share.frames = (bare1.frames - bare0.frames) / wall;
    }
    if (program) {
      const log = await pageLog(page, since);
      share.wakes = log.sleeps.filter((s) => s.woke !== null).length / wall;
      share.frames = log.frames.filter((f) => f.drawn).length / wall;
      share.canvas = await page.page.evaluate(() => {
        const canvas = document.getElementById('screen');
        const box = canvas.getBoundingClientRect();
        return { width: canvas.width, height: canvas.height, cssWidth: box.width,
                 cssHeight: box.height };
      });
    }
    return share;
  } finally {
    await browser.close();
  }
}

// The window's size in the share's measures: a laptop's screen.
const kShareViewport = { width: 1280, height: 800 };

// A page of the text `html`, in a browser of its own.
async function openText(html) {
  const browser = await launchBrowser();
  const tab = (await browser.pages())[0] ?? await browser.newPage();
  await tab.setViewport(kShareViewport);
  const errors = [];
  tab.on('pageerror', (error) => errors.push(error.message));
  await tab.setContent(html, { waitUntil: 'load' });
  if (errors.length > 0) {
    await browser.close();
    throw new Error(`the page failed: ${errors.join('; ')}`);
  }
  return { browser, page: new ProgramPage(tab, errors) };
}

// What a prompt asks of the browser, without the program: a page with a
// canvas of the program's (`canvas`, shareOfACore's), a timer `wakes` times a
// second, and `frames` times a second a row of text (288 x 16 pixels of the
// screen) drawn afresh in another colour, as the program's page draws a
// frame (screen-page.js's draw): uploaded to a canvas of the screen's size,
// scaled up by a whole number with nearest pixels and, unless that is the
// canvas's size, down to it smoothly.
function bareWakesPage({ wakes, frames, canvas }) {
  return `<!doctype html><html><body style="margin:0;background:#000">
<canvas id="screen" width="${canvas.width}" height="${canvas.height}"
        style="display:block;width:${canvas.cssWidth}px;height:${canvas.cssHeight}px"></canvas>
<script>
'use strict';
window.bare = { wakes: 0, frames: 0 };
(() => {
const kWidth = 640, kHeight = 480;
const canvas = document.getElementById('screen');
const context = canvas.getContext('2d', { alpha: false, desynchronized: true });
const source = document.createElement('canvas');
source.width = kWidth;
source.height = kHeight;
const sourceContext = source.getContext('2d', { alpha: false });
const scale = canvas.width / kWidth;
const exact = Math.abs(scale - Math.round(scale)) <= 0.02;
const k = exact ? Math.round(scale) : Math.ceil(scale);
let magnified = source;
if (!exact && k > 1) {
  magnified = document.createElement('canvas');
  magnified.width = kWidth * k;
  magnified.height = kHeight * k;
}
const magnifiedContext = magnified.getContext('2d', { alpha: false });
magnifiedContext.imageSmoothingEnabled = false;
context.imageSmoothingEnabled = !exact;
const image = new ImageData(kWidth, kHeight);
const [left, top, width, height] = [136, 432, 288, 16];
function draw() {
  const level = window.bare.frames % 2 ? 255 : 85;
  for (let y = top; y < top + height; ++y) {
    for (let x = left; x < left + width; ++x) {
      const i = (y * kWidth + x) * 4;
      image.data.fill(level, i, i + 3);
      image.data[i + 3] = 255;
    }
  }
  sourceContext.putImageData(image, 0, 0, left, top, width, height);
  if (magnified !== source) {
    magnifiedContext.drawImage(source, left, top, width, height, left * k, top * k, width * k,
                               height * k);
  }
  const m = magnified === source ? 1 : k;
  const fx = canvas.width / kWidth;
  const fy = canvas.height / kHeight;
  context.drawImage(magnified, (left - 1) * m, (top - 1) * m, (width + 2) * m, (height + 2) * m,
                    (left - 1) * fx, (top - 1) * fy, (width + 2) * fx, (height + 2) * fy);
}
function tick() {
  setTimeout(tick, 1000 / ${wakes});
  window.bare.wakes += 1;
  if (Math.floor((window.bare.wakes * ${frames}) / ${wakes}) > window.bare.frames) {
    window.bare.frames += 1;
    queueMicrotask(draw);
  }
}
if (${wakes} > 0) tick();
})();
</script></body></html>`;
}

// The gallery in a browser of its own, its pictures all loaded and the site
// stored.
async function openGallery(site) {
  const browser = await launchBrowser();
  const tab = (await browser.pages())[0] ?? await browser.newPage();
  await tab.setViewport(kShareViewport);
  await tab.goto(site.url('index.html'), { waitUntil: 'load' });
  await tab.evaluate(async () => {
    for (const image of document.images) {
      image.loading = 'eager';
      await image.decode().catch(() => {});
    }
  });
  // Its service worker has stored the site for use offline.
  await tab.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
  return { browser, page: new ProgramPage(tab, []) };
}

const kStaticPage = { what: 'static page (the gallery)', name: null, keys: [[]], settle: 2,
                      desktop: null, prompt: true };
const kWaiting = [
  // After its chart, ostrelm waits for a key and does nothing else.
  { what: 'plain key wait (ostrelm)', name: 'ostrelm', keys: [[]], settle: 4,
    desktop: `${kWaitingInAWindow}:0` },
  { what: "kelvaro's start prompt", name: 'kelvaro', keys: [[]], settle: 1,
    desktop: `${kWaitingInAWindow}:2` },
  { what: "belmuth's first page (F1 prompt)", name: 'belmuth', keys: [[]], settle: 1,
    desktop: `${kWaitingInAWindow}:3` },
];
const kAnimations = [
  { what: "gadrivo's clock", name: 'gadrivo', keys: [[]], desktop: kClockInAWindow },
  { what: 'femorla collision', name: 'femorla', keys: [['Space']],
    desktop: `${kAnimationInAWindow}:0` },
  { what: 'ulvarin rays 0.1 deg', name: 'ulvarin', keys: [['Space'], ['0', '.', '1', 'Enter'], ['Enter']],
    desktop: `${kAnimationInAWindow}:1` },
  { what: 'gorvash orbits', name: 'gorvash', keys: [['Space'], ['1', 'Enter'], ['Enter']],
    desktop: `${kAnimationInAWindow}:2` },
];

// A figure of the desktop's as a number: the middle of a quoted range.
function desktopNumber(figure) {
  if (typeof figure === 'number') return figure;
  const range = /^([0-9.]+)-([0-9.]+)$/.exec(figure ?? '');
  return range ? (Number(range[1]) + Number(range[2])) / 2 : NaN;
}

// Each page in front and in a background tab, the whole browser's share
// beside the desktop program's in its window: an animation against the
// window (the ratio), a prompt against the static page (the points more)
// and against a bare page that asks the browser for the same wakes and
// frames a second (bareWakesPage: what the browser itself costs for them),
// the background against the front (the ratio). The pages take turns, a
// try of each at a time, and a prompt is set against the static page of
// its own try: a machine's load changes from minute to minute.
async function benchShares(site, tries, desktop, desktopBench) {
  console.log('\nshare of a core, %');
  const section = 'share of a core, % (desktop: the program\'s process in its window)';
  const cases = [
    { ...kStaticPage, seconds: 8 },
    ...kWaiting.map((c) => ({ ...c, seconds: 8, prompt: true })),
    ...kAnimations.map((c) => ({ ...c, seconds: 5, settle: 0, prompt: false })),
  ];
  const front = new Map(cases.map((c) => [c, []]));
  const back = new Map(cases.map((c) => [c, []]));
  const bare = new Map(cases.map((c) => [c, []]));
  const paired = new Map(cases.map((c) => [c, []]));
  for (let i = 0; i < tries; ++i) {
    for (const c of cases) {
      if (desktopBench !== null && !c.prompt) {
        paired.get(c).push(desktopShareNow(desktopBench, c.desktop));
      }
      const inFront = await shareOfACore(site, c.name, c.keys, c.seconds, c.settle, false, c.prompt);
      front.get(c).push(inFront);
      back.get(c).push(await shareOfACore(site, c.name, c.keys, c.seconds, c.settle, true, c.prompt));
      if (c.prompt && c.name !== null) {
        bare.get(c).push(await shareOfACore(site, null, [], c.seconds, 1, false, true,
                                            bareWakesPage(inFront)));
      }
    }
  }
  const staticShares = front.get(cases[0]).map((s) => s.all);
  for (const c of cases) {
    const all = front.get(c).map((s) => s.all);
    const pairs = paired.get(c);
    const windowFigure = pairs.length > 0 ? spread(pairs, 2)
                       : c.desktop === null ? null : desktop[c.desktop]?.cpu_percent_of_a_core;
    const windowShare = desktopNumber(windowFigure);
    report(section, `${c.what}: page main thread`, front.get(c).map((s) => s.main), 2, null);
    report(section, `${c.what}: all browser processes, in front`, all, 2, windowFigure,
           { ratio: !c.prompt && Number.isFinite(windowShare), against: windowShare,
             ratios: pairs.length > 0 ? all.map((v, i) => v / pairs[i]) : null });
    report(section, `${c.what}: of which the page's background threads (compiling its code)`,
           front.get(c).map((s) => s.helpers), 2, null);
    if (c.prompt && c.name !== null) {
      const bareAll = bare.get(c).map((s) => s.all);
      report(section, `${c.what}: in front, points above the static page`,
             all.map((v, i) => v - staticShares[i]), 2, null);
      const rates = (shares) => ['wakes', 'frames']
        .map((kind) => median(shares.map((s) => s[kind])).toFixed(1)).join(' / ');
      report(section, `${c.what}: its wakes / frames drawn a second (the bare page's)`,
             `${rates(front.get(c))} (${rates(bare.get(c))})`, 1, null);
      report(section, `${c.what}: a bare page with its wakes and frames, points above the static page`,
             bareAll.map((v, i) => v - staticShares[i]), 2, null);
      report(section, `${c.what}: the page, points above that bare page`,
             all.map((v, i) => v - bareAll[i]), 2, null);
    }
    report(section, `${c.what}: browser / renderer / gpu / audio / other`,
           ['browser', 'renderer', 'gpu', 'audio', 'other']
             .map((kind) => median(front.get(c).map((s) => s[kind])).toFixed(2)).join(' / '), 2, null);
    const hidden = back.get(c).every((s) => s.hidden) ? '' : ' (NOT hidden throughout)';
    report(section, `${c.what}: all browser processes, background tab${hidden}`,
           back.get(c).map((s) => s.all), 2, null);
    report(section, `${c.what}: background / front`,
           [median(back.get(c).map((s) => s.all)) / median(all)], 2, null);
  }
  const steals = [...front.values(), ...back.values(), ...bare.values()].flat().map((s) => s.steal);
  report(section, 'steal while measuring, ticks a second (a share measured under much is inflated)',
         steals, 1, null);
}

// ------------------------------------------------------------- key to canvas ---

// The blinking prompt's row (27) on a title page, and the rows above it,
// which only the key changes. The title's ring has dots in the prompt's row
// before the prompt shows: it is drawn, the title's tune holds the program,
// then the prompt comes; pace_bench takes the first of them as the moment
// the prompt shows, and so does this benchmark.
const kRowsAbovePrompt = 26 * 16;
const kPromptRows = 16;
const kTitleKeyAt = 1.0;
const kTitlePrograms = ['timbero', 'nesqual', 'boravin'];

const promptRow = ({ width, pixels }) =>
  pixels.subarray(kRowsAbovePrompt * width, (kRowsAbovePrompt + kPromptRows) * width);
const promptShown = (screen) => promptRow(screen).some((c) => c !== 0);
const sameRows = (a, b) => a.length === b.length && a.every((c, i) => c === b[i]);
const aboveRows = ({ width, pixels }) => pixels.subarray(0, kRowsAbovePrompt * width);

async function virtualScreenAt(name, until) {
  return replay(name, ['--keys', `@${kTitleKeyAt} a`, '--until', until.toFixed(6)]);
}

// The first virtual second in [from, from + 1] at which the screen satisfies
// `holds`, to a tenth of a millisecond (pace_bench's FirstVirtualSecond).
async function firstVirtualSecond(name, from, holds) {
  let before = 0;
  let after = 1;
  while (after - before > 1e-4) {
    const middle = (before + after) / 2;
    if (holds(await virtualScreenAt(name, from + middle))) after = middle;
    else before = middle;
  }
  return from + after;
}

// On the virtual clock, with the key at virtual second 1: when the prompt
// first shows, how long until its row changes (the tune's hold before the
// prompt's text), and the seconds from the key to the first change above it.
async function virtualTitleTimes(name) {
  const prompt = await firstVirtualSecond(name, 0, promptShown);
  const ringRow = promptRow(await virtualScreenAt(name, prompt + 0.01));
  const text = await firstVirtualSecond(name, prompt + 0.01, (s) => !sameRows(promptRow(s), ringRow));
  const before = aboveRows(await virtualScreenAt(name, kTitleKeyAt));
  const change = await firstVirtualSecond(name, kTitleKeyAt,
                                          (s) => !sameRows(aboveRows(s), before));
  return { prompt, hold: text - prompt, keyToScreen: change - kTitleKeyAt };
}

// In the page: the frame probe notes when the prompt's row first shows and
// when it next changes, keeps the rows above the prompt of the latest frame
// and, once a key has come, finds the first frame that changed them; for
// that frame it also notes the next animation frame and the turn after it
// (the canvas painted).
function titleProbe(rowsAbovePrompt, promptRows) {
  const state = { promptAt: null, textAt: null, ringRow: null, latest: null, reference: null,
                  changedAt: null, animationFrameAt: null, paintedAt: null };
  window.benchTitle = state;
  window.addEventListener('keydown', () => {
    if (state.reference === null) state.reference = state.latest;
  }, true);
  const same = (a, b) => {
    if (a.length !== b.length) return false;
    for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  };
  window.benchFrameProbe = (rgba, width) => {
    const at = performance.now();
    const above = rgba.slice(0, rowsAbovePrompt * width * 4);
    const row = rgba.slice(rowsAbovePrompt * width * 4, (rowsAbovePrompt + promptRows) * width * 4);
    if (state.promptAt === null) {
      for (let i = 0; i < row.length; i += 4) {
        if (row[i] | row[i + 1] | row[i + 2]) {
          state.promptAt = at;
          state.ringRow = row;
          break;
        }
      }
    } else if (state.textAt === null && !same(row, state.ringRow)) {
      state.textAt = at;
    }
    if (state.reference !== null && state.changedAt === null && !same(above, state.reference)) {
      state.changedAt = at;
      requestAnimationFrame(() => {
        state.animationFrameAt = performance.now();
        const channel = new MessageChannel();
        channel.port1.onmessage = () => { state.paintedAt = performance.now(); };
        channel.port2.postMessage(0);
      });
    }
    state.latest = above;
    return null;
  };
}

// One try in the page: the key as long after the prompt first shows as on
// the virtual clock (the same point of its blinking); the ms from the key's
// event to the frame that shows it, to the next animation frame and to the
// turn after it, and the tune's hold before the prompt's text. With `tap`,
// on a phone, the pad's Enter is tapped in place of the key, and the times
// run from the touch.
async function pageKeyToCanvas(site, name, virtualTimes, { tap = false } = {}) {
  const { browser, page } = await openProgram(site, name, {
    setUp: [titleProbe, kRowsAbovePrompt, kPromptRows],
    device: tap ? kDevices['phone upright'] : null,
  });
  try {
    await page.page.waitForFunction(() => window.benchTitle.promptAt !== null,
                                    { timeout: 30000, polling: 10 });
    await page.page.evaluate(async (delay) => {
      const due = window.benchTitle.promptAt + delay;
      while (performance.now() < due) await new Promise((resolve) => setTimeout(resolve, 1));
    }, (kTitleKeyAt - virtualTimes.prompt) * 1000);
    if (tap) await tapKey(page.page, 'Enter');
    else await page.press('a');
    const state = await page.page.waitForFunction(() => window.benchTitle.paintedAt !== null &&
                                                        window.benchTitle, { timeout: 5000 })
      .then((handle) => handle.jsonValue(), () => null);
    if (state === null) return { frame: NaN, animationFrame: NaN, painted: NaN, hold: NaN };
    const log = await pageLog(page);
    const key = tap ? log.touches.at(-1) : log.keys.at(-1).stamp;
    return {
      frame: state.changedAt - key,
      animationFrame: state.animationFrameAt - key,
      painted: state.paintedAt - key,
      hold: state.textAt - state.promptAt,
    };
  } finally {
    await browser.close();
  }
}

async function benchKeys(site, tries, desktop) {
  console.log('\nkey to canvas at a title page, ms');
  const section = 'key to canvas at a title page, ms (desktop: window median - virtual)';
  for (const [index, name] of kTitlePrograms.entries()) {
    const virtualTimes = await virtualTitleTimes(name);
    const results = [];
    for (let i = 0; i < Math.max(tries, 6); ++i) results.push(await pageKeyToCanvas(site, name, virtualTimes));
    const virtualMs = virtualTimes.keyToScreen * 1000;
    const desktopLater = desktop[`${kTitleKeyToScreen}:${index}`]?.window_later_by_ms;
    report(section, `${name}: key to frame on the virtual clock`, [virtualMs], 1, null);
    report(section, `${name}: key to frame - virtual`, results.map((r) => r.frame - virtualMs), 1,
           desktopLater);
    report(section, `${name}: key to next animation frame - virtual`,
           results.map((r) => r.animationFrame - virtualMs), 1, null);
    report(section, `${name}: key to painted - virtual`, results.map((r) => r.painted - virtualMs), 1,
           null);
    report(section, `${name}: title tune's hold - virtual`,
           results.map((r) => r.hold - 1000 * virtualTimes.hold), 1, null);
    const taps = [];
    for (let i = 0; i < Math.max(tries, 6); ++i) {
      taps.push(await pageKeyToCanvas(site, name, virtualTimes, { tap: true }));
    }
    report(section, `${name}: tap (phone, pad's Enter) to frame - virtual`,
           taps.map((r) => r.frame - virtualMs), 1, null);
    report(section, `${name}: tap to painted - virtual`, taps.map((r) => r.painted - virtualMs), 1,
           null);
  }
}

// ------------------------------------------------------------------ start ---

// The bytes the server has sent so far (headers and all), counted on its
// connections.
function countSentBytes(server) {
  const sockets = new Set();
  let closedBytes = 0;
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => {
      closedBytes += socket.bytesWritten;
      sockets.delete(socket);
    });
  });
  return () => closedBytes + [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, 0);
}

async function benchStart(site, tries) {
  console.log('\nthe module and the start');
  const section = 'the module and the start';
  for (const file of ['screen-programs.wasm', 'screen-programs.js', 'screen-programs-wasm.js',
                      'screen-programs.zip']) {
    let bytes;
    try {
      bytes = await readFile(path.join(siteFolder, file));
    } catch {
      continue;  // a site of a build that has no such file
    }
    const gzipped = gzipSync(bytes, { level: 9 }).length;
    report(section, `${file}, KB`, `${(bytes.length / 1024).toFixed(0)} (${(gzipped / 1024).toFixed(0)} gzipped)`,
           0, null);
  }
  const sentBytes = countSentBytes(site.server);
  // A first visit (a new browser: nothing cached) and a second one.
  const first = { module: [], frame: [], bytes: [], kept: [] };
  const again = { module: [], frame: [], bytes: [] };
  for (let i = 0; i < tries; ++i) {
    const before = sentBytes();
    const { browser, page } = await openProgram(site, 'kelvaro', { firstVisit: true });
    try {
      for (const visit of [first, again]) {
        const start = sentBytes();
        if (visit === again) await page.page.reload();
        const log = await waitForLog(page, (l) => l.frames.length > 0, 30, 0);
        visit.module.push(log.moduleAt);
        visit.frame.push(log.frames[0].at);
        visit.bytes.push((sentBytes() - (visit === first ? before : start)) / 1024);
        if (visit === first) {
          // The site kept by its service worker, where it has one.
          const kept = await page.page.evaluate(async () => {
            if (!('serviceWorker' in navigator)) return false;
            const registration = await navigator.serviceWorker.getRegistration();
            if (registration === undefined) return false;
            await navigator.serviceWorker.ready;
            return true;
          });
          if (kept) first.kept.push((sentBytes() - before) / 1024);
        }
      }
    } finally {
      await browser.close();
    }
  }
  report(section, 'first visit: page start to module ready, ms', first.module, 0, null);
  report(section, 'first visit: page start to first frame, ms', first.frame, 0, null);
  report(section, 'first visit: KB sent to the first frame', first.bytes, 0, null);
  report(section, 'first visit: KB sent with the site kept offline', first.kept, 0, null);
  report(section, 'second visit: page start to module ready, ms', again.module, 0, null);
  report(section, 'second visit: page start to first frame, ms', again.frame, 0, null);
  report(section, 'second visit: KB sent', again.bytes, 0, null);
  // A first visit on a slow line.
  const slow = [];
  for (let i = 0; i < tries; ++i) {
    const { browser, page } = await openProgram(site, 'kelvaro', { network: kSlowLine, firstVisit: true });
    try {
      slow.push((await waitForLog(page, (l) => l.frames.length > 0, 60, 0)).frames[0].at);
    } finally {
      await browser.close();
    }
  }
  report(section, 'first visit at 1.6 Mbit/s: page start to first frame, ms', slow, 0, null);
  // Opened from disk, where the site can be.
  if (!existsSync(path.join(siteFolder, 'screen-programs-wasm.js'))) return;
  const disk = { url: (page) => pathToFileURL(path.join(siteFolder, page)).href };
  const fromDisk = [];
  for (let i = 0; i < tries; ++i) {
    const { browser, page } = await openProgram(disk, 'kelvaro', { firstVisit: true });
    try {
      fromDisk.push((await waitForLog(page, (l) => l.frames.length > 0, 30, 0)).frames[0].at);
    } finally {
      await browser.close();
    }
  }
  report(section, 'from disk: page start to first frame, ms', fromDisk, 0, null);
}

// 1.6 Mbit/s down, 0.75 up, 150 ms there and back (a slow mobile line).
const kSlowLine = { download: 1.6e6 / 8, upload: 0.75e6 / 8, latency: 150 };

// ---------------------------------------------------------------- profile ---

// Where the time goes, from the browser's own trace (the events DevTools'
// performance panel shows): over `seconds` of each animation in front, the
// busy time of each thread of each process, a second, and the events that
// take most of it (their own time, without the events inside them).
const kTraceCategories = [
  'devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink', 'cc', 'viz', 'gpu',
  'v8', 'toplevel', 'disabled-by-default-devtools.timeline.frame',
];

async function profileOf(site, c, seconds) {
  const { browser, page } = await openProgram(site, c.name, { viewport: kShareViewport });
  try {
    await typeKeyGroups(page, c.keys);
    await sleep(1.5);
    const file = path.join(os.tmpdir(), `screen-bench-trace-${process.pid}.json`);
    await page.page.tracing.start({ path: file, categories: kTraceCategories });
    await sleep(seconds);
    await page.page.tracing.stop();
    const { traceEvents } = JSON.parse(await readFile(file, 'utf8'));
    return traceSummary(traceEvents, seconds);
  } finally {
    await browser.close();
  }
}

// { 'process/thread': { busy (ms a second), top: [[event, ms a second], ...] } }
function traceSummary(events, seconds) {
  const names = new Map();
  for (const e of events) {
    if (e.ph === 'M' && e.name === 'thread_name') names.set(`${e.pid}/${e.tid}`, e.args.name);
    if (e.ph === 'M' && e.name === 'process_name') names.set(`${e.pid}`, e.args.name);
  }
  const byThread = new Map();
  for (const e of events) {
    if (e.ph !== 'X' || !(e.dur > 0)) continue;
    const key = `${e.pid}/${e.tid}`;
    if (!byThread.has(key)) byThread.set(key, []);
    byThread.get(key).push(e);
  }
  const summary = {};
  for (const [key, list] of byThread) {
    list.sort((a, b) => a.ts - b.ts || b.dur - a.dur);
    // Own time: an event's length less that of the events directly inside it.
    const own = new Map();
    const open = [];
    let busy = 0;
    for (const e of list) {
      while (open.length > 0 && open.at(-1).ts + open.at(-1).dur <= e.ts) open.pop();
      if (open.length === 0) busy += e.dur;
      else own.set(open.at(-1), (own.get(open.at(-1)) ?? open.at(-1).dur) - e.dur);
      open.push(e);
    }
    const byName = new Map();
    for (const e of list) byName.set(e.name, (byName.get(e.name) ?? 0) + (own.get(e) ?? e.dur));
    const perSecond = (us) => us / 1000 / seconds;
    const pid = key.split('/')[0];
    summary[`${names.get(pid) ?? pid}/${names.get(key) ?? key}`] = {
      busy: perSecond(busy),
      top: [...byName].sort((a, b) => b[1] - a[1]).slice(0, 6)
        .map(([name, us]) => [name, perSecond(us)]),
    };
  }
  return summary;
}

async function benchProfile(site) {
  console.log('\nwhere the time goes (ms a second, from the browser\'s trace)');
  for (const c of [...kAnimations, kWaiting[1]]) {
    const summary = await profileOf(site, c, 3);
    console.log(`  ${c.what}`);
    for (const [thread, { busy, top }] of Object.entries(summary).sort((a, b) => b[1].busy - a[1].busy)) {
      if (busy < 1) continue;
      const events = top.filter(([, ms]) => ms >= 0.2).map(([name, ms]) => `${name} ${ms.toFixed(1)}`);
      console.log(`    ${thread}: ${busy.toFixed(1)} ms/s: ${events.join(', ')}`);
    }
  }
}

// ------------------------------------------------------------------- main ---

const options = parseOptions(process.argv.slice(2));
const desktop = await desktopFigures(options.desktop);
const cores = os.availableParallelism?.() ?? os.cpus().length;
console.log(`Browser benchmark: ${cores} cores available, load ${os.loadavg()[0].toFixed(1)}, ` +
            `${options.tries} tries; desktop figures: ${desktop.source}`);
const site = await serveSite();
try {
  if (options.only.includes('pace')) await benchPace(site, options.tries, desktop.figures);
  if (options.only.includes('heltrav')) await benchHeltrav(site, 1, desktop.figures);
  if (options.only.includes('cpu')) {
    await benchShares(site, options.tries, desktop.figures, options.desktopBench);
  }
  if (options.only.includes('keys')) await benchKeys(site, options.tries, desktop.figures);
  if (options.only.includes('start')) await benchStart(site, options.tries);
  if (options.only.includes('profile')) await benchProfile(site);
} finally {
  site.server.close();
}
printTable(`Browser edition against the desktop (${cores} cores)`);
