// Every scenario of tests/scenarios/ run unchanged in the page and by the desktop game with the same seed,
// day and host settings: the same answers, line for line (floats compared as lib/answers.js says), and the
// page's shots show what the desktop's show (WebGL against the software renderer: close, not equal).
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const {lineText, openGame, readFile} = require('./lib/browser');
const {compareAnswers} = require('./lib/answers');
const {runDesktopScript} = require('./lib/desktop');
const {kDate} = require('./lib/game_page');
const {checkShot} = require('./lib/shots');

const kSeed = 1;

module.exports = {
  name : 'scenario-parity',
  seconds : 300,
          async run(ctx) {
            const folder = path.join(ctx.root, 'tests', 'scenarios');
            const scenarios = fs.readdirSync(folder).filter((f) => f.endsWith('.txt')).sort();
            assert.ok(scenarios.length > 0);
            const totals = {same: 0, rounded: 0, different: 0};
            for (const name of scenarios) {
              const file = path.join(folder, name);
              const desktopDir = path.join(ctx.dir, 'desktop-' + name);
              const desktop = runDesktopScript(ctx.desktop, file, desktopDir, [
                '--seed', String(kSeed), '--date', kDate, '--country', 'LANG_US', '--attribution', '0',
                '--ads', 's'
              ]);

              // No time server on either side: its replies are not part of a scenario.
              const browser = await ctx.launch(ctx.profile('profile-' + name));
              const page = await openGame(
                  browser, ctx.base,
                  {script: 1, seed: kSeed, date: kDate, country: 'LANG_US', attribution: '0', ads: 's'});
              const answers = [];
              const shots = [];
              for (const text of fs.readFileSync(file, 'utf8').split('\n')) {
                const answer = await lineText(page, text);
                if (answer === null) continue;
                answers.push(answer);
                const shot = text.trim().match(/^shot\s+(\S+)$/);
                if (shot) shots.push(shot[1]);
              }
              assert.strictEqual(answers.length, desktop.length, `${name}: as many answers as the desktop's`);
              for (let i = 0; i < answers.length; ++i) {
                const verdict = compareAnswers(desktop[i], answers[i]);
                totals[verdict]++;
                assert.notStrictEqual(
                    verdict, 'different',
                    `${name}, answer ${i + 1}:\n  desktop ${desktop[i].slice(0, 400)}\n  browser ${
                        answers[i].slice(0, 400)}`);
              }
              for (const shot of shots) {
                const out = path.join(ctx.dir, 'browser-' + path.basename(shot));
                fs.writeFileSync(out, await readFile(page, shot));
                const desktopShot = path.join(desktopDir, shot);
                checkShot(ctx.root, desktopShot);
                ctx.note(checkShot(ctx.root, out, desktopShot));
              }
              await browser.close();
              ctx.note(`${name}: ${answers.length} answers, ${shots.length} shots`);
            }
            ctx.note(
                `answers equal as text: ${totals.same}, equal once floats are rounded: ${totals.rounded}`);
          },
};
