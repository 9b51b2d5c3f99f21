// HTTP GET for the game (src/web/browser/web_http_client.cpp): `fetch` with a time-out and a cap on the
// reply's size, or, for the scripted mode's virtual clock, a synchronous XMLHttpRequest, so that the reply
// is there on the next frame however fast that clock runs. Replies wait in `takeDone()` for the frame loop.
(function () {
  'use strict';
  var done = []; // [id, networkError, status, body, error]

  function finish(id, networkError, status, body, error) {
    done.push([id, networkError, status, body || '', error || '']);
  }

  function byteLength(text) { return new TextEncoder().encode(text).length; }

  function getBlocking(id, url, maxBytes) {
    var xhr = new XMLHttpRequest();
    try {
      xhr.open('GET', url, false); // a page's synchronous request cannot have a time-out of its own
      xhr.send();
    } catch (e) {
      finish(id, true, 0, '', 'request failed: ' + (e.message || e));
      return;
    }
    if (xhr.status === 0) return finish(id, true, 0, '', 'request failed (network or CORS)');
    var body = xhr.responseText || '';
    if (byteLength(body) > maxBytes) return finish(id, true, 0, '', 'reply too large');
    finish(id, false, xhr.status, body, xhr.status >= 400 ? 'HTTP status ' + xhr.status : '');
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
    get: function (id, url, timeoutMs, maxBytes, blocking) {
      if (blocking) getBlocking(id, url, maxBytes);
      else getFetch(id, url, timeoutMs, maxBytes);
    },
    takeDone: function () {
      var out = done;
      done = [];
      return out;
    },
  };
})();
