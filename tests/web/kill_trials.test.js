// The browser killed with SIGKILL around a win, then started again on the same profile. Two trials in three
// kill right after the win has been answered: the win must be there (nothing lost). The third kills while
// the winning move's line is still running, a few milliseconds after it was sent: the win may be there or
// not, but the level and its stars come together or not at all (nothing torn). Each trial is a first visit
// of its own profile, with a seed of its own.
'use strict';
const assert = require('assert');
const {killBrowser, line, openGame, pieces} = require('./lib/browser');
const {gameParams} = require('./lib/game_page');
const {bootAgain, bootThroughConsent, playToLastTile} = require('./lib/play');
const {skip} = require('./lib/skip');

// Killed around a win, 20 of them after its answer; a deal the careful player loses is dealt again with the
// next seed.
const kTrials = 30;

module.exports = {
  name : 'kill-around-win',
  seconds : 900,
          async run(ctx) {
            const counts =
                {killed: 0, answered: 0, inFlightWon: 0, inFlightNone: 0, lost: 0, torn: 0, notWon: 0};
            const problems = [];
            for (let trial = 0; counts.killed < kTrials && trial < kTrials + 10; ++trial) {
              const profile = ctx.profile(`profile-${trial}`);
              const params = gameParams(ctx, {seed: 1000 + trial});
              const first = await ctx.launch(profile);
              const page = await openGame(first, ctx.base, params);
              if (!(await pieces(page)).store)
                skip('no browser storage in the page (window.mervaloStore.settled)');
              await bootThroughConsent(page);
              const before = await playToLastTile(page, 0);
              if (before.tiles.length !== 1 || before.dialog !== '') {
                counts.notWon++;
                await killBrowser(first);
                continue;
              }
              await line(page, `tile ${before.tiles[0].id}`);
              const answered = counts.killed % 3 !== 2;
              if (answered) {
                await line(page, 'wait 0.5');
                const won = await line(page, 'state');
                if (won.dialog !== 'TipsResult') {
                  counts.notWon++;
                  await killBrowser(first);
                  continue;
                }
              } else {
                // The line that stores the win, not waited for: the kill lands before it runs, while it runs
                // or while its writes settle. The delay only spreads the kill's moment over the trials.
                page.evaluate(() => window.mervalo.script('wait 0.5')).catch(() => {});
                await new Promise((resolve) => setTimeout(resolve, (trial * 23) % 120));
              }
              await killBrowser(first);

              const second = await ctx.launch(profile);
              const again = await openGame(second, ctx.base, params);
              const back = await bootAgain(again);
              await killBrowser(second);
              counts.killed++;
              const starred = Array.isArray(back.stars) && back.stars[0] > 0;
              const whole = back.maxLevel === 1 && starred;
              const none = back.maxLevel === 0 && !starred;
              const state =
                  `maxLevel ${back.maxLevel}, stars ${JSON.stringify(back.stars)}, spirit ${back.spirit}`;
              if (!whole && !none) {
                counts.torn++;
                problems.push(`trial ${trial}: torn: ${state}`);
              } else if (back.spirit !== before.spirit || (answered && !whole)) {
                counts.lost++;
                problems.push(
                    `trial ${trial}: lost: ${state} (answered: spirit ${before.spirit}` +
                    `${answered ? ', the win' : ''})`);
              } else if (answered) {
                counts.answered++;
              } else if (whole) {
                counts.inFlightWon++;
              } else {
                counts.inFlightNone++;
              }
            }
            ctx.note(
                `kill trials: ${counts.killed} killed, ${counts.lost} lost, ${counts.torn} torn; ` +
                `${counts.answered} after the win's answer, kept; ${
                    counts.inFlightWon + counts.inFlightNone} ` +
                `while the win was being stored: ${counts.inFlightWon} won whole, ${
                    counts.inFlightNone} not yet ` +
                `(${counts.notWon} deals not won, dealt again)`);
            assert.deepStrictEqual(problems, []);
            assert.ok(
                counts.answered >= 20, `only ${counts.answered} trials were killed after a win's answer`);
          },
};
