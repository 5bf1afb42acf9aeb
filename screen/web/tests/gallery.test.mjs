// The gallery (index.html): every keyboard program with its page and its
// picture, the pages' keys, brimvane as a desktop program, and the font's
// licence beside them.
import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';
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
      if (!response.ok() && !response.url().endsWith('/favicon.ico')) {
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
    assert.equal(licence.status(), 200);
    assert.match(await licence.text(), /License: GPL-2\n/);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});
