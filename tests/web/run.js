// The browser tests: `node tests/web/run.js --web build/web --desktop build/headless/mervalo
// --timeserver build/headless/timeserver --out build/web-test [NAME ...]`. Serves the built page and a
// time server on free 127.0.0.1 ports, runs each *.test.js of this folder (or the named ones) with a time
// bound, prints each test's name and result, and exits non-zero when one failed. A test that needs a part
// the page does not have yet reports "skipped: <what is missing>".
'use strict';
const {spawn} = require('child_process');
const fs = require('fs');
const path = require('path');

const {launch, killBrowser} = require('./lib/browser');
const {Skip} = require('./lib/skip');

function parseArgs(argv) {
  const args = {names: []};
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    if (a.startsWith('--')) args[a.slice(2)] = argv[++i];
    else args.names.push(a);
  }
  for (const need of ['web', 'desktop', 'timeserver', 'out']) {
    if (!args[need]) throw new Error(`--${need} is needed`);
  }
  return args;
}

// Starts `command` and resolves with the child and the first match of `pattern` in what it prints.
function startService(command, args, pattern) {
  return new Promise((resolve, reject) => {
    const child = spawn(command, args, {stdio: ['ignore', 'pipe', 'pipe']});
    let seen = '';
    const timer = setTimeout(() => reject(new Error(`${command} printed no address in 10 s: ${seen}`)), 10000);
    const look = (chunk) => {
      seen += chunk.toString();
      const m = seen.match(pattern);
      if (m) {
        clearTimeout(timer);
        resolve({child, match: m});
      }
    };
    child.stdout.on('data', look);
    child.stderr.on('data', look);
    child.once('exit', (code) => reject(new Error(`${command} ended (${code}): ${seen}`)));
  });
}

// The page's server, which the offline test stops and starts again on the same port.
class PageServer {
  constructor(dir) { this.dir = dir; }
  async start(port = 0) {
    const {child, match} = await startService(process.execPath, [path.join(__dirname, 'static_server.js'),
                                                                 this.dir, String(port)],
                                              /serving (http:\/\/127\.0\.0\.1:(\d+)\/)/);
    this.child = child;
    this.base = match[1];
    this.port = Number(match[2]);
  }
  stop() {
    const child = this.child;
    this.child = null;
    if (!child || child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
    return new Promise((resolve) => {
      child.removeAllListeners('exit');
      child.once('exit', () => resolve());
      child.kill('SIGTERM');
    });
  }
}

function withTimeout(promise, seconds, name) {
  let timer;
  const bound = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${name} took more than ${seconds} s`)), seconds * 1000);
  });
  return Promise.race([promise, bound]).finally(() => clearTimeout(timer));
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const out = path.resolve(args.out);
  fs.rmSync(out, {recursive: true, force: true});
  fs.mkdirSync(out, {recursive: true});

  const files = fs.readdirSync(__dirname).filter((f) => f.endsWith('.test.js')).sort();
  const tests = files.map((f) => ({file: f, ...require(path.join(__dirname, f))}));
  const chosen = args.names.length ? tests.filter((t) => args.names.includes(t.name)) : tests;
  if (chosen.length === 0) throw new Error('no test named ' + args.names.join(' '));

  const server = new PageServer(path.resolve(args.web));
  await server.start();
  const time = await startService(path.resolve(args.timeserver), ['--host', '127.0.0.1', '--port', '0'],
                                  /(http:\/\/127\.0\.0\.1:\d+)/);
  const timeServer = time.match[1];
  console.log(`page ${server.base}, time server ${timeServer}`);

  const counts = {passed: 0, failed: 0, skipped: 0};
  try {
    for (const test of chosen) {
      const dir = path.join(out, test.name);
      fs.mkdirSync(dir, {recursive: true});
      const browsers = [];
      const ctx = {
        server, timeServer, dir, root: path.resolve(__dirname, '..', '..'),
        desktop: path.resolve(args.desktop),
        get base() { return server.base; },
        profile: (name = 'profile') => path.join(dir, name),
        note: (text) => console.log(`    ${text}`),
        // A browser the runner kills after the test, whatever became of it.
        launch: async (profile) => {
          const browser = await launch(profile);
          browsers.push(browser);
          return browser;
        },
      };
      const started = Date.now();
      const seconds = () => ((Date.now() - started) / 1000).toFixed(1);
      try {
        await withTimeout(test.run(ctx), test.seconds || 120, test.name);
        counts.passed++;
        console.log(`ok      ${test.name} (${seconds()} s)`);
      } catch (e) {
        if (e instanceof Skip) {
          counts.skipped++;
          console.log(`skipped ${test.name}: ${e.message}`);
        } else {
          counts.failed++;
          console.log(`FAILED  ${test.name} (${seconds()} s): ${e.stack || e}`);
        }
      } finally {
        for (const browser of browsers) await killBrowser(browser);
        if (!server.child) await server.start(server.port);  // a test that stopped it leaves it running again
      }
    }
  } finally {
    await server.stop();
    time.child.kill('SIGTERM');
  }
  console.log(`web: ${counts.passed} passed, ${counts.failed} failed, ${counts.skipped} skipped`);
  process.exitCode = counts.failed ? 1 : 0;
}

main().catch((e) => {
  console.error(e.stack || e);
  process.exit(1);
});
