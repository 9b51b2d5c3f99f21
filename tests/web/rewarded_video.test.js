// The win dialog's x3 button asks the page's host for a rewarded video: its overlay shows, closes, and the
// game goes on to the next level with three times the gold.
'use strict';
const assert = require('assert');
const {line, openGame, pieces} = require('./lib/browser');
const {gameParams} = require('./lib/game_page');
const {winLevel} = require('./lib/play');
const {skip} = require('./lib/skip');

// Clicks the close button of the host's rewarded-video overlay (#mervalo-advert-close) once it shows.
function closeAdvert(page) {
  return page.evaluate(() => {
    const close = document.getElementById('mervalo-advert-close');
    if (!close || !close.getClientRects().length) return false;
    close.click();
    return true;
  });
}

module.exports = {
  name : 'rewarded-video',
  seconds : 180,
          async run(ctx) {
            const browser = await ctx.launch(ctx.profile());
            const page = await openGame(browser, ctx.base, gameParams(ctx, {ads: 's'}));
            if (!(await pieces(page)).host) skip('no JavaScript host in the page (window.mervalo.events)');
            await line(page, 'wait 12');
            const won = await winLevel(page, 0);
            assert.strictEqual(won.dialog, 'TipsResult');
            await line(page, 'host-calls');
            // The win's interstitial covers the dialog for its 3 s, as on the desktop.
            await line(page, 'wait 3.5');
            await line(page, 'tap Canvas/Tips/TipsResult/btn_get');
            let shown = false;
            let s = won;
            for (let second = 0; second < 30 && s.scene === 'Game' && s.dialog === 'TipsResult'; ++second) {
              await line(page, 'wait 1');
              if (await closeAdvert(page)) shown = true;
              s = await line(page, 'state');
            }
            const calls = (await line(page, 'host-calls')).calls.map((c) => c.method);
            assert.ok(calls.includes('showRewardedVideo'), 'the host was asked: ' + JSON.stringify(calls));
            assert.ok(shown, 'the advert overlay showed and was closed');
            assert.strictEqual(s.dialog, '', 'the win dialog went on');
            assert.strictEqual(s.level, 1, 'the next level');
            assert.ok(s.gold >= won.gold + 45, `three times the gold: ${won.gold} -> ${s.gold}`);
            const events = await page.evaluate(() => window.mervalo.events.length);
            assert.ok(events > 0, 'the host kept the analytics events');
          },
};
