// Two tabs of the game in one browser: only one plays. The second shows the page's overlay and opens no
// store; the first goes on and what it is told has been kept stays kept; "Play here" in the second stops
// the first (its overlay, no more writes) and starts from the first's progress; and back again. Once
// with the Web Locks the tabs use where the page is a secure context, once with the channel alone.
'use strict';
const assert = require('assert');
const {gotoGame, line, pieces, waitForGame} = require('./lib/browser');
const {gameParams, storedRecord} = require('./lib/game_page');
const {bootAgain, bootThroughConsent, winLevel} = require('./lib/play');
const {skip} = require('./lib/skip');

// A level won and its gold taken with the win dialog's next button; the state after.
async function winAndGoOn(page, level) {
  const won = await winLevel(page, level);
  assert.strictEqual(won.dialog, 'TipsResult', `level ${level} won`);
  await line(page, 'wait 3.5');  // the win's interstitial goes
  await line(page, 'tap Canvas/Tips/TipsResult/btn_next');
  await line(page, 'wait 1');
  return line(page, 'state');
}

// The overlay's state ("elsewhere", "handedOver", "opening") once it shows; "" while hidden.
function overlay(page) {
  return page.evaluate(() => {
    const root = document.getElementById('mervalo-tab');
    return root && !root.hidden ? root.dataset.state : '';
  });
}

async function waitForOverlay(page, state) {
  await page.waitForFunction((s) => {
    const root = document.getElementById('mervalo-tab');
    return root && !root.hidden && root.dataset.state === s;
  }, {timeout: 30000}, state);
}

const progress = (s) => ({maxLevel: s.maxLevel, stars: s.stars, gold: s.gold, spirit: s.spirit});

// A tab of `browser`, without Web Locks unless `locks`, as a page served over plain http to a phone is.
async function newTab(browser, locks) {
  const page = await browser.newPage();
  if (!locks) {
    await page.evaluateOnNewDocument(
        () => Object.defineProperty(Navigator.prototype, 'locks', {get: () => undefined}));
  }
  return page;
}

module.exports = {
  name : 'two-tabs',
  seconds : 240,
          async run(ctx) {
            for (const locks of [true, false]) {
              const browser = await ctx.launch(ctx.profile(locks ? 'locks' : 'channel'));
              await playAcrossTabs(ctx, browser, locks);
              await browser.close();
            }
          },
};

async function playAcrossTabs(ctx, browser, locks) {
  const params = gameParams(ctx);
  const one = await newTab(browser, locks);
  await gotoGame(one, ctx.base, params);
  if (!(await pieces(one)).store) skip('no browser storage in the page (window.mervaloStore.settled)');
  assert.strictEqual(await one.evaluate(() => !!navigator.locks), locks);
  await bootThroughConsent(one);
  await winAndGoOn(one, 0);

  // The second tab: the overlay, and no game to script.
  const two = await newTab(browser, locks);
  const query = new URLSearchParams(params).toString();
  await two.goto(ctx.base + '?' + query, {waitUntil: 'load'});
  await waitForOverlay(two, 'elsewhere');
  assert.strictEqual(
      await two.evaluate(() => !!(window.mervalo && window.mervalo.script)), false,
      'the second tab runs no game');
  assert.strictEqual(await two.evaluate(() => window.mervaloTabs.state()), 'elsewhere');

  // The first tab goes on, and what it is told is kept is on disk.
  const kept = await winAndGoOn(one, 1);
  assert.strictEqual(kept.maxLevel, 2);
  assert.ok(kept.gold > 0, 'gold taken: ' + kept.gold);
  assert.strictEqual(await overlay(one), '', 'the first tab plays on, no overlay');

  // Play here: the first stops, the second reads what the first kept.
  await two.bringToFront();
  await two.click('#mervalo-tab-play');
  const keptRecord = await storedRecord(one);
  await waitForGame(two);
  await waitForOverlay(one, 'handedOver');
  await two.evaluate(() => window.mervaloStore.settled());
  assert.strictEqual(await storedRecord(two), keptRecord, 'the takeover itself wrote nothing');
  const taken = await bootAgain(two);
  assert.strictEqual(taken.scene, 'Main');
  assert.deepStrictEqual(progress(taken), progress(kept), 'the second tab starts from the first');

  // The first tab writes nothing more: its lines are refused and the record stays.
  const before = await storedRecord(two);
  for (const text of ['wait 1', 'play 2', 'state']) {
    const answer = await line(one, text, true);
    assert.ok(answer.error && /another tab/.test(answer.error), `${text}: ${JSON.stringify(answer)}`);
  }
  assert.strictEqual(await one.evaluate(() => window.mervaloStore.pending()), 0);
  // Nor does a write that reaches its store some other way.
  const refused = await one.evaluate(() => {
    const store = window.mervaloStore;
    store.begin(1e9, false);
    store.put('MaxLevel', 'i', 0);
    store.commit();
    return store.settled().then(() => store.takeSettled().pop());
  });
  assert.deepStrictEqual(refused.slice(0, 2), [1e9, false], 'refused: ' + JSON.stringify(refused));
  assert.strictEqual(await storedRecord(two), before, 'the first tab wrote nothing');

  // The second plays on; the first takes the game back and starts from there.
  const later = await winAndGoOn(two, 2);
  assert.strictEqual(later.maxLevel, 3);
  await one.bringToFront();
  await one.click('#mervalo-tab-play');
  await waitForGame(one);
  await waitForOverlay(two, 'handedOver');
  const back = await bootAgain(one);
  assert.deepStrictEqual(progress(back), progress(later), 'the first tab starts from the second');
  ctx.note(`${locks ? 'Web Locks' : 'channel'}: kept across the tabs: ${JSON.stringify(progress(back))}`);
}
