// Every program's page on a phone, upright and sideways (the least room):
// its pad holds all its keys inside the viewport, beside or under the
// picture, which it never covers (touch.mjs, checkLayout).
import { test } from 'node:test';

import { ProgramPage, sharedBrowser } from './harness.mjs';
import { checkLayout, kDevices, measureLayout, tablePrograms } from './touch.mjs';

const shared = sharedBrowser();

test('every program\'s pad fits beside or under its picture on a phone', async () => {
  for (const program of tablePrograms()) {
    for (const name of ['phone upright', 'phone sideways']) {
      const page = await ProgramPage.open(shared.browser, shared.site.url(`${program}.html`),
                                          { device: kDevices[name] });
      try {
        await page.page.waitForFunction(() => window.screenPage.frames > 0);
        checkLayout(await page.page.evaluate(measureLayout), `${program} on the ${name}`);
      } finally {
        await page.close();
      }
    }
  }
});
