// A reload after a win: the page starts again from browser storage, with the level, its stars and the
// consent kept.
'use strict';
const assert = require('assert');
const {gotoGame, line, openGame, pieces} = require('./lib/browser');
const {gameParams} = require('./lib/game_page');
const {bootAgain, bootThroughConsent, winLevel} = require('./lib/play');
const {skip} = require('./lib/skip');

module.exports = {
  name : 'reload-keeps-record',
       async run(ctx) {
         const browser = await ctx.launch(ctx.profile());
         const params = gameParams(ctx);
         const page = await openGame(browser, ctx.base, params);
         if (!(await pieces(page)).store)
           skip('no browser storage in the page (window.mervaloStore.settled)');
         await bootThroughConsent(page);
         const won = await winLevel(page, 0);
         assert.strictEqual(won.dialog, 'TipsResult');

         await gotoGame(page, ctx.base, params);
         await line(page, 'wait 0.1');
         const tap = await line(page, 'tap Canvas/Loading/privatySelectBut', true);
         assert.ok(tap.error, 'consent is stored: no checkbox on the loading screen');
         const back = await bootAgain(page);
         assert.strictEqual(back.scene, 'Main');
         assert.strictEqual(back.maxLevel, won.maxLevel);
         assert.deepStrictEqual(back.stars, won.stars);
         assert.strictEqual(back.spirit, won.spirit);
         assert.strictEqual(back.gold, won.gold);
       },
};
