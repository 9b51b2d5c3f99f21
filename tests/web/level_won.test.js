// The first level played to its win through the scripted mode's play and tile lines.
'use strict';
const assert = require('assert');
const {openGame} = require('./lib/browser');
const {gameParams} = require('./lib/game_page');
const {bootThroughConsent, winLevel} = require('./lib/play');
const {takeShot} = require('./lib/shots');

module.exports = {
  name : 'level-won',
       async run(ctx) {
         const browser = await ctx.launch(ctx.profile());
         const page = await openGame(browser, ctx.base, gameParams(ctx));
         await bootThroughConsent(page);
         const won = await winLevel(page, 0);
         assert.strictEqual(won.dialog, 'TipsResult', 'the win dialog: ' + won.dialog);
         assert.strictEqual(won.maxLevel, 1);
         assert.ok(won.stars[0] > 0, 'stars for level 1: ' + JSON.stringify(won.stars));
         assert.strictEqual(won.spirit, 19, 'the level cost one unit');
         await takeShot(ctx, page, 'win.png');
       },
};
