// The page's address in a real page: a refused value stops the game with its reason where a driver reads
// it (window.mervalo.error); a good one starts it. The rules themselves: tests/web/page_address_test.cpp.
'use strict';
const assert = require('assert');

async function startError(page, base, query) {
  await page.goto(`${base}?${query}`, {waitUntil: 'load'});
  await page.waitForFunction(
      () => window.mervalo && (window.mervalo.script || window.mervalo.error), {timeout: 60000});
  return page.evaluate(() => window.mervalo.error || '');
}

module.exports = {
  name : 'page-address',
       async run(ctx) {
         const browser = await ctx.launch(ctx.profile());
         const page = await browser.newPage();
         assert.strictEqual(
             await startError(page, ctx.base, 'script=1&country=JP'),
             '?country=JP: country takes LANG_ and two letters, e.g. LANG_JP');
         assert.strictEqual(await startError(page, ctx.base, 'script=1&seed=7&utm_source=x'), '');
       },
};
