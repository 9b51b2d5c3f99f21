// A shot taken in the page, copied out and checked for content by scripts/check-shot.
'use strict';
const {execFileSync} = require('child_process');
const fs = require('fs');
const path = require('path');
const {line, readFile} = require('./browser');

function checkShot(root, file, size = '1080x1920') {
  execFileSync('python3', [path.join(root, 'scripts', 'check-shot'), '--size', size, '--min-colours', '1000', file],
               {stdio: ['ignore', 'pipe', 'pipe']});
}

// `shot NAME` in the page, the PNG written into `dir` and checked; its path.
async function takeShot(ctx, page, name) {
  await line(page, `shot /${name}`);
  const file = path.join(ctx.dir, name);
  fs.writeFileSync(file, await readFile(page, `/${name}`));
  checkShot(ctx.root, file);
  return file;
}

module.exports = {checkShot, takeShot};
