// The gallery (index.html): every keyboard program with its page and its
// picture, the pages' keys, brimvane as a desktop program, the font's
// licence beside them, and the download of the whole site.
import assert from 'node:assert/strict';
import { readdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { sharedBrowser, siteFolder } from './harness.mjs';

const shared = sharedBrowser();

test('the gallery links each program\'s page with its picture', async () => {
  const page = await shared.browser.newPage();
  try {
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    page.on('requestfailed', (request) => errors.push(`${request.url()} failed`));
    // The browser asks for /favicon.ico of its own accord, whenever it gets
    // to it: that request is not the page's.
    page.on('response', (response) => {
      // 304: the browser's copy is still the server's.
      const failed = !response.ok() && response.status() !== 304;
      if (failed && !response.url().endsWith('/favicon.ico')) {
        errors.push(`${response.url()}: ${response.status()}`);
      }
    });
    await page.goto(shared.site.url('index.html'), { waitUntil: 'load' });
    const entries = await page.$$eval('ul.programs li', (items) => items.map((item) => ({
      link: item.querySelector('a').getAttribute('href'),
      name: item.querySelector('h2').textContent,
      what: item.querySelector('p').textContent,
      picture: item.querySelector('img').getAttribute('src'),
    })));
    // One entry for each program page the site has.
    const pages = readdirSync(siteFolder).filter((file) => file.endsWith('.html') &&
                                                           file !== 'index.html');
    assert.equal(entries.length, 26);
    assert.deepEqual(entries.map((entry) => entry.link).sort(), pages.sort());
    for (const entry of entries) {
      assert.equal(entry.link, `${entry.name}.html`);
      assert.equal(entry.picture, `pictures/${entry.name}.png`);
      assert.notEqual(entry.what, '');
    }
    // Every picture loads, at the screen's size (they load lazily: each is
    // told to load at once first).
    await page.evaluate(async () => {
      for (const image of document.images) {
        image.loading = 'eager';
        if (image.complete) continue;
        await new Promise((resolve) => { image.onload = image.onerror = resolve; });
      }
    });
    const sizes = await page.$$eval('ul.programs img', (images) =>
      images.map((image) => `${image.naturalWidth}x${image.naturalHeight}`));
    assert.deepEqual([...new Set(sizes)], ['640x480']);
    const about = await page.$eval('.about', (element) => element.innerText);
    assert.match(about, /brimvane.*is a desktop program/);
    for (const keys of [/Alt\s*\+\s*Enter/, /Ctrl\s*\+\s*S/, /Ctrl\s*\+\s*C/]) {
      assert.match(about, keys);
    }
    const licence = await page.goto(shared.site.url('copyright.txt'));
    assert.ok([200, 304].includes(licence.status()), `copyright.txt: ${licence.status()}`);
    assert.match(await licence.text(), /License: GPL-2\n/);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test('the gallery links the download of the whole site, with its size', async () => {
  const page = await shared.browser.newPage();
  try {
    await page.goto(shared.site.url('index.html'));
    const link = await page.$eval('.download', (element) => ({
      text: element.innerText,
      href: element.querySelector('a').getAttribute('href'),
      shown: getComputedStyle(element).display !== 'none',
    }));
    assert.equal(link.href, 'screen-programs.zip');
    assert.equal(link.shown, true);
    assert.match(link.text, /^Download for use without internet \(a zip file of (\d+\.\d) MB\)/);
    const { size } = statSync(path.join(siteFolder, 'screen-programs.zip'));
    assert.equal(link.text.match(/(\d+\.\d) MB/)[1], (size / (1024 * 1024)).toFixed(1));
    const download = await page.evaluate(async () => {
      const response = await fetch('screen-programs.zip');
      return { type: response.headers.get('Content-Type'),
               bytes: (await response.arrayBuffer()).byteLength };
    });
    assert.deepEqual(download, { type: 'application/zip', bytes: size });
  } finally {
    await page.close();
  }
});
