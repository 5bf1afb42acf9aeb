// A program's page while its module loads, served by a server that holds,
// loses, cuts off or stalls the module's WebAssembly: the progress, the
// keys typed meanwhile, the user's message on what failed and the try
// again; and the page of a program the module does not have.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { serve, siteHandler } from '../serve.mjs';
import {
  differingTextRows, frameHash, launchBrowser, ProgramPage, replay, testSiteFolder,
} from './harness.mjs';

const kWasm = '/screen-programs.wasm';
const wasm = readFileSync(path.join(testSiteFolder, kWasm));
const moduleScript = readFileSync(path.join(testSiteFolder, 'screen-programs.js'));
const kHeldBytes = 100 * 1024;
const kClock = { date: '12-31-1999', time: '23:59:58' };

// How the server sends the WebAssembly, by name: each a function of the
// response, sending it all or part; `release` lets a held one go on.
let release = () => {};
const kSendings = {
  whole: (response) => sendWasm(response, wasm.length, wasm),
  // The first bytes, the rest once released.
  held: (response) => {
    response.writeHead(200, { 'Content-Type': 'application/wasm', 'Content-Length': wasm.length });
    response.write(wasm.subarray(0, kHeldBytes));
    release = () => response.end(wasm.subarray(kHeldBytes));
  },
  missing: (response) => {
    response.writeHead(404, { 'Content-Type': 'text/plain' });
    response.end('Not found\n');
  },
  // The connection breaks off halfway.
  'broken off': (response) => {
    response.writeHead(200, { 'Content-Type': 'application/wasm', 'Content-Length': wasm.length });
    response.write(wasm.subarray(0, wasm.length >> 1), () => response.destroy());
  },
  // A file cut short on the server (an upload that did not finish).
  'cut short': (response) => sendWasm(response, wasm.length >> 1, wasm.subarray(0, wasm.length >> 1)),
  // The first bytes, then nothing.
  stalled: (response) => {
    response.writeHead(200, { 'Content-Type': 'application/wasm', 'Content-Length': wasm.length });
    response.write(wasm.subarray(0, kHeldBytes));
  },
};
let sending = 'whole';

function sendWasm(response, length, bytes) {
  response.writeHead(200, { 'Content-Type': 'application/wasm', 'Content-Length': length });
  response.end(bytes);
}

let browser;
let server;
let url;
before(async () => {
  browser = await launchBrowser();
  const site = siteHandler(testSiteFolder);
  server = await serve(testSiteFolder, 0, '127.0.0.1', (request, response) => {
    if (request.url === kWasm) {
      kSendings[sending](response);
    } else if (request.url === '/sw.js') {
      // No service worker: it would keep the module from the server's ways.
      response.writeHead(404);
      response.end();
    } else if (request.url === '/nosuch.html') {
      // A page made for a program the module does not have.
      const page = readFileSync(path.join(testSiteFolder, 'screen-demo.html'), 'utf8');
      response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      response.end(page.replaceAll('screen-demo', 'nosuch'));
    } else {
      site(request, response);
    }
  });
  url = (page) => `http://127.0.0.1:${server.address().port}/${page}`;
});
after(async () => {
  release();
  await browser.close();
  server.closeAllConnections();
  server.close();
});

// The demo's page, before its module is there (`setUp` as for
// ProgramPage.open). The messages of failed downloads in its console are
// the browser's, not errors of the page: the tests of failures look at
// demo.pageErrors.
function openDemo(page = 'screen-demo.html', setUp = null) {
  return ProgramPage.open(browser, url(page), { clock: kClock, loaded: false, setUp });
}

test('a slow module shows its progress, and a key typed meanwhile reaches the program', async () => {
  sending = 'held';
  const demo = await openDemo();
  try {
    const total = Math.round((wasm.length + moduleScript.length) / 1024);
    await demo.page.waitForFunction(
      (held) => {
        const bar = document.querySelector('.loading progress');
        return bar !== null && bar.value >= held;
      }, { timeout: 30000, polling: 50 }, kHeldBytes);
    const shown = await demo.page.$eval('.loading', (element) => element.innerText);
    assert.match(shown, new RegExp(`Loading screen-demo…\\s+\\d+ of ${total} KB`));
    // The demo prints the first key it gets on text row 4.
    await demo.press('A');
    release();
    await demo.loadedModule();
    const expected = await replay('screen-demo', ['--date', kClock.date, '--time', kClock.time,
                                                  '--keys', 'A', '--until', '0.5']);
    await demo.waitForFrame(frameHash(expected), 10);
    assert.deepEqual(differingTextRows(await demo.screen(), expected, { rows: [4] }), []);
    assert.equal(await demo.page.$('.loading'), null);
    assert.deepEqual(demo.pageErrors, []);
  } finally {
    sending = 'whole';
    await demo.close();
  }
});

test('a module that does not arrive whole says what failed, and Try again loads it', async () => {
  const cases = [
    ['missing', /A file of the program, screen-programs\.wasm, is missing on this web site/],
    ['broken off', /The download of the program was interrupted/],
    ['cut short', /The program arrived incomplete \(the download was cut off\)/],
    ['stalled', /The download of the program stopped: nothing more arrived for 2 seconds/],
  ];
  // The stall's wait made short for the stalled module alone, so that a
  // pause of a busy machine is not taken for one.
  const shortStall = () => { window.screenLoaderStallSeconds = 2; };
  for (const [how, message] of cases) {
    sending = how;
    const demo = await openDemo('screen-demo.html', how === 'stalled' ? shortStall : null);
    try {
      await demo.page.waitForSelector('.loading.failed', { timeout: 30000 });
      const shown = await demo.page.$eval('.loading.failed', (element) => element.innerText);
      assert.match(shown, /screen-demo could not be loaded/, how);
      assert.match(shown, message, how);
      assert.match(shown, /Try again \(Enter\)/, how);
      sending = 'whole';
      await demo.page.evaluate(() => { window.screenLoaderStallSeconds = 30; });
      await demo.press('Enter');
      await demo.loadedModule();
      await demo.page.waitForFunction(() => window.screenPage.frames > 0, { timeout: 30000 });
      assert.equal(await demo.page.$('.loading'), null, how);
      // Enter was the box's: the program has had no key.
      assert.equal(await demo.waitingForKey(), true, how);
      assert.deepEqual(demo.pageErrors, [], how);
    } finally {
      await demo.close();
    }
  }
});

test('the page of a program the module does not have says which', async () => {
  const demo = await openDemo('nosuch.html');
  try {
    await demo.page.waitForSelector('.end', { timeout: 30000 });
    assert.match(await demo.page.$eval('.end', (element) => element.innerText),
                 /This page is for a program named nosuch, which is not in this collection/);
    assert.deepEqual(demo.pageErrors, []);
  } finally {
    await demo.close();
  }
});
