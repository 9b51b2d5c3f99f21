// The address every test opens the game with: the scripted mode on a fixed seed and day, the desktop's
// defaults for the host, and the runner's time server.
'use strict';

const kDate = '2026-12-24';

function gameParams(ctx, extra = {}) {
  return {
    script: 1,
    seed: 1,
    date: kDate,
    country: 'LANG_US',
    attribution: '0',
    ads: 's',
    'time-server': ctx.timeServer,
    ...extra
  };
}

module.exports = {
  gameParams,
  kDate
};
