// Keeps the game's files so the page starts with no network at all. Each file comes from
// the network when there is one (and the copy is refreshed), else from the copy: an update
// shows on the next visit online, and offline the game still starts.
"use strict";
const CACHE = "terraguard-v1";
const FILES = ["./", "index.html", "page.js", "terraguard.js", "terraguard.wasm", "terraguard-content.js",
               "terraguard-content.data", "manifest.webmanifest", "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      // The page's address carries options (?lang=, ?seed=): one copy of it serves them all.
      const key = request.mode === "navigate" ? "./" : request;
      caches.open(CACHE).then((cache) => cache.put(key, copy));
    }
    return response;
  }).catch(() => caches.match(request.mode === "navigate" ? "./" : request, { ignoreSearch: true })));
});
