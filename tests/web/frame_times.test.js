// The page's own frame times (window.mervalo.timeFrames, what the web benchmark's bot reads): one time per
// frame of the scripted clock, none for a line that runs no frame (a tap, a state read), and the same
// answers as a page that does not time its frames.
'use strict';
const assert = require('assert');
const {line, openGame} = require('./lib/browser');
const {gameParams} = require('./lib/game_page');
const {bootThroughConsent, nextTile} = require('./lib/play');

// The first level started and two tiles taken; each line's answer and the frames each line added.
async function playSome(page) {
  const steps = [];
  const frames = () => page.evaluate(() => window.mervalo.frameCount());
  for (const text of ['play 0', 'wait 1', 'state', 'tile', 'wait 0.1', 'state', 'tile', 'wait 0.5', 'state']) {
    const before = await frames();
    const sent = text === 'tile' ? `tile ${nextTile(steps.filter((x) => x.answer.tiles).pop().answer).id}` : text;
    const answer = await line(page, sent);
    steps.push({text: sent, answer, frames: (await frames()) - before});
  }
  return steps;
}

module.exports = {
  name : 'frame-times',
       async run(ctx) {
         const browser = await ctx.launch(ctx.profile());
         const timed = await openGame(browser, ctx.base, gameParams(ctx));
         await bootThroughConsent(timed);
         await timed.evaluate(() => window.mervalo.timeFrames());
         const withTimes = await playSome(timed);
         const times = await timed.evaluate(() => window.mervalo.frameTimes(0));

         const other = await ctx.launch(ctx.profile('plain'));
         const plain = await openGame(other, ctx.base, gameParams(ctx));
         await bootThroughConsent(plain);
         const without = await plain.evaluate(() => window.mervalo.frameCount());
         const plainSteps = await playSome(plain);

         // A wait's frames, each one; a line that ran none is no frame of its own.
         assert.deepStrictEqual(withTimes.map((s) => s.frames), [0, 60, 0, 0, 6, 0, 0, 30, 0]);
         assert.strictEqual(times.length, 96);
         assert.ok(times.every((t) => t > 0 && t < 60000), 'frame times: ' + times.slice(0, 10));
         assert.strictEqual(without, 0, 'an untimed page keeps no times');
         assert.deepStrictEqual(plainSteps.map((s) => s.answer), withTimes.map((s) => s.answer));
         assert.deepStrictEqual(plainSteps.map((s) => s.text), withTimes.map((s) => s.text));
       },
};
