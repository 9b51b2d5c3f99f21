// A shot taken in the page, copied out and checked for content by scripts/check-shot.
'use strict';
const {execFileSync} = require('child_process');
const fs = require('fs');
const path = require('path');
const {line, readFile} = require('./browser');

// Content, the size, and with `like` closeness to the same frame drawn by the desktop's software renderer.
function checkShot(root, file, like = null, size = '1080x1920') {
  const here = (p) => path.relative(process.cwd(), p);  // shorter lines in the report
  const args =
      [path.join(root, 'scripts', 'check-shot'), '--size', size, '--min-colours', '1000', here(file)];
  if (like) args.push('--like', here(like));
  try {
    return execFileSync('python3', args, {stdio: ['ignore', 'pipe', 'pipe']}).toString().trim();
  } catch (e) {
    throw new Error(`check-shot: ${e.stdout}${e.stderr}`);
  }
}

// `shot NAME` in the page, the PNG written into `dir` and checked (against `like` when given); its path.
async function takeShot(ctx, page, name, like = null) {
  await line(page, `shot /${name}`);
  const file = path.join(ctx.dir, name);
  fs.writeFileSync(file, await readFile(page, `/${name}`));
  ctx.note(checkShot(ctx.root, file, like));
  return file;
}

module.exports = {
  checkShot,
  takeShot
};
