// The game offline: every file of this build in one cache named after the build, filled once every pack
// has streamed in (the page registers it then), and served from there on every later visit. A new build
// comes with a new name: it fills its own cache in the background, takes over once no tab of the old build
// is open (no skipWaiting: a game running on one build never gets files of another), and drops the caches
// of the builds before it. Only the files listed here are answered from the cache;
// every other request (the time server, whatever the game asks of another origin) goes to the network
// untouched and is never kept.
'use strict';

const BUILD = '@BUILD@';
const FILES = [@FILES@];
const CACHE = 'mervalo-' + BUILD;
const PREFIX = 'mervalo-';

const scope = new URL(self.registration.scope);
const listed = new Set(FILES.map((file) => new URL(file, scope).href));

self.addEventListener('install', (event) => {
  // The page registers this worker only after everything has arrived, so the browser's HTTP cache holds
  // each file already: asked again with its validator, the server answers 304 and nothing is downloaded a
  // second time. Not force-cache: under a new build's worker that would keep the old build's files of the
  // same names.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    Promise.all(FILES.map((file) => fetch(new Request(file, { cache: 'no-cache' })).then((reply) => {
      if (!reply.ok) throw new Error(file + ': ' + reply.status);
      return cache.put(file, reply);
    })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith(PREFIX) && name !== CACHE).map((name) => caches.delete(name)))));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  // The page itself whatever its address parameters (?country=..., ?script=1).
  const page = request.mode === 'navigate' && url.origin === scope.origin &&
      (url.pathname === scope.pathname || url.pathname === scope.pathname + 'index.html');
  url.search = '';
  url.hash = '';
  const key = page ? new URL('index.html', scope).href : url.href;
  if (!listed.has(key)) return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(key)).then((kept) => kept || fetch(request)));
});
