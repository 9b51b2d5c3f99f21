// The browser killed with SIGKILL right after a win has been answered, then started again on the same
// profile: the win is there (nothing lost), and the level and its stars came together (nothing torn), in
// every trial. Each trial is a first visit of its own profile, with a seed of its own.
'use strict';
const assert = require('assert');
const {killBrowser, openGame, pieces} = require('./lib/browser');
const {gameParams} = require('./lib/game_page');
const {bootAgain, bootThroughConsent, winLevel} = require('./lib/play');
const {skip} = require('./lib/skip');

const kTrials = 20;  // wins killed; a deal the careful player loses is dealt again with the next seed

module.exports = {
  name: 'kill-after-win',
  seconds: 900,
  async run(ctx) {
    const counts = {trials: 0, kept: 0, lost: 0, torn: 0, notWon: 0};
    const problems = [];
    for (let trial = 0; counts.trials < kTrials && trial < kTrials + 10; ++trial) {
      const profile = ctx.profile(`profile-${trial}`);
      const params = gameParams(ctx, {seed: 1000 + trial});
      const first = await ctx.launch(profile);
      const page = await openGame(first, ctx.base, params);
      if (!(await pieces(page)).store) skip('no browser storage in the page (window.mervaloStore.settled)');
      await bootThroughConsent(page);
      const won = await winLevel(page, 0);
      if (won.dialog !== 'TipsResult') {
        counts.notWon++;  // the careful player lost this deal: no win to keep
        await killBrowser(first);
        continue;
      }
      await killBrowser(first);  // the answer came after the store's writes settled
      counts.trials++;

      const second = await ctx.launch(profile);
      const again = await openGame(second, ctx.base, params);
      const back = await bootAgain(again);
      await killBrowser(second);
      const starred = Array.isArray(back.stars) && back.stars[0] > 0;
      if (back.maxLevel === won.maxLevel && starred && back.spirit === won.spirit) {
        counts.kept++;
      } else if (back.maxLevel === 0 && !starred) {
        counts.lost++;
        problems.push(`trial ${trial}: the win was lost (${JSON.stringify({maxLevel: back.maxLevel})})`);
      } else {
        counts.torn++;
        problems.push(`trial ${trial}: torn: maxLevel ${back.maxLevel}, stars ${JSON.stringify(back.stars)}, ` +
                      `spirit ${back.spirit} (won: ${won.maxLevel}, ${JSON.stringify(won.stars)}, ${won.spirit})`);
      }
    }
    ctx.note(`kill trials: ${counts.trials} killed after a win, ${counts.kept} kept whole, ${counts.lost} lost, ` +
             `${counts.torn} torn (${counts.notWon} deals not won, not counted)`);
    assert.deepStrictEqual(problems, []);
    assert.ok(counts.trials >= 20, `only ${counts.trials} trials reached a win`);
  },
};
