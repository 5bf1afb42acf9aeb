import { launchBrowser } from './harness.mjs';
import { serve as serveNew } from '../serve.mjs';
const { serve: serveOld } = await import('/tmp/old42/screen/web/serve.mjs');
const sites = { old: await serveOld('/tmp/old42/build-web/site', 0), new: await serveNew('/work/wt-42/build-web/site', 0) };
const probe = () => {
  window.firstFrameAt = null;
  window.screenPageWatcher = () => { if (window.firstFrameAt === null) window.firstFrameAt = performance.now(); };
};
const rows = { old: [], new: [] };
for (let i = 0; i < 8; ++i) {
  for (const v of (i % 2 ? ['old', 'new'] : ['new', 'old'])) {
    const browser = await launchBrowser();
    const page = (await browser.pages())[0];
    await page.evaluateOnNewDocument(probe);
    const url = `http://127.0.0.1:${sites[v].address().port}/kelvaro.html`;
    await page.goto(url);
    await page.waitForFunction(() => window.firstFrameAt, { timeout: 30000 });
    if (v === 'new') await page.evaluate(() => navigator.serviceWorker.ready.then(() => 0));
    for (const k of [1, 2]) { await page.goto(url); await page.waitForFunction(() => window.firstFrameAt, { timeout: 30000 }); }
    rows[v].push(await page.evaluate(() => {
      const n = performance.getEntriesByType('navigation')[0];
      const r = (name) => { const e = performance.getEntriesByType('resource').find((x) => x.name.endsWith(name)); return e ? [Math.round(e.startTime), Math.round(e.responseEnd)] : null; };
      return { doc: Math.round(n.responseEnd), dcl: Math.round(n.domContentLoadedEventEnd), js: r('screen-programs.js'), wasm: r('screen-programs.wasm'), frame: Math.round(window.firstFrameAt) };
    }));
    await browser.close();
  }
}
for (const v of ['old', 'new']) for (const r of rows[v]) console.log(v, JSON.stringify(r));
for (const s of Object.values(sites)) s.close();
