// Debian's Chromium driven by puppeteer-core: one browser per profile folder, the game's page opened with
// an address of parameters, and the scripted mode's lines sent through window.mervalo.script.
'use strict';
const puppeteer = require('puppeteer-core');

const chromiumArgs = ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];

// `profile`: the user-data-dir, kept between launches when a test restarts the browser on it.
async function launch(profile) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,  // puppeteer's "new" headless mode
    userDataDir: profile,
    args: chromiumArgs,
    protocolTimeout: 120000,
  });
}

// The browser's process is killed outright, as a crash or a phone's task killer would: no unload, no flush.
function killBrowser(browser) {
  const child = browser.process();
  return new Promise((resolve) => {
    if (!child || child.exitCode !== null || child.signalCode !== null) return resolve();
    child.once('exit', () => resolve());
    child.kill('SIGKILL');
  });
}

// The page's log, kept for a failure's report.
function keepConsole(page, lines) {
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
}

// Opens the game at `base` with `params` (an object) and waits until it can take lines, or says why not.
async function openGame(browser, base, params, log = []) {
  const page = await browser.newPage();
  keepConsole(page, log);
  await gotoGame(page, base, params);
  return page;
}

async function gotoGame(page, base, params) {
  const query = new URLSearchParams(params).toString();
  await page.goto(base + (query ? '?' + query : ''), {waitUntil: 'load'});
  await waitForGame(page);
}

async function waitForGame(page) {
  await page.waitForFunction(
      () => window.mervalo && (window.mervalo.script || window.mervalo.error), {timeout: 60000});
  const error = await page.evaluate(() => window.mervalo.error);
  if (error) throw new Error('the game did not start: ' + error);
}

// One line; its answer parsed (null for a blank line or a comment). An error answer throws unless
// `allowError`.
async function line(page, text, allowError = false) {
  const answer = await lineText(page, text);
  const value = answer === null ? null : JSON.parse(answer);
  if (value && value.error && !allowError) throw new Error(`${text}: ${value.error}`);
  return value;
}

// The answer's text exactly as the page gave it.
function lineText(page, text) { return page.evaluate((l) => window.mervalo.script(l), text); }

// A file of the page's memory file system (a shot), as a Buffer.
async function readFile(page, path) {
  const base64 = await page.evaluate((p) => {
    const bytes = window.mervalo.readFile(p);
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }, path);
  return Buffer.from(base64, 'base64');
}

// What the page has of webcore's and webpage's pieces; a test that needs one it lacks is skipped.
function pieces(page) {
  return page.evaluate(() => ({
                         store: !!(window.mervaloStore && typeof window.mervaloStore.settled === 'function'),
                         host: !!(window.mervalo && Array.isArray(window.mervalo.events)),
                         serviceWorker: !!navigator.serviceWorker,
                       }));
}

module.exports = {
  launch,
  killBrowser,
  openGame,
  gotoGame,
  waitForGame,
  line,
  lineText,
  readFile,
  pieces
};
