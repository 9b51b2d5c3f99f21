// One tab of the game plays at a time. Each tab keeps the record in memory and writes from there, so two
// tabs on one origin would write over each other's progress. The tab that plays holds the Web Lock
// "mervalo-play"; a tab opened beside it does not open the store, and shows the page's overlay
// (#mervalo-tab, its texts in the page) with a button to play here instead. Playing here asks the other tab
// to let go (BroadcastChannel "mervalo-tabs"): it stops writing, lets its last transactions settle, closes
// the database and then the lock, and shows the same overlay; only then does this tab open the store and
// read the record, so it starts from everything the other tab had kept.
//
// Without Web Locks (a page served over plain http to another machine is no secure context) the tabs ask
// each other over the channel instead. Without either the tab plays, as a single tab does.
//
// store.js calls claim(play, stop): play() once this tab may open the store; stop(done) when it must let
// go, done() once nothing more of it will reach the database. handedOver() is read by the wasm side
// (src/web/browser/tab_claim.cpp), which then runs no more frames and answers no more script lines.
(function () {
  'use strict';
  var LOCK = 'mervalo-play';
  var CHANNEL = 'mervalo-tabs';
  var TAKE_OVER_KEY = 'mervalo-take-over'; // in sessionStorage: this tab asked to play again and reloaded
  var ANSWER_MS = 300; // without Web Locks: how long a tab that plays has to say so
  var RELEASE_MS = 5000; // without Web Locks: how long it has to let go; no answer, nobody plays

  var locks = navigator.locks && typeof navigator.locks.request === 'function' ? navigator.locks : null;
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(CHANNEL) : null;
  // idle, asking (may this tab play?), elsewhere (another plays), taking (waits for it to let go), playing,
  // handedOver (played, and let another tab take over)
  var state = 'idle';
  var play = null;
  var stop = null;
  var release = null; // lets go of the lock once the store has stopped
  var waiting = null; // the lock request queued behind the tab that plays
  var noAnswer = null;

  function log(line) { console.log('Tabs: ' + line); }

  function post(type) { if (channel) channel.postMessage({type: type}); }

  // The overlay's texts in the first of the browser's languages the page has them in, else English.
  function texts() {
    var block = document.getElementById('mervalo-tab-texts');
    var table = {};
    try {
      table = JSON.parse(block ? block.textContent : '{}');
    } catch (e) {
      log('the overlay texts cannot be read: ' + e.message);
    }
    var languages = (navigator.languages && navigator.languages.length) ? navigator.languages : [navigator.language || ''];
    for (var i = 0; i < languages.length; ++i) {
      var code = String(languages[i]).toLowerCase().split(/[-_]/)[0];
      if (table[code]) return {lang: code, text: table[code]};
    }
    return {lang: 'en', text: table.en || {}};
  }

  // what: "elsewhere", "handedOver" (both with the button) or "opening".
  function showOverlay(what) {
    var root = document.getElementById('mervalo-tab');
    if (!root) return log('the page has no overlay (#mervalo-tab); ' + what);
    var t = texts();
    var message = document.getElementById('mervalo-tab-text');
    var button = document.getElementById('mervalo-tab-play');
    root.lang = t.lang;
    root.dir = t.text.dir || 'ltr';
    root.dataset.state = what;
    message.textContent = t.text[what] || what;
    button.textContent = t.text.playHere || 'Play here';
    button.hidden = what === 'opening';
    button.onclick = playHere;
    root.hidden = false;
  }

  function hideOverlay() {
    var root = document.getElementById('mervalo-tab');
    if (root) root.hidden = true;
  }

  function start(letGo) {
    clearTimeout(noAnswer);
    release = letGo;
    state = 'playing';
    hideOverlay();
    play();
  }

  // The lock is kept for as long as the returned promise is pending.
  function hold() { return new Promise(function (resolve) { start(resolve); }); }

  function playHere() {
    if (state === 'elsewhere') return takeOver();
    if (state === 'handedOver') {
      // This tab's record in memory is stale: the page starts again and takes over at once.
      try {
        sessionStorage.setItem(TAKE_OVER_KEY, '1');
      } catch (e) {
        log('cannot remember to take over: ' + e.message);
      }
      location.reload();
    }
  }

  function takeOverAsked() {
    try {
      var asked = sessionStorage.getItem(TAKE_OVER_KEY) === '1';
      sessionStorage.removeItem(TAKE_OVER_KEY);
      return asked;
    } catch (e) {
      return false;
    }
  }

  function takeOver() {
    state = 'taking';
    showOverlay('opening');
    post('take-over');
    if (!locks) {
      noAnswer = setTimeout(function () { if (state === 'taking') start(null); }, RELEASE_MS);
      return;
    }
    waiting = new AbortController();
    locks.request(LOCK, {signal: waiting.signal}, function () {
      waiting = null;
      return hold();
    }).catch(function (e) {
      if (e && e.name === 'AbortError') return; // a third tab took over meanwhile
      log('the lock cannot be had: ' + e);
    });
  }

  // Another tab takes over: nothing more is written from here, and the lock goes once the store is shut.
  function handOver() {
    state = 'handedOver';
    showOverlay('handedOver');
    log('another tab plays now; this one has stopped');
    stop(function () {
      var letGo = release;
      release = null;
      if (letGo) letGo();
      else post('released');
    });
  }

  function onMessage(event) {
    var type = event.data && event.data.type;
    if (type === 'who' && state === 'playing') {
      post('here');
    } else if (type === 'here' && state === 'asking') {
      clearTimeout(noAnswer);
      state = 'elsewhere';
      showOverlay('elsewhere');
    } else if (type === 'take-over') {
      if (state === 'playing') {
        handOver();
      } else if (state === 'taking') {
        // A third tab asked after this one: it plays, this one waits no longer.
        if (waiting) waiting.abort();
        waiting = null;
        clearTimeout(noAnswer);
        state = 'elsewhere';
        showOverlay('elsewhere');
      }
    } else if (type === 'released' && state === 'taking' && !locks) {
      start(null);
    }
  }
  if (channel) channel.onmessage = onMessage;

  function claim(onPlay, onStop) {
    play = onPlay;
    stop = onStop;
    if (takeOverAsked()) return takeOver();
    if (locks) {
      state = 'asking';
      locks.request(LOCK, {ifAvailable: true}, function (lock) {
        if (lock) return hold();
        state = 'elsewhere';
        showOverlay('elsewhere');
        return null;
      }).catch(function (e) {
        log('the lock cannot be asked for (' + e + '); this tab plays');
        start(null);
      });
    } else if (channel) {
      state = 'asking';
      post('who');
      noAnswer = setTimeout(function () { if (state === 'asking') start(null); }, ANSWER_MS);
    } else {
      start(null);
    }
  }

  window.mervaloTabs = {
    claim: claim,
    handedOver: function () { return state === 'handedOver'; },
    state: function () { return state; },
  };
})();
