// One first visit of a page in a fresh headless Chromium, measured: the bytes each response took on the
// wire (the network events' encodedDataLength), the time from navigation to the page's 'first-frame' mark,
// the frames' times and the wasm heap. Prints one JSON line. Run by scripts/bench-web.
//
//   node measure.js --url URL --profile DIR [--frames N] [--script FILE] [--bot END [--bot-from FIRST]]
//
// --frames N   after the first frame (and the script's lines), the next N frames' times
// --script F   lines of the scripted mode to send first, one by one (needs window.mervalo.script)
// --bot N      plays levels up to N through the scripted mode (from --bot-from, 0 unless given), every
//              frame timed by the page, the heap sampled; with --bot-minutes M no level starts after M
//              minutes
// --block PAT  answers no request whose address matches PAT (e.g. '*.pack'): what the first frame needs
// --tap X,Y    a click at X,Y (CSS pixels) --tap-after ms after the first frame, then --settle ms more
// --shot FILE  a screenshot of what the frames showed, to check it was what was meant
'use strict';
const fs = require('fs');
const puppeteer = require('puppeteer-core');

const FRAME = 'wait 0.0167';  // one frame of the scripted clock (1/60 s)

function options(argv) {
  const o = { chromium: '/usr/bin/chromium', frames: 0, bot: 0, script: null, timeout: 120000, tap: null,
    'tap-after': 0, settle: 0 };
  for (let i = 2; i < argv.length; i += 2) o[argv[i].replace(/^--/, '')] = argv[i + 1];
  o.frames = Number(o.frames);
  o.bot = Number(o.bot);
  o.timeout = Number(o.timeout);
  return o;
}

// Installed before any script of the page: every frame drawn on the canvas is timed to the end of the GPU's
// work on it, for the game and the bare pages alike. One pixel read back waits for the drawing to be done
// (Chromium's gl.finish only flushes). In a page that plays, a frame is an animation frame's callback that
// drew. In the scripted mode no animation frame runs: each line steps the game and draws once before its
// answer, and a timed line is a frame from its call to the end of its drawing (the store's settling after
// it is not the frame's); lines not timed are no frames.
function timeFrames() {
  const raf = window.requestAnimationFrame.bind(window);
  const pixel = new Uint8Array(4);
  const t = { open: false, drawn: false, start: 0, lineMs: 0 };
  window.__frames = [];
  const end = (gl) => {
    if (t.open && t.drawn) {
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      if (window.__frames.length < 1e7) window.__frames.push(performance.now() - t.start);
    }
    t.open = t.drawn = false;
  };
  for (const type of [window.WebGL2RenderingContext, window.WebGLRenderingContext]) {
    if (!type) continue;
    const clear = type.prototype.clear;
    type.prototype.clear = function (mask) {
      if (t.open && this.getParameter(this.FRAMEBUFFER_BINDING) === null) t.drawn = true;
      return clear.call(this, mask);
    };
  }
  window.requestAnimationFrame = (callback) =>
    raf((time) => {
      Object.assign(t, { open: true, drawn: false, start: performance.now() });
      callback(time);
      const gl = window.Module && window.Module.ctx;
      if (gl) end(gl);
    });
  // The scripted page hands each line to the game through ccall: the frame ends as that call returns.
  let hooked = false;
  const hook = () => {
    if (hooked || !window.Module || !window.Module.ccall) return;
    hooked = true;
    const ccall = window.Module.ccall;
    window.Module.ccall = function (name, ...rest) {
      const answer = ccall.call(this, name, ...rest);
      if (name === 'mervalo_script_line') {
        const gl = window.Module.ctx;
        if (gl && t.open) end(gl);
        t.lineMs = performance.now() - t.start;
      }
      return answer;
    };
  };
  window.__script = async (line, timed) => {
    hook();
    Object.assign(t, { open: !!timed, drawn: false, start: performance.now(), lineMs: 0 });
    const answer = await window.mervalo.script(line);
    t.open = false;
    return { answer, ms: t.lineMs };
  };
}

