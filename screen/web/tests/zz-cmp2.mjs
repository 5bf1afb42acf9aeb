import { launchBrowser } from './harness.mjs';
import { serve as serveNew } from '../serve.mjs';
const { serve: serveOld } = await import('/tmp/old42/screen/web/serve.mjs');
const sites = {
  old: await serveNew('/tmp/new-nosw', 0),
  new: await serveNew('/work/wt-42/build-web/site', 0),
};
const probe = () => {
  window.firstFrameAt = null;
  window.screenPageWatcher = () => { if (window.firstFrameAt === null) window.firstFrameAt = performance.now(); };
};
const results = { old: { first: [], second: [], third: [] }, new: { first: [], second: [], third: [] } };
for (let i = 0; i < 12; ++i) {
  for (const v of (i % 2 ? ['old', 'new'] : ['new', 'old'])) {
    const browser = await launchBrowser();
    const page = (await browser.pages())[0];
    await page.evaluateOnNewDocument(probe);
    const url = `http://127.0.0.1:${sites[v].address().port}/kelvaro.html`;
    await page.goto(url);
    for (const visit of ['first', 'second', 'third']) {
      if (visit !== 'first') await page.goto(url);
      const at = await (await page.waitForFunction(() => window.firstFrameAt, { timeout: 30000 })).jsonValue();
      results[v][visit].push(at);
      if (false) await page.evaluate(() => navigator.serviceWorker.ready.then(() => 0));
    }
    await browser.close();
  }
}
const median = (a) => { const s = [...a].sort((x, y) => x - y); return s[s.length >> 1]; };
for (const v of ['old', 'new']) console.log(v, Object.entries(results[v]).map(([k, a]) => `${k} ${median(a).toFixed(0)} [${Math.min(...a).toFixed(0)}-${Math.max(...a).toFixed(0)}]`).join('; '));
for (const s of Object.values(sites)) s.close();
