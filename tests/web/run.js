// The browser tests: `node tests/web/run.js --web build/web --desktop build/headless/mervalo
// --timeserver build/headless/timeserver --out build/web-test [NAME ...]`. Serves the built page and a
// time server on free 127.0.0.1 ports (scripts/serve-web), runs each *.test.js of this folder (or the named
// ones) with a time bound, prints each test's name and result, and exits non-zero when one failed. A test
// that needs a part the page does not have yet reports "skipped: <what is missing>".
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
    if (a.startsWith('--'))
      args[a.slice(2)] = argv[++i];
    else
      args.names.push(a);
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
    const timer =
        setTimeout(() => reject(new Error(`${command} printed no address in 10 s: ${seen}`)), 10000);
    const look = (chunk) => {
      seen += chunk.toString();
      const m = seen.match(pattern);
      if (m) {
        clearTimeout(timer);
        // What it prints from now on (a request log) is read and dropped.
        child.stdout.off('data', look);
        child.stderr.off('data', look);
        child.stdout.resume();
        child.stderr.resume();
        resolve({child, match: m});
      }
    };
    child.stdout.on('data', look);
    child.stderr.on('data', look);
    child.once('exit', (code) => reject(new Error(`${command} ended (${code}): ${seen}`)));
  });
}

// The page's server (scripts/serve-web, as scripts/run-web serves the game: precompressed files, the time
// server forwarded at /time/), which the offline test stops and starts again on the same port.
class PageServer {
  constructor(root, dir, timeServer) {
    this.script = path.join(root, 'scripts', 'serve-web');
    this.dir = dir;
    this.timeServer = timeServer;
  }
  async start(port = 0) {
    const {child, match} = await startService(
        'python3',
        [
          this.script, '--root', this.dir, '--bind', '127.0.0.1', '--port', String(port), '--time-server',
          this.timeServer
        ],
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

  const root = path.resolve(__dirname, '..', '..');
  const time = await startService(
      path.resolve(args.timeserver), ['--host', '127.0.0.1', '--port', '0'], /(http:\/\/127\.0\.0\.1:\d+)/);
  const server = new PageServer(root, path.resolve(args.web), time.match[1]);
  await server.start();
  // The page asks the time server on its own origin, as scripts/run-web's address has it.
  const timeServer = server.base + 'time';
  console.log(`page ${server.base}, time server ${time.match[1]} (at ${timeServer})`);

  const counts = {passed: 0, failed: 0, skipped: 0};
  try {
    for (const test of chosen) {
      const dir = path.join(out, test.name);
      fs.mkdirSync(dir, {recursive: true});
      const browsers = [];
      const ctx = {
        server,
        timeServer,
        dir,
        root,
        desktop: path.resolve(args.desktop),
        timeserverTool: path.resolve(args.timeserver),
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
