// The site served as plain files, as an app: installable, every program
// there without the network once the gallery was visited, and a new build
// reaching a returning visitor whole. Each test serves a copy of the site
// of its own and uses a browser of its own (a fresh profile: no service
// worker from before).
import assert from 'node:assert/strict';
import { cp, mkdtemp, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { test } from 'node:test';

import { writeLoader, writeServiceWorker } from '../site/finish-site.mjs';
import { launchBrowser, ProgramPage, serveSite, siteFolder } from './harness.mjs';

const kPageSources = fileURLToPath(new URL('../page/', import.meta.url));

// A copy of the site in a folder of its own, served, and a browser: the
// test gets { folder, site, browser }, all gone after it.
async function withCopyOfSite(run) {
  const scratch = await mkdtemp(path.join(tmpdir(), 'site-copy-'));
  const folder = path.join(scratch, 'site');
  await cp(siteFolder, folder, { recursive: true });
  const site = await serveSite(folder);
  const browser = await launchBrowser();
  try {
    await run({ folder, site, browser });
  } finally {
    await browser.close();
    site.server.closeAllConnections();
    site.server.close();
    await rm(scratch, { recursive: true, force: true });
  }
}

// Opens the gallery and waits until the site's service worker keeps the
// site (it is active).
async function visitGallery(browser, site) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(site.url('index.html'));
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
  assert.deepEqual(errors, []);
  return page;
}

test('the site is an installable app, and every program runs once the server is gone', async () => {
  await withCopyOfSite(async ({ site, browser }) => {
    const gallery = await visitGallery(browser, site);
    const session = await gallery.createCDPSession();
    // Without a manifest the call may not answer: it gets a while.
    const answer = await Promise.race([
      session.send('Page.getInstallabilityErrors'),
      new Promise((resolve) => setTimeout(() => resolve(null), 20000)),
    ]);
    assert.deepEqual(answer, { installabilityErrors: [] });
    const manifest = await session.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    assert.match(manifest.data, /"start_url": "index.html"/);
    await gallery.close();

    // No server: every page, its scripts and module come from what the
    // service worker keeps.
    site.server.closeAllConnections();
    site.server.close();
    const programs = (await readdir(siteFolder))
      .filter((file) => file.endsWith('.html') && file !== 'index.html')
      .map((file) => file.slice(0, -'.html'.length));
    assert.equal(programs.length, 26);
    for (const program of programs) {
      const page = await ProgramPage.open(browser, site.url(`${program}.html`));
      try {
        await page.page.waitForFunction(() => window.screenPage.frames > 0, { timeout: 30000 });
        assert.deepEqual(page.pageErrors, [], program);
      } finally {
        await page.close();
      }
    }
    // The gallery too, with its pictures.
    const page = await browser.newPage();
    await page.goto(site.url(''));
    const sizes = await page.evaluate(async () => {
      for (const image of document.images) {
        image.loading = 'eager';
        if (image.complete) continue;
        await new Promise((resolve) => { image.onload = image.onerror = resolve; });
      }
      return [...document.querySelectorAll('ul.programs img')].map((image) => image.naturalWidth);
    });
    assert.deepEqual([...new Set(sizes)], [640]);
    await page.close();
  });
});

// Marks each part of a program's page as of build `build`: the page, its
// script and the module's script.
async function markBuild(folder, program, build) {
  const append = async (file, text) => {
    const name = path.join(folder, file);
    await writeFile(name, (await readFile(name, 'utf8')) + text);
  };
  await append(`${program}.html`, `<meta name="build" content="${build}">\n`);
  await append('screen-page.js', `window.screenPageBuild = ${build};\n`);
  await append('screen-programs.js', `;window.screenProgramsBuild = ${build};\n`);
}

// Which build each part of the page is of (null: the first, unmarked).
function buildsOfPage(page) {
  return page.page.evaluate(() => {
    const meta = document.querySelector('meta[name="build"]');
    return [meta ? Number(meta.content) : null, window.screenPageBuild ?? null,
            window.screenProgramsBuild ?? null];
  });
}

test('a new build of the site reaches a returning visitor whole', async () => {
  await withCopyOfSite(async ({ folder, site, browser }) => {
    await (await visitGallery(browser, site)).close();
    const first = await ProgramPage.open(browser, site.url('osrinda.html'));
    assert.deepEqual(await buildsOfPage(first), [null, null, null]);
    await first.close();

    // The build's last step made again, as a build of the site makes it.
    await markBuild(folder, 'osrinda', 2);
    writeLoader(folder, kPageSources);
    writeServiceWorker(folder, kPageSources);
    // The next visit may still be the old build, whole; the browser finds
    // the new one meanwhile and keeps it. The one after is the new one.
    const next = await ProgramPage.open(browser, site.url('osrinda.html'));
    const builds = await buildsOfPage(next);
    assert.ok([String([null, null, null]), String([2, 2, 2])].includes(String(builds)),
              `a page of two builds: ${builds}`);
    await next.page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return registration.waiting !== null || window.screenPageBuild === 2;
    }, { timeout: 30000, polling: 100 });
    await next.close();
    const again = await ProgramPage.open(browser, site.url('osrinda.html'));
    assert.deepEqual(await buildsOfPage(again), [2, 2, 2]);
    assert.deepEqual(again.pageErrors, []);
    await again.close();
  });
});
