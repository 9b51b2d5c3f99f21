// The second visit with the network gone (the page's server stopped, the browser offline): the service
// worker serves the page from its cache, and a level plays to its win.
'use strict';
const assert = require('assert');
const {line, openGame, waitForGame} = require('./lib/browser');
const {gameParams} = require('./lib/game_page');
const {winLevel} = require('./lib/play');
const {skip} = require('./lib/skip');

module.exports = {
  name : 'offline-second-visit',
  seconds : 180,
          async run(ctx) {
            const browser = await ctx.launch(ctx.profile());
            const params = gameParams(ctx);
            const first = await openGame(browser, ctx.base, params);
            const registered = await first.evaluate(async () => {
              if (!navigator.serviceWorker) return false;
              const ready = navigator.serviceWorker.ready.then(() => true);
              return Promise.race([ready, new Promise((resolve) => setTimeout(() => resolve(false), 10000))]);
            });
            if (!registered) skip('no service worker registered by the page (webpage\'s offline cache)');
            await first.close();

            await ctx.server.stop();
            const page = await browser.newPage();
            await page.setOfflineMode(true);
            await page.goto(ctx.base + '?' + new URLSearchParams(params), {waitUntil: 'load'});
            await waitForGame(page);
            await line(page, 'wait 12');
            let s = await line(page, 'state');
            if (s.consentQuestion) {
              await line(page, 'tap Canvas/Loading/policyView/Panel/yesBut');
              await line(page, 'wait 0.1');
              s = await line(page, 'state');
            }
            assert.strictEqual(s.scene, 'Main', 'the menu, offline');
            const won = await winLevel(page, s.maxLevel);
            assert.strictEqual(won.dialog, 'TipsResult', 'a level won offline');
          },
};
