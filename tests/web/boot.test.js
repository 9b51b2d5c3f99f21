// A first visit: the loading screen asks for consent, the player agrees and reaches the main menu.
'use strict';
const assert = require('assert');
const {openGame} = require('./lib/browser');
const {gameParams} = require('./lib/game_page');
const {bootThroughConsent} = require('./lib/play');
const {takeShot} = require('./lib/shots');

module.exports = {
  name : 'boot',
       async run(ctx) {
         const browser = await ctx.launch(ctx.profile());
         const page = await openGame(browser, ctx.base, gameParams(ctx));
         const menu = await bootThroughConsent(page);
         assert.strictEqual(menu.scene, 'Main');
         assert.strictEqual(menu.dialog, '');
         assert.strictEqual(menu.spirit, 20, 'a first start grants 20 units');
         await takeShot(ctx, page, 'menu.png');
       },
};
