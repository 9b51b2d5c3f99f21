// The page's stand-in for the phone's host activity, with the activity's method and callback names: it
// reports a country and an attribution status, plays rewarded videos and interstitials as overlays over the
// canvas, keeps the analytics events and opens web pages in a new tab. It behaves as the desktop's host
// (src/platform/desktop_host/desktop_host.cpp) does, and its timers run on game time: the game hands it
// every frame's dt through advance(dt), never a browser timer, so a scripted run gives the desktop's answers.
//
// The address sets it as the desktop's flags do: ?country=LANG_XX (else from navigator.languages),
// ?attribution=0|1|none (default 0), ?ads=PATTERN (s succeed, f fail, n never loads, cycling; manual: the
// host sends nothing).
//
// For tests: window.mervaloHost.rewarded() is "Idle", "Loading", "Playing" or "Closable";
// closeRewarded() is the player's tap on the close button (#mervalo-advert-close); interstitialShowing();
// advertShowing() whether an overlay covers the game;
// pages() the addresses opened; window.mervalo.events every analytics call as {t, method, args}.
(function () {
  'use strict';
  var LOADING_SECONDS = 1; // the loading window before a video plays
  var VIDEO_SECONDS = 5; // a rewarded video's countdown to its close button
  var INTERSTITIAL_SECONDS = 3; // an interstitial closes by itself after this
  var ATTRIBUTION_SECONDS = 2; // from the first getAF to the status
  var UNKNOWN_COUNTRY = 'LANG_US'; // what a host with no country to go on reports: the game picks America
  var TIME_EPSILON = 1e-6; // as the game's scheduler: frame times summed in a double

  // window.mervalo is shared with the page's other scripts: each adds to it, none replaces it. Looked up at
  // each event, so a script that made it afresh still gets them.
  function eventList() {
    var mervalo = (window.mervalo = window.mervalo || {});
    return (mervalo.events = mervalo.events || []);
  }
  eventList();

  function log(line) { console.log('Web host: ' + line); }

  // Delayed calls on game time, as the game's own scheduler runs them: a call made during an advance runs at
  // the earliest on the next one; equal due times run in the order they were made.
  function GameClock() {
    this.now = 0;
    this.tasks = [];
    this.lastId = 0;
  }
  GameClock.prototype.delay = function (action, seconds) {
    var task = {id: ++this.lastId, due: this.now + Math.fround(Math.max(0, seconds)), action: action, dead: false};
    this.tasks.push(task);
    return {
      cancel: function () { task.dead = true; },
      pending: function () { return !task.dead; },
    };
  };
  GameClock.prototype.advance = function (dt) {
    var lastBefore = this.lastId;
    this.now += Math.max(0, dt);
    for (;;) {
      var best = null;
      for (var i = 0; i < this.tasks.length; ++i) {
        var t = this.tasks[i];
        if (t.dead || t.id > lastBefore || t.due > this.now + TIME_EPSILON) continue;
        if (!best || t.due < best.due) best = t;
      }
      if (!best) break;
      best.dead = true;
      best.action();
    }
    this.tasks = this.tasks.filter(function (t) { return !t.dead; });
  };

  // "LANG_" and the region of the first language tag that has one ("ja-JP" gives LANG_JP); Brazil goes by
  // its language, as the game names it. As the desktop host reads its locale.
  function countryOfLanguages(languages) {
    for (var i = 0; i < languages.length; ++i) {
      var parts = String(languages[i]).split(/[-_]/);
      for (var j = 1; j < parts.length; ++j) {
        if (/^[A-Za-z]{2}$/.test(parts[j])) {
          var code = parts[j].toUpperCase();
          return 'LANG_' + (code === 'BR' ? 'PT' : code);
        }
        if (!/^[A-Za-z]{4}$/.test(parts[j])) break; // past the script subtag: no region in this tag
      }
    }
    return UNKNOWN_COUNTRY;
  }

  // Nothing for an empty text or a letter other than s, f and n.
  function parseAds(text) {
    if (text === 'manual') return {manual: true, cycle: []};
    if (!/^[sfn]+$/.test(text)) return null;
    return {manual: false, cycle: text.split('')};
  }

  function settingsOfAddress(search) {
    var params = new URLSearchParams(search);
    var languages = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''];
    var settings = {
      country: params.has('country') ? params.get('country') : countryOfLanguages(languages),
      attribution: '0',
      ads: parseAds('s'),
    };
    if (params.has('attribution')) {
      var a = params.get('attribution');
      if (a === '0' || a === '1' || a === 'none') settings.attribution = a;
      else log("the attribution '" + a + "' is not 0, 1 or none; it answers 0");
    }
    if (params.has('ads')) {
      var ads = parseAds(params.get('ads'));
      if (ads) settings.ads = ads;
      else log("the adverts pattern '" + params.get('ads') + "' is not s, f and n letters or manual; every advert succeeds");
    }
    return settings;
  }

  // An advert overlay over the whole page, as the desktop host's covers its canvas: a card naming the advert,
  // its countdown and a note, and for a rewarded video a close button (#mervalo-advert-close) once allowed.
  function AdvertOverlay(id, kind, closable, changed) {
    this.id = id;
    this.changed = changed; // the overlay opened or closed
    var root = (this.root = document.createElement('div'));
    root.id = id;
    root.setAttribute('role', 'dialog');
    root.style.cssText = 'position:fixed;inset:0;z-index:1000;display:none;align-items:center;' +
      'justify-content:center;background:rgba(0,0,0,0.82);font:16px sans-serif;color:#fff;touch-action:none';
    var card = document.createElement('div');
    card.style.cssText = 'min-width:60%;padding:24px;border-radius:12px;background:#2b2f3a;text-align:center';
    var title = document.createElement('div');
    title.textContent = kind;
    title.style.cssText = 'font-size:22px;font-weight:bold;margin-bottom:12px';
    this.countdownLine = document.createElement('div');
    this.countdownLine.id = id + '-countdown';
    this.countdownLine.style.cssText = 'font-size:28px;margin:12px 0';
    this.noteLine = document.createElement('div');
    this.noteLine.id = id + '-note';
    this.noteLine.style.cssText = 'opacity:0.7';
    card.append(title, this.countdownLine, this.noteLine);
    this.closeButton = null;
    if (closable) {
      this.closeButton = document.createElement('button');
      this.closeButton.id = id + '-close';
      this.closeButton.textContent = '\u2715 Close';
      this.closeButton.style.cssText = 'display:none;margin:16px auto 0;font:18px sans-serif;padding:10px 24px';
      card.append(this.closeButton);
    }
    root.append(card);
    // Taps on the advert never reach the game under it.
    ['pointerdown', 'pointerup', 'mousedown', 'mouseup', 'touchstart', 'touchend', 'click'].forEach(function (e) {
      root.addEventListener(e, function (event) { event.stopPropagation(); });
    });
    (document.body || document.documentElement).append(root);
  }
  AdvertOverlay.prototype.open = function (countdown, note) {
    this.countdownLine.textContent = countdown;
    this.noteLine.textContent = note;
    if (this.closeButton) this.closeButton.style.display = 'none';
    this.root.style.display = 'flex';
    this.changed();
  };
  AdvertOverlay.prototype.shown = function () { return this.root.style.display !== 'none'; };
  AdvertOverlay.prototype.setCountdown = function (text) { this.countdownLine.textContent = text; };
  AdvertOverlay.prototype.showClose = function (onClose) {
    if (!this.closeButton) return;
    this.closeButton.onclick = onClose;
    this.closeButton.style.display = 'block';
  };
  AdvertOverlay.prototype.close = function () {
    this.root.style.display = 'none';
    this.changed();
  };

  // The advert network, behind one small interface that a real web advert network takes the place of:
  //   loadRewarded(loaded)  begins loading a rewarded video; loaded() once it can play (never if it cannot)
  //   cancelRewarded()      the video still loading is given up
  //   playRewarded(ended)   plays it; ended(paid) once the player may close it (its close button shows)
  //   closeRewarded()       takes the finished video down: the player closed it
  //   showInterstitial()    shows an interstitial, which goes by itself
  //   hideInterstitial()    takes it down at once (a rewarded video takes the screen over)
  //   interstitialShowing() whether one shows
  //   onCloseTap            set by the host: the player tapped the video's close button
  //   onShowing(showing)    set by the host: an advert began or ceased to cover the game
  //   showing()             whether one covers it
  //   advance(dt)           game time passes; a real network has its own clock and ignores it
  // This stand-in plays each advert as an overlay on game time and ends rewarded videos as the address's
  // ?ads= pattern says, as the desktop host does.
  function StandInAdNetwork(cycle, clock) {
    this.cycle = cycle.length ? cycle : ['s'];
    this.clock = clock;
    this.requests = 0; // rewarded requests played so far; picks the pattern's letter
    this.outcome = 's';
    this.loading = null;
    this.video = null;
    this.videoEnds = 0;
    this.interstitial = null;
    this.interstitialEnds = 0;
    this.rewardedView = null;
    this.interstitialView = null;
    this.onCloseTap = null;
    this.onShowing = null;
  }
  StandInAdNetwork.prototype.showing = function () {
    return !!((this.rewardedView && this.rewardedView.shown()) || (this.interstitialView && this.interstitialView.shown()));
  };
  StandInAdNetwork.prototype.changed = function () {
    if (this.onShowing) this.onShowing(this.showing());
  };
  StandInAdNetwork.prototype.loadRewarded = function (loaded) {
    this.outcome = this.cycle[this.requests++ % this.cycle.length];
    if (this.outcome !== 'n') this.loading = this.clock.delay(loaded, LOADING_SECONDS);
  };
  StandInAdNetwork.prototype.cancelRewarded = function () { if (this.loading) this.loading.cancel(); };
  StandInAdNetwork.prototype.playRewarded = function (ended) {
    var self = this;
    this.videoEnds = this.clock.now + VIDEO_SECONDS;
    this.rewardedView =
      this.rewardedView || new AdvertOverlay('mervalo-advert', 'Rewarded video', true, this.changed.bind(this));
    this.rewardedView.open('Reward in ' + secondsLeft(this.videoEnds, this.clock.now),
      this.outcome === 's' ? 'Web stand-in: this video pays' : 'Web stand-in: this video fails');
    this.video = this.clock.delay(function () {
      self.rewardedView.setCountdown('You may close it');
      self.rewardedView.showClose(function () { if (self.onCloseTap) self.onCloseTap(); });
      ended(self.outcome === 's');
    }, VIDEO_SECONDS);
  };
  StandInAdNetwork.prototype.closeRewarded = function () { if (this.rewardedView) this.rewardedView.close(); };
  StandInAdNetwork.prototype.showInterstitial = function () {
    var self = this;
    this.interstitialEnds = this.clock.now + INTERSTITIAL_SECONDS;
    this.interstitialView = this.interstitialView ||
      new AdvertOverlay('mervalo-interstitial', 'Interstitial', false, this.changed.bind(this));
    this.interstitial = this.clock.delay(function () { self.interstitialView.close(); }, INTERSTITIAL_SECONDS);
    this.interstitialView.open('Closes in ' + secondsLeft(this.interstitialEnds, this.clock.now),
      'Web stand-in: it closes by itself');
  };
  StandInAdNetwork.prototype.hideInterstitial = function () {
    if (this.interstitial) this.interstitial.cancel();
    if (this.interstitialView) this.interstitialView.close();
  };
  StandInAdNetwork.prototype.interstitialShowing = function () {
    return !!(this.interstitial && this.interstitial.pending());
  };
  StandInAdNetwork.prototype.advance = function () {
    // The clock is the host's, advanced before this: only the countdowns are redrawn.
    if (this.video && this.video.pending()) {
      this.rewardedView.setCountdown('Reward in ' + secondsLeft(this.videoEnds, this.clock.now));
    }
    if (this.interstitialShowing()) {
      this.interstitialView.setCountdown('Closes in ' + secondsLeft(this.interstitialEnds, this.clock.now));
    }
  };

  // The host activity's methods and their Java parameter types: S String, I int, F float.
  var METHODS = {
    getCountry: '',
    getAF: '',
    LogEvent: 'SS',
    LogEventWithVersionCode: 'S',
    LogEventForTrackLuckBalance: 'IF',
    LogEventForTrackLevel: 'I',
    showInterstitialAd: 'I',
    showRewardedVideo: 'I',
    hideLoadingRewardVideoWindow: '',
    webPageShow: 'S',
  };
  var EVENT_METHODS = ['LogEvent', 'LogEventWithVersionCode', 'LogEventForTrackLuckBalance', 'LogEventForTrackLevel'];

  function javaParams(params) {
    return '(' + params.split('').map(function (p) { return p === 'S' ? 'String' : p === 'I' ? 'int' : 'float'; })
      .join(', ') + ')';
  }

  function argsFit(args, params) {
    if (args.length !== params.length) return false;
    for (var i = 0; i < args.length; ++i) {
      var isText = typeof args[i] === 'string';
      if (params[i] === 'S' ? !isText : isText) return false;
      if (params[i] === 'I' && !Number.isInteger(args[i])) return false;
    }
    return true;
  }

  function secondsLeft(ends, now) { return Math.max(0, Math.ceil(ends - now - 1e-6)); }

  function WebHost(settings, makeNetwork) {
    this.settings = settings;
    this.clock = new GameClock();
    this.network = makeNetwork(settings.ads.cycle, this.clock);
    var self = this;
    this.network.onCloseTap = function () { self.closeRewarded(); };
    this.network.onShowing = function (showing) { if (self.cover) self.cover(showing); };
    this.attached = false;
    this.deliver = null; // posts a callback to the game: (method, arg)
    this.cover = null; // tells the game whether an advert covers it: (showing)
    this.attributionAsked = false;
    this.rewardedState = 'Idle';
    this.paid = false;
    this.opened = [];
  }

  WebHost.prototype.post = function (method, arg) {
    if (this.deliver) this.deliver(method, arg || '');
    else log('no game listens: ' + method + ' dropped');
  };

  WebHost.prototype.attach = function (deliver, cover) {
    this.deliver = deliver;
    this.cover = cover || null;
    this.attached = true;
    if (this.cover) this.cover(this.network.showing());
  };
  WebHost.prototype.detach = function () {
    this.deliver = null;
    this.cover = null;
    this.attached = false;
  };

  // {value: String or null} or {error: why}, as the activity's method would answer.
  WebHost.prototype.call = function (method, args) {
    if (!this.attached) return {error: 'the web host is not attached'};
    if (!Object.prototype.hasOwnProperty.call(METHODS, method)) {
      return {error: 'the host activity has no method ' + method};
    }
    if (!argsFit(args, METHODS[method])) return {error: method + ' takes ' + javaParams(METHODS[method])};
    if (EVENT_METHODS.indexOf(method) >= 0) {
      var event = {t: Math.round(this.clock.now * 1000) / 1000, method: method, args: args};
      eventList().push(event);
      console.log('Web host event: ' + JSON.stringify(event));
      return {value: null};
    }
    switch (method) {
      case 'getCountry': return {value: this.settings.country};
      case 'getAF': return {value: this.getAF()};
      case 'showInterstitialAd': this.showInterstitial(); break;
      case 'showRewardedVideo': this.showRewardedVideo(); break;
      case 'hideLoadingRewardVideoWindow': this.hideLoadingWindow(); break;
      case 'webPageShow': this.webPageShow(args[0]); break;
    }
    return {value: null};
  };

  WebHost.prototype.advance = function (dt) {
    this.clock.advance(dt);
    this.network.advance(dt);
  };

  WebHost.prototype.getAF = function () {
    // The check is under way as soon as it is first asked about; the status follows a little later.
    if (!this.attributionAsked) {
      this.attributionAsked = true;
      if (this.settings.attribution !== 'none') {
        var self = this;
        this.clock.delay(function () { self.post('OnAppsFlyerReturnStatus', self.settings.attribution); },
          ATTRIBUTION_SECONDS);
      }
    }
    return ''; // never null while the check runs: null would end the game's polling
  };

  WebHost.prototype.showRewardedVideo = function () {
    if (this.settings.ads.manual) {
      log('rewarded video asked for; the adverts are manual, so nothing is sent');
      return;
    }
    if (this.rewardedState !== 'Idle') {
      log('a rewarded video is already on; this request is ignored');
      return;
    }
    this.rewardedState = 'Loading';
    this.post('ShowLoadingRewardVideoWindow');
    var self = this;
    this.network.loadRewarded(function () { self.startVideo(); });
  };

  WebHost.prototype.startVideo = function () {
    this.post('HideLoadingRewardVideoWindow');
    // The video takes the screen over: one advert at a time.
    if (this.network.interstitialShowing()) this.network.hideInterstitial();
    this.rewardedState = 'Playing';
    var self = this;
    this.network.playRewarded(function (paid) {
      self.paid = paid;
      self.rewardedState = 'Closable';
    });
  };

  // The player's tap on the rewarded video's close button; false before the countdown has ended.
  WebHost.prototype.closeRewarded = function () {
    if (this.rewardedState !== 'Closable') return false;
    this.rewardedState = 'Idle';
    this.network.closeRewarded();
    this.post(this.paid ? 'WatchRewardVideoComplete' : 'WatchRewardVideoFail');
    return true;
  };

  WebHost.prototype.hideLoadingWindow = function () {
    if (this.settings.ads.manual) return;
    if (this.rewardedState !== 'Loading') {
      log('asked to hide a loading window that is not showing');
      return;
    }
    // The video that was loading is given up with its window.
    this.network.cancelRewarded();
    this.rewardedState = 'Idle';
    this.post('HideLoadingRewardVideoWindow');
  };

  WebHost.prototype.showInterstitial = function () {
    if (this.network.interstitialShowing() || this.rewardedState === 'Playing' || this.rewardedState === 'Closable') {
      log('an advert is already showing; the interstitial is skipped');
      return;
    }
    this.network.showInterstitial();
  };

  // A new tab, for an address the game itself would hand on (the wasm side's web-address check).
  WebHost.prototype.webPageShow = function (url) {
    var isWebAddress = window.mervaloHost && window.mervaloHost.isWebAddress;
    if (!isWebAddress || !isWebAddress(url)) {
      log('not a web address, not opened: ' + url);
      return;
    }
    this.opened.push(url);
    log('opening ' + url);
    window.open(url, '_blank', 'noopener');
  };

  // A real advert network is put in here, in the stand-in's place.
  var host = new WebHost(settingsOfAddress(location.search), function (cycle, clock) {
    return new StandInAdNetwork(cycle, clock);
  });
  window.mervaloHost = {
    host: host,
    // What the wasm side's channel calls (src/web/browser/web_host_channel.cpp).
    attach: function (deliver, cover) { host.attach(deliver, cover); },
    detach: function () { host.detach(); },
    call: function (method, args) { return host.call(method, args); },
    advance: function (dt) { host.advance(dt); },
    isWebAddress: null, // set by the wasm side once it runs
    // What tests and a real advert network's glue use.
    rewarded: function () { return host.rewardedState; },
    closeRewarded: function () { return host.closeRewarded(); },
    interstitialShowing: function () { return host.network.interstitialShowing(); },
    advertShowing: function () { return host.network.showing(); },
    pages: function () { return host.opened.slice(); },
    country: function () { return host.settings.country; },
    time: function () { return host.clock.now; },
    countryOfLanguages: countryOfLanguages,
  };
})();
