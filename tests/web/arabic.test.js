// ?country=LANG_SA: the page's host reports Saudi Arabia, and the main menu is drawn in Arabic, laid out as
// on the desktop with the same country.
'use strict';
const assert = require('assert');
const {line, lineText, openGame, pieces} = require('./lib/browser');
const {compareAnswers} = require('./lib/answers');
const {runDesktopScript} = require('./lib/desktop');
const {gameParams, kDate} = require('./lib/game_page');
const {skip} = require('./lib/skip');
const {takeShot} = require('./lib/shots');
const fs = require('fs');
const path = require('path');

// Arabic letters, or their presentation forms as the shaper writes them.
const kArabic = /[\u0600-\u06ff\ufb50-\ufdff\ufe70-\ufeff]/;

module.exports = {
  name : 'arabic-menu',
       async run(ctx) {
         const browser = await ctx.launch(ctx.profile());
         const params = gameParams(ctx, {country: 'LANG_SA'});
         delete params['time-server'];
         const page = await openGame(browser, ctx.base, params);
         const has = await pieces(page);
         await line(page, 'wait 12');
         const s = await line(page, 'state');
         if (s.country !== 'SaudiArabia' && !has.host) {
           skip('no JavaScript host in the page (window.mervalo.events) to report ?country=');
         }
         assert.strictEqual(s.country, 'SaudiArabia');
         assert.strictEqual(s.scene, 'Main');
         const tree = await lineText(page, 'tree Canvas/UIMain');
         const texts = JSON.parse(tree).nodes.filter((n) => n.text).map((n) => n.text);
         assert.ok(texts.some((t) => kArabic.test(t)), 'Arabic labels on the menu: ' + JSON.stringify(texts));
         const script = path.join(ctx.dir, 'arabic.txt');
         fs.writeFileSync(script, 'wait 12\ntree Canvas/UIMain\nshot menu_arabic.png\n');
         const desktopDir = path.join(ctx.dir, 'desktop');
         const desktop = runDesktopScript(
             ctx.desktop, script, desktopDir,
             ['--seed', '1', '--date', kDate, '--country', 'LANG_SA', '--attribution', '0', '--ads', 's']);
         assert.notStrictEqual(
             compareAnswers(desktop[1], tree), 'different', 'the menu laid out as on the desktop');
         await takeShot(ctx, page, 'menu_arabic.png', path.join(desktopDir, 'menu_arabic.png'));
       },
};
