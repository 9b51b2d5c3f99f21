// The game's preference store in IndexedDB: one object store "prefs", one record per key as {kind, value}.
// The wasm side (src/web/browser/indexed_db_prefs.cpp) opens it, reads the record once and begins one
// readwrite transaction per change. `settled()` is a Promise that resolves once every transaction begun so
// far has completed or failed: what the player was told has been kept is on disk by then, so a test may
// close, reload or kill the browser.
//
// The store opens only in the tab that plays (tabs.js): a tab that hands the game to another stops here,
// refusing every change from then on, and closes the database once what it had begun has settled.
(function () {
  'use strict';
  var DB_NAME = 'mervalo';
  var STORE = 'prefs';
  var OPEN_WAIT_MS = 10000; // a database that has not answered by then is given up: the run goes on in memory

  var db = null;
  var opened = null; // {ok, error, json} once the record has been read or the database given up
  var settledQueue = []; // [id, ok, error] of transactions that ended
  var inFlight = new Set(); // promises of the transactions not ended yet
  var building = null; // the change being handed over by put calls: {id, clear, puts}
  var stopped = false; // another tab plays: nothing more is written from this one

  function finishOpen(ok, error, json) {
    if (opened) return;
    opened = {ok: ok, error: error || '', json: json || '[]'};
  }

  function describe(error) {
    if (!error) return 'unknown error';
    return (error.name ? error.name + ': ' : '') + (error.message || String(error));
  }

  function readRecord() {
    var tx = db.transaction(STORE, 'readonly');
    var store = tx.objectStore(STORE);
    var entries = [];
    var request = store.openCursor();
    request.onsuccess = function () {
      var cursor = request.result;
      if (!cursor) return;
      var v = cursor.value;
      if (v && typeof v === 'object' && typeof cursor.key === 'string') {
        var value = v.value;
        if (v.kind === 'f' && typeof value === 'number' && !isFinite(value)) value = String(value);
        entries.push([cursor.key, v.kind, value]);
      }
      cursor.continue();
    };
    tx.oncomplete = function () { finishOpen(true, '', JSON.stringify(entries)); };
    tx.onerror = tx.onabort = function () { finishOpen(false, 'the record cannot be read: ' + describe(tx.error)); };
  }

  function open() {
    if (window.mervaloTabs) window.mervaloTabs.claim(openDatabase, stop);
    else openDatabase();
  }

  // What this tab began is written; then the database is closed, and nothing after reaches it.
  function stop(done) {
    stopped = true;
    settled().then(function () {
      if (db) db.close();
      db = null;
      done();
    });
  }

  function openDatabase() {
    if (typeof indexedDB === 'undefined' || !indexedDB) {
      finishOpen(false, 'this browser has no IndexedDB');
      return;
    }
    setTimeout(function () {
      finishOpen(false, 'IndexedDB did not answer within ' + OPEN_WAIT_MS / 1000 + ' s');
    }, OPEN_WAIT_MS);
    var request;
    try {
      request = indexedDB.open(DB_NAME, 1);
    } catch (e) {
      finishOpen(false, describe(e));
      return;
    }
    request.onupgradeneeded = function () { request.result.createObjectStore(STORE); };
    request.onerror = function () { finishOpen(false, describe(request.error)); };
    request.onblocked = function () { finishOpen(false, 'another page holds an older version of the database'); };
    request.onsuccess = function () {
      // Given up meanwhile (the run is in memory now), or handed to another tab before it was read.
      if (opened || stopped) { request.result.close(); return; }
      db = request.result;
      // Another tab upgrading the database must not wait on this one.
      db.onversionchange = function () { db.close(); };
      try {
        readRecord();
      } catch (e) {
        finishOpen(false, describe(e));
      }
    };
  }

  function takeOpened() {
    var o = opened;
    if (!o || o.taken) return null;
    o.taken = true;
    return o;
  }

  function begin(id, clear) { building = {id: id, clear: !!clear, puts: []}; }

  function put(key, kind, value) { if (building) building.puts.push([key, kind, value]); }

  function commit() {
    var change = building;
    building = null;
    if (!change) return;
    var done;
    var promise = new Promise(function (resolve) { done = resolve; });
    inFlight.add(promise);
    function end(ok, error) {
      settledQueue.push([change.id, ok, error || '']);
      inFlight.delete(promise);
      done(ok);
    }
    if (stopped) {
      end(false, 'the game plays in another tab');
      return;
    }
    try {
      // "strict": complete fires only once the browser has flushed the change to disk.
      var tx = db.transaction(STORE, 'readwrite', {durability: 'strict'});
      var store = tx.objectStore(STORE);
      if (change.clear) store.clear();
      change.puts.forEach(function (p) { store.put({kind: p[1], value: p[2]}, p[0]); });
      tx.oncomplete = function () { end(true); };
      tx.onabort = function () { end(false, describe(tx.error || {name: 'AbortError', message: 'aborted'})); };
    } catch (e) {
      end(false, describe(e));
    }
  }

  function takeSettled() {
    var out = settledQueue;
    settledQueue = [];
    return out;
  }

  function settled() {
    return Promise.all(Array.from(inFlight)).then(function () { return undefined; });
  }

  window.mervaloStore = {
    open: open,
    takeOpened: takeOpened,
    begin: begin,
    put: put,
    commit: commit,
    takeSettled: takeSettled,
    settled: settled,
    // Transactions begun and not ended yet.
    pending: function () { return inFlight.size; },
  };
})();
