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

// The careful player's next tile: pairs in the tray first, then the top layers.
function nextTile(s) {
  const free = s.tiles.filter((t) => !t.locked);
  const inTray = (t) => s.tray.filter((p) => p === t.picture).length;
  free.sort((a, b) => inTray(b) - inTray(a) || a.layer - b.layer || a.id - b.id);
  return free[0];
}

// Starts `level` and plays until one tile is left on the board and the tray holds its pair, so the next
// tap wins; the state then. Ends early with a dialog open (the level lost).
async function playToLastTile(page, level) {
  await line(page, `play ${level}`);
  await line(page, 'wait 1');
  for (let moves = 0; moves < 400; ++moves) {
    const s = await line(page, 'state');
    if (s.dialog !== '' || s.scene !== 'Game') return s;
    if (s.tiles.length === 1) return s;
    const tile = nextTile(s);
    if (!tile) {
      await line(page, 'wait 1');
      continue;
    }
    await line(page, `tile ${tile.id}`);
    await line(page, 'wait 0.5');
  }
  throw new Error(`level ${level} did not end in 400 moves`);
}

// Plays `level` to its win dialog; the state at the end (dialog "TipsResult" when won).
async function winLevel(page, level) {
  const s = await playToLastTile(page, level);
  if (s.tiles.length !== 1 || s.dialog !== '') return s;
  await line(page, `tile ${s.tiles[0].id}`);
  await line(page, 'wait 0.5');
  return line(page, 'state');
}

module.exports = {
  bootThroughConsent,
  bootAgain,
  nextTile,
  playToLastTile,
  winLevel
};
