// The page's JavaScript host (src/web/page/host.js) on a small stand-in for the page, driven on game time as
// the game drives it: the same callbacks at the same frames as the desktop host's tests
// (tests/platform/desktop_host/desktop_host_test.cpp) expect. Run by ctest with node.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const vm = require('vm');

const source = fs.readFileSync(path.join(__dirname, '../../src/web/page/host.js'), 'utf8');
const FRAME = Math.fround(1 / 60);
// Values made inside the page's context, as plain values of this one (their prototypes differ).
const plain = value => JSON.parse(JSON.stringify(value));

// Just enough of a page for the overlays: elements with ids, styles, text and click handlers.
function makeDocument() {
  const byId = new Map();
  function element() {
    const e = {
      style: {}, textContent: '', children: [], onclick: null,
      setAttribute() {},
      addEventListener() {},
      append(...kids) {
        for (const k of kids) {
          this.children.push(k);
          (function index(n) { if (n.id) byId.set(n.id, n); n.children.forEach(index); })(k);
        }
      },
    };
    let id = '';
    Object.defineProperty(e, 'id', {get: () => id, set: v => { id = v; }});
    return e;
  }
  const body = element();
  return {body, documentElement: body, createElement: element, getElementById: id => byId.get(id) || null};
}

// A fresh page with `search` as its address's query; the host attached as the game attaches it.
function loadHost(search = '', languages = ['en-US']) {
  const lines = [];
  const opened = [];
  const page = {
    console: {log: line => lines.push(line)},
    location: {search},
    navigator: {languages, language: languages[0]},
    URLSearchParams,
    document: makeDocument(),
    open: url => { opened.push(url); },
  };
  page.window = page;
  vm.runInNewContext(source, page);
  const host = page.mervaloHost;
  host.isWebAddress = url => /^https?:\/\/[a-z0-9.-]+(:\d+)?(\/[^\s]*)?$/i.test(url);
  const posted = [];
  host.attach((method, arg) => posted.push(arg ? method + '(' + arg + ')' : method));
  return {
    host, page, lines, opened,
    // Frames of game time; what the host posted meanwhile.
    run(seconds) {
      for (let i = 0; i < Math.round(seconds * 60); ++i) host.advance(FRAME);
      return posted.splice(0);
    },
    take: () => posted.splice(0),
    call: (method, args = []) => plain(host.call(method, args)),
    shown: id => page.document.getElementById(id) && page.document.getElementById(id).style.display !== 'none',
  };
}

// One rewarded video played to its close; the outcome it posts.
function watchOne(h) {
  assert.deepStrictEqual(h.call('showRewardedVideo', [0]), {value: null});
  assert.deepStrictEqual(h.take(), ['ShowLoadingRewardVideoWindow'], 'the loading window at once');
  assert.deepStrictEqual(h.run(0.9), []);
  assert.deepStrictEqual(h.run(0.2), ['HideLoadingRewardVideoWindow'], 'the video loads after about a second');
  assert.strictEqual(h.host.rewarded(), 'Playing');
  assert.ok(h.shown('mervalo-advert'), 'the video covers the page');
  assert.strictEqual(h.host.closeRewarded(), false, 'no close before the countdown ends');
  assert.deepStrictEqual(h.run(4.8), []);
  assert.strictEqual(h.host.closeRewarded(), false);
  assert.deepStrictEqual(h.run(0.2), []);
  assert.strictEqual(h.host.rewarded(), 'Closable');
  const close = h.page.document.getElementById('mervalo-advert-close');
  assert.strictEqual(close.style.display, 'block', 'its close button shows');
  close.onclick(); // the player's tap
  assert.strictEqual(h.host.rewarded(), 'Idle');
  assert.ok(!h.shown('mervalo-advert'));
  return h.take();
}

