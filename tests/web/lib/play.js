// The scripted moves the tests share: through the loading screen and its consent question, and a level
// played to its win by a careful player (pairs in the tray first, then the top layers).
'use strict';
const {line} = require('./browser');

// A first start: the player unticks the consent box, so the question is asked, and says yes.
async function bootThroughConsent(page) {
  await line(page, 'wait 1');
  await line(page, 'tap Canvas/Loading/privatySelectBut');
  await line(page, 'wait 11');
  const asked = await line(page, 'state');
  if (asked.scene !== 'Loading' || !asked.consentQuestion) {
    throw new Error('no consent question at the end of loading: ' + JSON.stringify(asked).slice(0, 200));
  }
  await line(page, 'tap Canvas/Loading/policyView/Panel/yesBut');
  await line(page, 'wait 0.1');
  return line(page, 'state');
}

// A later start: consent is stored, the loading screen lets the player in by itself.
async function bootAgain(page) {
  await line(page, 'wait 12');
  return line(page, 'state');
}

// Plays `level` to its win dialog; the state at the end (dialog "TipsResult" when won).
async function winLevel(page, level) {
  await line(page, `play ${level}`);
  await line(page, 'wait 1');
  for (let moves = 0; moves < 400; ++moves) {
    const s = await line(page, 'state');
    if (s.dialog !== '' || s.scene !== 'Game') return s;
    const free = s.tiles.filter((t) => !t.locked);
    if (free.length === 0) {
      await line(page, 'wait 1');
      continue;
    }
    const inTray = (t) => s.tray.filter((p) => p === t.picture).length;
    free.sort((a, b) => inTray(b) - inTray(a) || a.layer - b.layer || a.id - b.id);
    await line(page, `tile ${free[0].id}`);
    await line(page, 'wait 0.5');
  }
  throw new Error(`level ${level} did not end in 400 moves`);
}

module.exports = {bootThroughConsent, bootAgain, winLevel};