async function main() {
  const o = options(process.argv);
  const browser = await puppeteer.launch({
    executablePath: o.chromium,
    headless: 'new',
    userDataDir: o.profile,
    defaultViewport: { width: 540, height: 960, deviceScaleFactor: 1 },
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding'],
  });
  const result = { url: o.url };
  // A browser that went away (killed from outside) ends the run at once instead of leaving it waiting.
  let closing = false;
  const wentAway = (how) => {
    if (closing) return;
    process.stderr.write('the browser went away during the run (' + how + ')\n');
    process.exit(1);
  };
  browser.on('disconnected', () => wentAway('disconnected'));
  // A browser killed outright does not always close its connection first.
  browser.process().once('exit', (code, signal) => wentAway('exit ' + (signal || code)));
  try {
    const page = await browser.newPage();
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    page.on('pageerror', (e) => lines.push('page error: ' + e.message));

    // Every response's bytes on the wire, from the page and from any worker it starts.
    const requests = new Map();
    let documentClock = null;  // the document request's (monotonic seconds, wall seconds)
    let lastEvent = Date.now();
    const watch = async (session) => {
      session.on('Network.requestWillBeSent', (e) => {
        lastEvent = Date.now();
        if (!requests.has(e.requestId)) requests.set(e.requestId, { url: e.request.url, bytes: 0, end: null });
        if (!documentClock && e.type === 'Document') documentClock = { mono: e.timestamp, wall: e.wallTime };
      });
      // A response the page's service worker answered was counted where the worker fetched it, if at all.
      session.on('Network.responseReceived', (e) => {
        const r = requests.get(e.requestId);
        if (r && e.response.fromServiceWorker) r.viaWorker = true;
      });
      session.on('Network.loadingFinished', (e) => {
        lastEvent = Date.now();
        const r = requests.get(e.requestId);
        if (r) Object.assign(r, { bytes: e.encodedDataLength, end: e.timestamp });
      });
      session.on('Network.loadingFailed', (e) => {
        lastEvent = Date.now();
        const r = requests.get(e.requestId);
        if (r) Object.assign(r, { end: e.timestamp, failed: e.errorText });
      });
      await session.send('Network.enable');
      if (o.block) await session.send('Network.setBlockedURLs', { urls: [o.block] });
    };
    await watch(await page.target().createCDPSession());
    browser.on('targetcreated', async (target) => {
      if (target.type() === 'service_worker' || target.type() === 'shared_worker') {
        try { await watch(await target.createCDPSession()); } catch (e) { /* gone already */ }
      }
    });

    await page.evaluateOnNewDocument(timeFrames);
    await page.goto(o.url, { waitUntil: 'load', timeout: o.timeout });
    // The scripted mode may draw nothing until it is told to: there the scripted mode's arrival will do.
    const scripted = !!(o.script || o.bot > 0);
    await page.waitForFunction((s) => performance.getEntriesByName('first-frame').length > 0 ||
      (s && !!(window.mervalo && window.mervalo.script)), { timeout: scripted ? 30000 : o.timeout, polling: 20 },
    scripted);
    const marks = await page.evaluate(() => ({
      firstFrame: (performance.getEntriesByName('first-frame')[0] || { startTime: Infinity }).startTime,
      origin: performance.timeOrigin,
      // When each file of the start had come, on the same clock: where the start-up goes.
      arrived: performance.getEntriesByType('resource').map((e) => [e.name.replace(/^.*\//, ''), e.responseEnd]),
    }));
    result.startupMs = Number.isFinite(marks.firstFrame) ? marks.firstFrame : null;
    result.arrivedMs = Object.fromEntries(marks.arrived.filter(([, t]) => t <= marks.firstFrame));

    // What the first visit downloads: everything until the network has been quiet for two seconds.
    const deadline = Date.now() + o.timeout;
    for (;;) {
      await new Promise((done) => setTimeout(done, 250));
      const pending = [...requests.values()].some((r) => r.end === null);
      if ((!pending && Date.now() - lastEvent > 2000) || Date.now() > deadline) break;
    }
    // The mark on the network's clock: the document request's wall time ties the two.
    const firstFrameMono = documentClock
      ? documentClock.mono + (marks.origin + marks.firstFrame) / 1000 - documentClock.wall : Infinity;
    const done = [...requests.values()].filter((r) => r.end !== null && !r.viaWorker);
    result.bytes = done.reduce((n, r) => n + r.bytes, 0);
    result.bytesFirstFrame = done.filter((r) => r.end <= firstFrameMono).reduce((n, r) => n + r.bytes, 0);
    result.requests = done.map((r) => ({ url: r.url.replace(/^https?:\/\/[^/]+/, ''), bytes: r.bytes,
      beforeFirstFrame: r.end <= firstFrameMono }));

    // A line and its answer; `timed` makes it a frame (a line that steps the game once at most).
    const timedScript = async (line, timed) => {
      const { answer, ms } = await page.evaluate((l, f) => window.__script(l, f), line, !!timed);
      const parsed = typeof answer === 'string' ? JSON.parse(answer) : answer;
      if (parsed && parsed.error) throw new Error('the scripted mode answered ' + line + ': ' + parsed.error);
      return { answer: parsed, ms };
    };
    const script = async (line) => (await timedScript(line, false)).answer;
    if (o.script || o.bot > 0) {
      const hasScript = await page.evaluate(() => !!(window.mervalo && window.mervalo.script));
      if (!hasScript) throw new Error('the game\'s page has no scripted mode yet (window.mervalo.script)');
    }
    if (o.script) {
      for (const line of fs.readFileSync(o.script, 'utf8').split('\n')) {
        if (line.trim() && !line.startsWith('#')) await script(line.trim());
      }
    }
    if (o.tap) {
      const [x, y] = o.tap.split(',').map(Number);
      await page.waitForFunction((t) => performance.now() > t, { timeout: o.timeout, polling: 100 },
        marks.firstFrame + Number(o['tap-after']));
      const before = await page.evaluate(() => window.__frames.length);
      await page.mouse.click(x, y);
      await new Promise((done) => setTimeout(done, Number(o.settle)));
      // The frames that took the click and started what it started (a level: its deal, its board).
      result.afterTapMs = await page.evaluate((a) => window.__frames.slice(a), before);
    }
    if (o.frames > 0) {
      const count = () => page.evaluate(() => window.__frames.length);
      const from = await count();
      await new Promise((done) => setTimeout(done, 1000));
      if (scripted && (await count()) === from) {
        // Frames on the scripted clock only: one at a time.
        for (let k = 0; (await count()) < from + o.frames; ++k) {
          if (k > 3 * o.frames) throw new Error('the scripted mode\'s frames draw nothing on the canvas');
          await timedScript(FRAME, true);
        }
      } else {
        await page.waitForFunction((n) => window.__frames.length >= n, { timeout: o.timeout, polling: 100 },
          from + o.frames);
      }
      result.frames = await page.evaluate((a, n) => window.__frames.slice(a, a + n), from, o.frames);
    }
    if (o.shot) await page.screenshot({ path: o.shot });
    if (o.bot > 0) {
      const until = o['bot-minutes'] ? Date.now() + Number(o['bot-minutes']) * 60000 : Infinity;
      Object.assign(result, await bot(page, script, Number(o['bot-from'] || 0), o.bot, until));
    }
    result.canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return c ? [c.width, c.height] : null;
    });
    result.heapBytes = await page.evaluate(() => (window.Module && window.Module.HEAP8 ? window.Module.HEAP8.length : 0));
    result.console = lines.slice(0, 50);
  } finally {
    closing = true;
    // A browser killed from outside never answers its close.
    await Promise.race([browser.close(), new Promise((done) => setTimeout(done, 5000))]);
  }
  process.stdout.write(JSON.stringify(result) + '\n');
}

// The tile a careful player takes (src/runtime/scripted_player.h): what completes the tray first, else the
// picture with the most free tiles.
function choose(state) {
  const inTray = new Map(), free = new Map();
  for (const p of state.tray || []) inTray.set(p, (inTray.get(p) || 0) + 1);
  for (const t of state.tiles || []) if (!t.locked) free.set(t.picture, (free.get(t.picture) || 0) + 1);
  let best = -1, bestScore = -1;
  for (const t of state.tiles || []) {
    if (t.locked) continue;
    const score = (inTray.get(t.picture) || 0) * 1000 + (free.get(t.picture) || 0);
    if (score > bestScore) { bestScore = score; best = t.id; }
  }
  return best;
}

// Each level of [first, end) started as the menus do and played to its win on the scripted clock, the page
// timing every frame itself (window.mervalo.timeFrames): each frame is stepped, drawn and timed to the end
// of its drawing, and a line's own work (a tap, a level's start) counts into the frame after it. A level's
// first frame is the one after its `play`: it builds the board and draws it first. The bot taps a tile
// every TAP_SECONDS, a quick player's pace. The heap's size is read after every level. Answers every frame
// (0.1 ms) and each level's first frame, for the caller to put the ranges of several browsers together.
const TAP_SECONDS = 0.1;
async function bot(page, script, first, end, until) {
  const out = { levelsPlayed: 0, levelsWon: 0, levelsRetried: 0, energyRefills: 0, heapPeakBytes: 0 };
  const count = () => page.evaluate(() => window.mervalo.frameCount());
  // A tap and the frames after it in one call: the bot's round trips are no part of the game's frames.
  const tapThenWait = (line, seconds) => page.evaluate(async (l, w) => {
    for (const each of [l, w]) {
      const answer = JSON.parse(await window.mervalo.script(each));
      // An advert over the game takes the tap, as it takes a player's: the bot waits it out.
      if (answer && answer.error && /is covered/.test(answer.error)) {
        await window.mervalo.script('wait 0.5');
        return '';
      }
      if (answer && answer.error) return each + ': ' + answer.error;
    }
    return '';
  }, line, 'wait ' + seconds).then((error) => {
    if (error) throw new Error('the scripted mode answered ' + error);
  });
  await script('wait 12');
  const hasTiming = await page.evaluate(() => typeof window.mervalo.timeFrames === 'function');
  if (!hasTiming) throw new Error('the game\'s page does not time its scripted frames (window.mervalo.timeFrames)');
  await page.evaluate(() => window.mervalo.timeFrames());
  const firstAt = [];
  for (let level = first; level < end && Date.now() < until; ++level) {
    let at = await count();
    await tapThenWait('play ' + level, 1);
    // Out of energy, the offer's rewarded video refills it, as a player takes it; the level then starts.
    for (let tries = 0; tries < 3 && (await script('state')).dialog === 'TipsNoSpirit'; ++tries) {
      await tapThenWait('tap Canvas/Tips/TipsNoSpirit/btn_get', 7);
      await page.evaluate(() => window.mervaloHost.closeRewarded());
      await script('wait 1');
      at = await count();
      await tapThenWait('play ' + level, 1);
      out.energyRefills++;
    }
    if ((await script('state')).dialog === 'TipsNoSpirit') {
      // The day's videos are spent: no level of this page starts any more.
      out.stopped = 'out of energy at level ' + level;
      break;
    }
    firstAt.push(at);
    for (let step = 0; step < 3000; ++step) {
      const s = await script('state');
      if (s.dialog === 'TipsResult') { out.levelsWon++; break; }
      if (s.dialog === 'TipsFail') {
        out.levelsRetried++;
        await tapThenWait('tap Canvas/Tips/TipsFail/btn_retry', 1);
        continue;
      }
      if (s.dialog) { await tapThenWait('tap-at 60 1860', 1); continue; }
      const id = choose(s);
      if (id < 0) { await script('wait 0.5'); continue; }
      await tapThenWait('tile ' + id, TAP_SECONDS);
    }
    out.levelsPlayed++;
    out.heapPeakBytes = Math.max(out.heapPeakBytes, await page.evaluate(() => window.Module.HEAP8.length));
    if (out.levelsPlayed % 10 === 0) {
      process.stderr.write('progress: levels ' + first + '-' + level + ', heap ' +
        (out.heapPeakBytes / 1048576).toFixed(1) + ' MiB\n');
    }
  }
  out.levels = [first, first + out.levelsPlayed];
  out.frameMs = await page.evaluate(() => window.mervalo.frameTimes(0).map((t) => Math.round(t * 10) / 10));
  out.firstFrameMs = firstAt.map((i) => out.frameMs[i]).filter((t) => t !== undefined);
  return out;
}

main().catch((e) => {
  process.stderr.write((e && e.message ? e.message : String(e)) + '\n' + (e && e.stack ? e.stack : '') + '\n');
  process.exit(1);
});