const tests = {
  rewardedVideosEndAsThePatternSaysOneLetterPerRequestCycling() {
    const cases = [
      ['s', ['WatchRewardVideoComplete', 'WatchRewardVideoComplete']],
      ['sf', ['WatchRewardVideoComplete', 'WatchRewardVideoFail', 'WatchRewardVideoComplete']],
      ['ffs', ['WatchRewardVideoFail', 'WatchRewardVideoFail', 'WatchRewardVideoComplete', 'WatchRewardVideoFail']],
      ['x', ['WatchRewardVideoComplete']], // a pattern that does not parse: every advert succeeds
    ];
    for (const [pattern, outcomes] of cases) {
      const h = loadHost('?ads=' + pattern);
      for (const outcome of outcomes) assert.deepStrictEqual(watchOne(h), [outcome], pattern);
      assert.deepStrictEqual(h.run(30), [], pattern + ': nothing more');
    }
  },

  aVideoThatNeverLoadsKeepsItsWindowUntilTheGameAsksToHideIt() {
    const h = loadHost('?ads=ns');
    h.call('showRewardedVideo', [0]);
    assert.deepStrictEqual(h.run(60), ['ShowLoadingRewardVideoWindow']);
    h.call('hideLoadingRewardVideoWindow');
    assert.deepStrictEqual(h.take(), ['HideLoadingRewardVideoWindow'], 'the host answers the game\'s hide');
    assert.deepStrictEqual(watchOne(h), ['WatchRewardVideoComplete'], 'the next request takes the next letter');
    h.call('hideLoadingRewardVideoWindow');
    assert.deepStrictEqual(h.run(1), [], 'no hide with no loading window up');
  },

  aRequestWhileAVideoIsOnIsIgnoredAndTakesNoLetter() {
    const h = loadHost('?ads=sf');
    h.call('showRewardedVideo', [0]);
    assert.deepStrictEqual(h.run(2), ['ShowLoadingRewardVideoWindow', 'HideLoadingRewardVideoWindow']);
    h.call('showRewardedVideo', [0]);
    assert.deepStrictEqual(h.run(5), []);
    assert.strictEqual(h.host.closeRewarded(), true);
    assert.deepStrictEqual(h.take(), ['WatchRewardVideoComplete']);
    assert.deepStrictEqual(watchOne(h), ['WatchRewardVideoFail'], 'the ignored request used no letter');
  },

  manualAdvertsSendNothingOfTheirOwn() {
    const h = loadHost('?ads=manual');
    h.call('showRewardedVideo', [0]);
    h.call('hideLoadingRewardVideoWindow');
    assert.deepStrictEqual(h.run(60), []);
    assert.strictEqual(h.host.rewarded(), 'Idle');
  },

  attributionStatusComesTwoSecondsAfterTheFirstPollOrNever() {
    for (const [query, expected] of [['', ['OnAppsFlyerReturnStatus(0)']], ['?attribution=1', ['OnAppsFlyerReturnStatus(1)']],
      ['?attribution=none', []], ['?attribution=2', ['OnAppsFlyerReturnStatus(0)']]]) {
      const h = loadHost(query);
      assert.deepStrictEqual(h.run(10), [], 'nothing before the game asks');
      assert.deepStrictEqual(h.call('getAF'), {value: ''}, 'not null: null would stop the polling');
      assert.deepStrictEqual(h.run(1.9), [], query);
      assert.deepStrictEqual(h.call('getAF'), {value: ''}, 'a second poll starts nothing new');
      assert.deepStrictEqual(h.run(0.2), expected, query);
      assert.deepStrictEqual(h.run(60), [], query + ': one status at most');
    }
  },

  anInterstitialClosesAfterThreeSecondsAndAVideoTakesItsPlace() {
    const h = loadHost();
    h.call('showInterstitialAd', [2]);
    assert.ok(h.host.interstitialShowing());
    assert.ok(h.shown('mervalo-interstitial'));
    h.run(2.9);
    assert.ok(h.host.interstitialShowing());
    h.run(0.2);
    assert.ok(!h.host.interstitialShowing());
    assert.ok(!h.shown('mervalo-interstitial'));

    h.call('showInterstitialAd', [2]);
    h.call('showRewardedVideo', [0]);
    h.run(1.1);
    assert.ok(!h.host.interstitialShowing(), 'one advert at a time');
    h.call('showInterstitialAd', [2]);
    assert.ok(!h.host.interstitialShowing(), 'none over a video');
  },

  countryComesFromTheAddressElseTheBrowsersLanguages() {
    const cases = [
      ['?country=LANG_FR', ['ja-JP'], 'LANG_FR'],
      ['', ['ja-JP', 'en'], 'LANG_JP'],
      ['', ['pt-BR'], 'LANG_PT'], // the game names Brazil by its language
      ['', ['en', 'de-de'], 'LANG_DE'],
      ['', ['zh-Hant-TW'], 'LANG_TW'],
      ['', ['es-419'], 'LANG_US'], // a region of numbers is none of the game's
      ['', ['en'], 'LANG_US'],
    ];
    for (const [query, languages, code] of cases) {
      assert.deepStrictEqual(loadHost(query, languages).call('getCountry'), {value: code}, query + languages);
    }
  },

  eventsGoToTheConsoleAndToTheListTestsRead() {
    const h = loadHost();
    h.run(1.5);
    h.call('LogEvent', ['mervalo_level_play7', '']);
    h.call('LogEventForTrackLuckBalance', [50, 0.1]);
    assert.deepStrictEqual(plain(h.page.mervalo.events), [
      {t: 1.5, method: 'LogEvent', args: ['mervalo_level_play7', '']},
      {t: 1.5, method: 'LogEventForTrackLuckBalance', args: [50, 0.1]},
    ]);
    assert.strictEqual(h.lines.filter(l => l.startsWith('Web host event: ')).length, 2);
  },

  callsAreCheckedAsTheActivityWouldCheckThem() {
    const h = loadHost();
    assert.deepStrictEqual(h.call('getCountries'), {error: 'the host activity has no method getCountries'});
    assert.deepStrictEqual(h.call('LogEvent', ['x']), {error: 'LogEvent takes (String, String)'});
    assert.deepStrictEqual(h.call('showRewardedVideo', [0.5]), {error: 'showRewardedVideo takes (int)'});
    assert.deepStrictEqual(h.call('webPageShow', [3]), {error: 'webPageShow takes (String)'});
    h.host.detach();
    assert.deepStrictEqual(h.call('getCountry'), {error: 'the web host is not attached'});
  },

  webPagesOpenInANewTabOnlyForWebAddresses() {
    const h = loadHost();
    for (const url of ['javascript:alert(1)', 'https://mervalo.example/privacy', 'file:///etc/passwd']) {
      h.call('webPageShow', [url]);
    }
    assert.deepStrictEqual(h.opened, ['https://mervalo.example/privacy']);
    assert.deepStrictEqual(plain(h.host.pages()), ['https://mervalo.example/privacy']);
  },
};

let failed = 0;
for (const [name, test] of Object.entries(tests)) {
  try {
    test();
    console.log('ok   ' + name);
  } catch (e) {
    failed++;
    console.log('FAIL ' + name + '\n' + e.stack);
  }
}
process.exit(failed ? 1 : 0);
