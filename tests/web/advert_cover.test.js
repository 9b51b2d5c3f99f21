// Nothing reaches the game under the page's advert overlays, as on the desktop, where the host's overlay lies
// over the scene (the win's interstitial, the x3 button's video): a scripted tap on a node under it is
// refused as covered (the desktop's answer to the same lines, but for the covering node's name), a scripted
// tap at a point lands on the advert, and a real click on the canvas under it does nothing in a page that
// plays. Once it has gone, the same taps reach the game again.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const {gotoGame, line, openGame, pieces} = require('./lib/browser');
const {runDesktopScript} = require('./lib/desktop');
const {gameParams, kDate, storedRecord} = require('./lib/game_page');
const {bootThroughConsent, winLevel} = require('./lib/play');
const {skip} = require('./lib/skip');

const kCover = 'Canvas/WebAdvert';

async function centre(page, path) {
  const {nodes} = await line(page, `tree ${path}`);
  const [x, y, w, h] = nodes[0].rect;
  return {x: x + w / 2, y: y + h / 2};
}

// A point of the 1080x1920 canvas clicked with the mouse, where the page draws it.
async function clickCanvas(page, at) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return {x: r.x, y: r.y, w: r.width, h: r.height};
  });
  await page.mouse.click(box.x + at.x * box.w / 1080, box.y + at.y * box.h / 1920);
}

// Whether one of the host's overlays shows over the page.
function advertShown(page) {
  return page.evaluate(() => ['mervalo-advert', 'mervalo-interstitial'].some((id) => {
    const e = document.getElementById(id);
    return !!e && e.getClientRects().length > 0;
  }));
}

// The desktop game's answers to `lines`, up to its first error, where it stops.
function desktopAnswers(ctx, lines) {
  const file = path.join(ctx.dir, 'desktop.txt');
  fs.writeFileSync(file, lines.join('\n') + '\n');
  const flags = [
    '--seed', '1', '--date', kDate, '--country', 'LANG_US', '--attribution', '0', '--ads', 's',
    '--time-server', ctx.timeServer
  ];
  try {
    return runDesktopScript(ctx.desktop, file, path.join(ctx.dir, 'desktop'), flags);
  } catch (e) {
    if (e.status !== 1 || !e.stdout) throw e;
    return e.stdout.toString('utf8').split('\n').filter((l) => l !== '');
  }
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Resolves once `check` holds, polled every 100 ms; false after `ms`.
async function eventually(check, ms) {
  for (const end = Date.now() + ms; Date.now() < end; await sleep(100))
    if (await check()) return true;
  return check();
}

module.exports = {
  name : 'advert-cover',
  seconds : 180,
          async run(ctx) {
            const browser = await ctx.launch(ctx.profile());
            const params = gameParams(ctx, {ads: 's'});
            const page = await openGame(browser, ctx.base, params);
            if (!(await pieces(page)).host) skip('no JavaScript host in the page (window.mervalo.events)');
            // Every line the page is sent, for the desktop to run after it.
            await page.evaluate(() => {
              const run = window.mervalo.script;
              window.mervalo.sent = [];
              window.mervalo.script = (l) => {
                window.mervalo.sent.push(l);
                return run(l);
              };
            });
            await bootThroughConsent(page);
            const play = await centre(page, 'Canvas/UIMain/UI/btn_play');
            const won = await winLevel(page, 0);
            assert.strictEqual(won.dialog, 'TipsResult');
            const next = await centre(page, 'Canvas/Tips/TipsResult/btn_next');

            // The win's interstitial, for its 3 s.
            assert.ok(await advertShown(page), 'the interstitial shows');
            const hitEarly = await line(page, `tap-at ${next.x} ${next.y}`);
            const early = await line(page, 'tap Canvas/Tips/TipsResult/btn_next', true);
            assert.strictEqual(
                early.error, `node is covered: Canvas/Tips/TipsResult/btn_next (by ${kCover})`);
            const desktop = desktopAnswers(ctx, await page.evaluate(() => window.mervalo.sent.slice()));
            assert.deepStrictEqual(
                desktop.slice(-2).map(
                    (a) => JSON.parse(a.replace(/Canvas\/Desktop(Advert|Interstitial)/g, kCover))),
                [hitEarly, early], 'as the desktop answers: ' + desktop.slice(-2).join(' '));
            await line(page, 'wait 3');

            // The x3 button's video: a second of loading, then the overlay.
            await line(page, 'tap Canvas/Tips/TipsResult/btn_get');
            await line(page, 'wait 1.5');
            assert.ok(await advertShown(page), 'the video shows');
            const tap = await line(page, 'tap Canvas/Tips/TipsResult/btn_next', true);
            assert.strictEqual(tap.error, `node is covered: Canvas/Tips/TipsResult/btn_next (by ${kCover})`);
            const at = await line(page, `tap-at ${next.x} ${next.y}`);
            assert.strictEqual(at.hit, kCover, 'a tap at a point lands on the advert');
            await line(page, 'wait 0.5');
            const under = await line(page, 'state');
            assert.strictEqual(under.dialog, 'TipsResult', 'the win dialog under the advert took no tap');
            assert.strictEqual(under.level, won.level);

            // Closed by the player: the game takes taps again.
            await line(page, 'wait 5');
            await page.click('#mervalo-advert-close');
            assert.strictEqual(await advertShown(page), false);
            const after = await line(page, `tap-at ${next.x} ${next.y}`);
            assert.notStrictEqual(after.hit, kCover, 'the cover went with the advert');

            // A page that plays, on the same record: a real click on the menu's play button under an
            // advert starts no level (nothing is written); the same click once it has gone does.
            const query = new URLSearchParams({...params, script: undefined}).toString();
            await page.goto(ctx.base + '?' + query.replace(/(^|&)script=undefined/, ''), {waitUntil: 'load'});
            // Through the loading screen on real time, to the menu.
            await sleep(14000);
            const before = await storedRecord(page);
            await page.evaluate(() => window.mervaloHost.host.showInterstitial());
            assert.ok(await advertShown(page), 'the interstitial shows');
            await clickCanvas(page, play);
            assert.ok(
                await eventually(async () => !(await advertShown(page)), 6000),
                'the interstitial closed by itself');
            await sleep(1000);
            assert.strictEqual(
                await storedRecord(page), before, 'the click under the advert reached nothing');
            await clickCanvas(page, play);
            assert.ok(
                await eventually(async () => (await storedRecord(page)) !== before, 5000),
                'the same click with no advert starts a level');
            await gotoGame(page, ctx.base, params);
          },
};
