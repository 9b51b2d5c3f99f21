// The desktop game in its scripted mode, for the answers the page must match.
'use strict';
const {execFileSync} = require('child_process');
const fs = require('fs');
const path = require('path');

// The answer lines of `script` run by the headless desktop game in `cwd` (where its shots go) with `flags`.
function runDesktopScript(binary, script, cwd, flags) {
  fs.mkdirSync(cwd, {recursive: true});
  const out = execFileSync(
      binary,
      ['--headless', '--script', path.resolve(script), '--data-dir', path.join(cwd, 'data'), ...flags], {
        cwd,
        env: {...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy', LANG: 'C'},
        stdio: ['ignore', 'pipe', 'ignore'],
        timeout: 120000,
        maxBuffer: 64 << 20,
      });
  return out.toString('utf8').split('\n').filter((l) => l !== '');
}

module.exports = {runDesktopScript};
