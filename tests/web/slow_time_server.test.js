// A time server that does not answer within the page's 10 s time-out: the scripted mode's clock stops for
// the request no longer than that, the request fails as one the network refused, and the game goes on.
'use strict';
const assert = require('assert');
const {spawn} = require('child_process');
const {line, openGame} = require('./lib/browser');
const {gameParams} = require('./lib/game_page');

const kDelayMs = 30000;

// The time server tool answering every request only after `kDelayMs`, on a free port; its address.
function startSlowServer(ctx, children) {
  return new Promise((resolve, reject) => {
    const child = spawn(
        ctx.timeserverTool, ['--host', '127.0.0.1', '--port', '0', '--delay', String(kDelayMs)],
        {stdio: ['ignore', 'pipe', 'pipe']});
    children.push(child);
    let seen = '';
    const look = (chunk) => {
      seen += chunk.toString();
      const m = seen.match(/(http:\/\/127\.0\.0\.1:\d+)/);
      if (m) resolve(m[1]);
    };
    child.stdout.on('data', look);
    child.stderr.on('data', look);
    child.once('exit', (code) => reject(new Error(`the time server ended (${code}): ${seen}`)));
    setTimeout(() => reject(new Error('the time server printed no address: ' + seen)), 10000);
  });
}

module.exports = {
  name : 'slow-time-server',
  seconds : 90,
          async run(ctx) {
            const children = [];
            try {
              const slow = await startSlowServer(ctx, children);
              const browser = await ctx.launch(ctx.profile());
              const page = await openGame(browser, ctx.base, gameParams(ctx, {'time-server': slow}));
              const started = Date.now();
              const waited = await line(page, 'wait 12');
              const seconds = (Date.now() - started) / 1000;
              assert.strictEqual(waited.t, 12);
              assert.ok(seconds < 20, `the line came back after ${seconds} s, not after the server's 30`);
              const {log} = await line(page, 'log');
              assert.ok(
                  log.some((l) => /timed out after 10000 ms/.test(l)),
                  'the request failed on its time-out: ' + JSON.stringify(log));
              const s = await line(page, 'state');
              assert.notStrictEqual(s.scene, '', 'the game goes on');
              ctx.note(`the line took ${seconds.toFixed(1)} s`);
            } finally {
              for (const child of children) child.kill('SIGTERM');
            }
          },
};
