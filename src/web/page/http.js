// HTTP GET for the game (src/web/browser/web_http_client.cpp): `fetch` with a time-out and a cap on the
// reply's size. Replies wait in `takeDone()` for the frame loop. The scripted mode's virtual clock runs far
// ahead of the network, so its line stops before the next frame while a request is out and goes on once
// `idle()` resolves (src/web/main.cpp): the reply lands on the frame after its request, as on the desktop.
// (A synchronous request would do it without stopping, but a page's cannot have a time-out.)
(function () {
  'use strict';
  var done = []; // [id, networkError, status, body, error]
  var out = 0; // requests not finished yet
  var idleWaiters = [];

  function finish(id, networkError, status, body, error) {
    done.push([id, networkError, status, body || '', error || '']);
    if (--out > 0) return;
    var waiters = idleWaiters;
    idleWaiters = [];
    waiters.forEach(function (resolve) { resolve(); });
  }

  function getFetch(id, url, timeoutMs, maxBytes) {
    var abort = new AbortController();
    var timedOut = false;
    var timer = setTimeout(function () { timedOut = true; abort.abort(); }, timeoutMs);
    var status = 0;
    fetch(url, {signal: abort.signal, redirect: 'error', credentials: 'omit', cache: 'no-store'})
      .then(function (response) {
        status = response.status;
        var declared = Number(response.headers.get('Content-Length'));
        if (declared > maxBytes) throw new Error('reply too large');
        if (!response.body) return response.text();
        // Read piece by piece so that an endless reply is cut at the cap, not held whole.
        var reader = response.body.getReader();
        var pieces = [];
        var total = 0;
        function next() {
          return reader.read().then(function (part) {
            if (part.done) return new TextDecoder().decode(concat(pieces, total));
            total += part.value.length;
            if (total > maxBytes) {
              abort.abort();
              throw new Error('reply too large');
            }
            pieces.push(part.value);
            return next();
          });
        }
        return next();
      })
      .then(function (body) {
        clearTimeout(timer);
        finish(id, false, status, body, status >= 400 ? 'HTTP status ' + status : '');
      })
      .catch(function (e) {
        clearTimeout(timer);
        var why = timedOut ? 'timed out after ' + timeoutMs + ' ms' : (e && e.message) || String(e);
        finish(id, true, 0, '', why);
      });
  }

  function concat(pieces, total) {
    var out = new Uint8Array(total);
    var at = 0;
    pieces.forEach(function (p) { out.set(p, at); at += p.length; });
    return out;
  }

  window.mervaloHttp = {
    get: function (id, url, timeoutMs, maxBytes) {
      ++out;
      getFetch(id, url, timeoutMs, maxBytes);
    },
    // Requests not finished yet, and a Promise that resolves once there are none.
    outstanding: function () { return out; },
    idle: function () {
      if (out === 0) return Promise.resolve();
      return new Promise(function (resolve) { idleWaiters.push(resolve); });
    },
    takeDone: function () {
      var out = done;
      done = [];
      return out;
    },
  };
})();
