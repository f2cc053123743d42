#!/usr/bin/env node
// Lays out the page's folder from the build (run by web/CMakeLists.txt after each link):
//   node web/publish.mjs OUT SITE INDEX FIRST_PICTURE ICON_DIR
// OUT holds the linked quillopa.js, .wasm and .data. SITE is written afresh:
//  - the code, its data file, the icons and the app's manifest named by their content
//    (NAME.HASH.EXT), so browsers keep them for good and a new build is a new name;
//  - index.html with those names and the files' sizes (for the loading bar) written in;
//  - first-picture.png (the first loading screen's background, shown at once under the bar);
//  - sw.js, the service worker that keeps every file of the page for the next visit and for
//    play without a network, its version the hash of them all;
//  - FILE.br and FILE.gz beside each file that they make smaller, for the server to send to
//    browsers that take them.
import {createHash} from 'node:crypto';
import {mkdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {basename, join} from 'node:path';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';

const [out, site, indexPath, firstPicture, iconDir] = process.argv.slice(2);
if (!iconDir) {
  console.error('usage: publish.mjs OUT SITE INDEX FIRST_PICTURE ICON_DIR');
  process.exit(2);
}

const hashOf = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 12);
// name.ext -> name.HASH.ext
const hashedName = (name, bytes) => name.replace(/(\.[^.]+)$/, `.${hashOf(bytes)}$1`);

rmSync(site, {recursive: true, force: true});
mkdirSync(site, {recursive: true});
const written = [];  // names in SITE
function put(name, bytes) {
  writeFileSync(join(site, name), bytes);
  written.push(name);
  return name;
}

const names = {};  // plain name -> name in the site
const sizes = {};
for (const plain of ['quillopa.js', 'quillopa.wasm', 'quillopa.data']) {
  const bytes = readFileSync(join(out, plain));
  names[plain] = put(hashedName(plain, bytes), bytes);
  sizes[plain] = bytes.length;
}
const icons = [];
for (const size of [192, 512]) {
  const plain = `icon-${size}.png`;
  const bytes = readFileSync(join(iconDir, plain));
  names[plain] = put(hashedName(plain, bytes), bytes);
  icons.push({src: names[plain], sizes: `${size}x${size}`, type: 'image/png', purpose: 'any maskable'});
}
put('first-picture.png', readFileSync(firstPicture));

const manifest = Buffer.from(JSON.stringify({
  name: 'Quillopa',
  short_name: 'Quillopa',
  description: 'A touch game for young children about helping at home.',
  id: './',
  start_url: './',
  scope: './',
  display: 'fullscreen',
  orientation: 'landscape',
  background_color: '#4a4a8a',
  theme_color: '#7ec8e3',
  icons,
}, null, 2) + '\n');
names['quillopa.webmanifest'] = put(hashedName('quillopa.webmanifest', manifest), manifest);

// The page: each plain name in quotes becomes its name in the site, and the loading bar's
// guesses of the sizes become the sizes.
let page = readFileSync(indexPath, 'utf8');
for (const [plain, name] of Object.entries(names)) page = page.split(`"${plain}"`).join(`"${name}"`).split(`'${plain}'`).join(`'${name}'`);
const sizeLine = /var total = \[[^\]]*\];/;
if (!sizeLine.test(page)) throw new Error(`${indexPath}: no 'var total = [...]' line for the sizes`);
page = page.replace(sizeLine, `var total = [${['quillopa.js', 'quillopa.wasm', 'quillopa.data'].map((n) => sizes[n]).join(', ')}];`);
for (const plain of ['quillopa.js', 'quillopa.wasm', 'quillopa.data', 'quillopa.webmanifest']) {
  if (!page.includes(names[plain])) throw new Error(`${indexPath} does not name ${plain}`);
}
put('index.html', page);

// The service worker: every file of the page, kept under a version that changes with any of them.
const kept = ['./', ...written.filter((n) => n !== 'index.html')];
const version = hashOf(Buffer.from(written.map((n) => n + ':' + hashOf(readFileSync(join(site, n)))).join('\n')));
const worker = `// The page's files, kept for the next visit and for play without a network (written by the
// build: web/publish.mjs).
'use strict';
const VERSION = 'quillopa-${version}';
const FILES = ${JSON.stringify(kept)};

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(VERSION).then((cache) =>
    cache.addAll(FILES.map((f) => new Request(f, {cache: 'no-cache'})))).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((keys) =>
    Promise.all(keys.filter((k) => k.startsWith('quillopa-') && k !== VERSION).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The page itself is asked for each time (a check the server answers with 304 when nothing
// changed) and comes from the cache without a network; the other kept files come from the cache;
// anything else goes to the network as it would without a worker.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  if (request.mode === 'navigate' && (url.pathname === scope.pathname || url.pathname === scope.pathname + 'index.html')) {
    event.respondWith(fetch(request).then((response) => {
      if (response.ok) {
        const copy = response.clone();
        caches.open(VERSION).then((cache) => cache.put('./', copy));
      }
      return response;
    }).catch(() => caches.open(VERSION).then((cache) => cache.match('./')).then((r) => r || Response.error())));
    return;
  }
  const name = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  if (name === null || url.search || !FILES.includes(name)) return;
  event.respondWith(caches.open(VERSION).then((cache) => cache.match(name)).then((r) => r || fetch(request)));
});
`;
put('sw.js', Buffer.from(worker));

// The compressed copies.
let raw = 0, packed = 0;
for (const name of [...written]) {
  const bytes = readFileSync(join(site, name));
  const br = brotliCompressSync(bytes, {params: {[constants.BROTLI_PARAM_QUALITY]: 11,
                                                 [constants.BROTLI_PARAM_LGWIN]: 24,
                                                 [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length}});
  const gz = gzipSync(bytes, {level: 9});
  raw += bytes.length;
  packed += Math.min(bytes.length, br.length);
  if (br.length < bytes.length * 0.98) writeFileSync(join(site, name + '.br'), br);
  if (gz.length < bytes.length * 0.98) writeFileSync(join(site, name + '.gz'), gz);
}
const mb = (n) => (n / 1e6).toFixed(2);
console.log(`${basename(site)}: ${written.length} files, ${mb(raw)} MB (${mb(packed)} MB with brotli)`);
