#!/usr/bin/env node
// Serves a folder over HTTP (node's own http module, nothing to install).
//   node web/serve.mjs DIR [--host ADDRESS] [--port N]
// The host is 127.0.0.1 unless given (0.0.0.0 lets a tablet on the same network in); port 0
// takes a free one. Prints the address to open, "http://HOST:PORT/", once it listens; on 0.0.0.0
// (or ::) the first line is this computer's own and one line follows for each of its network
// addresses, the ones a tablet opens.
//
// Every answer carries an ETag (a request that names it gets 304). A file whose name holds its
// content's hash (NAME.HASH.EXT, as the build names the game's files) is kept by browsers for a
// year; every other file is asked about again each time. Where the build wrote FILE.br or FILE.gz
// beside a file, a browser that accepts that encoding gets it instead. A file that cannot be
// read (unreadable, or replaced while being served, as a rebuild does) gets an error status and
// the server goes on.
import {createServer} from 'node:http';
import {open} from 'node:fs/promises';
import {networkInterfaces} from 'node:os';
import {extname, join, normalize, resolve, sep} from 'node:path';

const args = process.argv.slice(2);
let root = '.';
let host = '127.0.0.1';
let port = 8080;
for (let i = 0; i < args.length; i++) {
  if (args[i] === '--host') host = args[++i];
  else if (args[i] === '--port') port = Number(args[++i]);
  else root = args[i];
}
root = resolve(root);

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.mp3': 'audio/mpeg',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.script': 'text/plain; charset=utf-8', '.txt': 'text/plain; charset=utf-8',
  '.css': 'text/css', '.svg': 'image/svg+xml',
};

// NAME.HASH.EXT: the hash the build puts in a name (hex, at least 8 characters).
export const hashedName = /\.[0-9a-f]{8,}\.[a-z0-9]+$/;

// The encodings the request accepts, of the ones the build writes, best first.
function accepted(header) {
  const out = [];
  const offered = String(header || '').toLowerCase().split(',').map((part) => {
    const [name, ...params] = part.trim().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    return {name: name.trim(), q: q ? Number(q.slice(2)) : 1};
  });
  for (const [name, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
    const o = offered.find((e) => e.name === name) || offered.find((e) => e.name === '*');
    if (o && o.q > 0) out.push({name, suffix});
  }
  return out;
}

// Opens a regular file; null when there is none (or it is a folder).
async function openFile(path) {
  let handle;
  try {
    handle = await open(path, 'r');
  } catch (e) {
    if (e.code === 'ENOENT' || e.code === 'ENOTDIR' || e.code === 'EISDIR') return null;
    throw e;
  }
  try {
    const stat = await handle.stat();
    if (stat.isFile()) return {handle, stat};
  } catch (e) {
    await handle.close();
    throw e;
  }
  await handle.close();
  return null;
}

function fail(res, status, text) {
  if (res.headersSent) {
    res.destroy();
    return;
  }
  res.writeHead(status, {'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-store'})
     .end(text + '\n');
}

async function answer(req, res) {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, {Allow: 'GET, HEAD'}).end();
    return;
  }
  let path;
  try {
    path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  } catch {
    fail(res, 400, 'bad address');
    return;
  }
  if (path.endsWith('/')) path += 'index.html';
  const file = normalize(join(root, path));
  if (file !== root && !file.startsWith(root + sep)) {
    fail(res, 403, 'forbidden');
    return;
  }
  const plain = await openFile(file);
  if (!plain) {
    fail(res, 404, 'not found');
    return;
  }
  // The encoded copy the browser takes, if the build wrote one at least as new as the file.
  let sent = plain, encoding = null;
  for (const e of accepted(req.headers['accept-encoding'])) {
    const copy = await openFile(file + e.suffix).catch(() => null);
    if (copy && copy.stat.mtimeMs >= plain.stat.mtimeMs) {
      sent = copy;
      encoding = e.name;
      break;
    }
    if (copy) await copy.handle.close();
  }
  if (sent !== plain) await plain.handle.close();
  const {handle, stat} = sent;
  // Size and time of the file as opened: a file replaced since has another.
  const tag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${encoding ? '-' + encoding : ''}"`;
  const headers = {
    'Content-Type': types[extname(file).toLowerCase()] || 'application/octet-stream',
    'Cache-Control': hashedName.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
    ETag: tag,
    Vary: 'Accept-Encoding',
  };
  if (encoding) headers['Content-Encoding'] = encoding;
  const wanted = req.headers['if-none-match'];
  if (wanted && wanted.split(',').some((t) => t.trim().replace(/^W\//, '') === tag)) {
    await handle.close();
    res.writeHead(304, headers).end();
    return;
  }
  headers['Content-Length'] = stat.size;
  if (req.method === 'HEAD') {
    await handle.close();
    res.writeHead(200, headers).end();
    return;
  }
  // The first bytes are read before the answer starts, so a file that cannot be read gets an
  // error status rather than half an answer.
  const first = Buffer.alloc(Math.min(stat.size, 65536));
  try {
    const {bytesRead} = await handle.read(first, 0, first.length, 0);
    if (bytesRead !== first.length) throw new Error('the file became shorter');
  } catch (e) {
    await handle.close();
    throw e;
  }
  res.writeHead(200, headers);
  res.write(first);
  if (first.length === stat.size) {
    await handle.close();
    res.end();
    return;
  }
  const rest = handle.createReadStream({start: first.length, end: stat.size - 1, autoClose: true});
  rest.on('error', () => res.destroy());
  res.on('close', () => rest.destroy());
  rest.pipe(res);
}

const server = createServer((req, res) => {
  res.on('error', () => {});
  answer(req, res).catch((e) => {
    console.error(`serve: ${req.url}: ${e.message}`);
    fail(res, e.code === 'EACCES' || e.code === 'EPERM' ? 403 : 500, 'cannot read the file');
  });
});
server.on('clientError', (e, socket) => socket.destroy());

// The addresses to open: on every address, this computer's own first, then its network's.
function addresses(a) {
  const wildcard = a.address === '0.0.0.0' || a.address === '::';
  if (!wildcard) return [a.address];
  const out = [a.family === 'IPv6' ? '::1' : '127.0.0.1'];
  for (const list of Object.values(networkInterfaces())) {
    for (const i of list || []) {
      if (i.internal) continue;
      if (i.family === 'IPv4' || (a.address === '::' && i.family === 'IPv6' && !i.address.startsWith('fe80')))
        out.push(i.address);
    }
  }
  return out;
}

server.listen(port, host, () => {
  const a = server.address();
  for (const address of addresses(a)) {
    const shown = address.includes(':') ? `[${address}]` : address;
    console.log(`http://${shown}:${a.port}/`);
  }
});
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => {
  server.close(() => process.exit(0));
  server.closeAllConnections?.();
});
