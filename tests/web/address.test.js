// The page's address as the desktop's flags: a value the desktop refuses stops the page with a reason that
// names the parameter; encoded values are read decoded; parameters the game does not know are left alone.
'use strict';
const assert = require('assert');

const kRefused = [
  ['seed=x1', '?seed=x1: seed takes a whole number'],
  ['seed=', '?seed=: seed takes a whole number'],
  ['date=2026-02-30', '?date=2026-02-30: date takes a real day as YYYY-MM-DD'],
  ['time-server=ftp%3A%2F%2F127.0.0.1', '?time-server=ftp://127.0.0.1: time-server takes an http:// or https://'],
  ['country=JP', '?country=JP: country takes LANG_ and two letters'],
  ['attribution=2', '?attribution=2: attribution takes 0, 1 or none'],
  ['ads=sx', '?ads=sx: ads takes the letters s, f and n, or manual'],
  ['script=yes', '?script=yes: script takes 1'],
];
const kTaken = ['seed=18446744073709551615&date=2024-02-29&country=LANG_jp&attribution=none&ads=manual' +
                '&time-server=http%3A%2F%2F127.0.0.1%3A9&utm_source=x&script=1'];

async function startError(page, base, query) {
  await page.goto(`${base}?${query}`, {waitUntil: 'load'});
  await page.waitForFunction(() => window.mervalo && (window.mervalo.script || window.mervalo.error),
                             {timeout: 60000});
  return page.evaluate(() => window.mervalo.error || '');
}

module.exports = {
  name: 'page-address',
  async run(ctx) {
    const browser = await ctx.launch(ctx.profile());
    const page = await browser.newPage();
    for (const [query, reason] of kRefused) {
      const error = await startError(page, ctx.base, query);
      assert.ok(error.startsWith(reason), `${query}: "${error}"`);
    }
    for (const query of kTaken) assert.strictEqual(await startError(page, ctx.base, query), '', query);
  },
};
