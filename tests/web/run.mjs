#!/usr/bin/env node
// The browser test: the web build in Debian's headless Chromium, from a local server.
//  - Every playthrough script in tests/playthroughs/ is played by the page
//    (index.html?script=FILE&seed=1) and by the desktop runner, with shots added at three
//    moments (after the first wait, half-way and at the end): the page's trace must equal the
//    runner's line for line, with the same exit, and each shot must match the runner's within a
//    small colour tolerance.
//  - The touch scripts in tests/web/touch/ are played at real time through the browser's touch
//    events (the DevTools protocol), with a second finger resting part of the time: every
//    expected event must come, in order (their times are not compared); the desktop runner must
//    pass them too. Sound must have started with the first touch.
//  - The mouse, Escape, the browser's back and a hidden page reach the game as they should.
//  - A seed the desktop refuses, the page refuses with the same message and exit code 2.
// Needs build/quillopa (scripts/build) and build-web/site (scripts/web --build-only).
//   node tests/web/run.mjs [--only TEXT]
import {execFileSync, spawnSync} from 'node:child_process';
import {chmodSync, copyFileSync, cpSync, mkdtempSync, mkdirSync, readdirSync, readFileSync, rmSync, symlinkSync,
        writeFileSync, statSync} from 'node:fs';
import {createServer as createHttpServer, get as httpGet, request as httpRequest} from 'node:http';
import {brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync} from 'node:zlib';
import {tmpdir} from 'node:os';
import {join, relative} from 'node:path';
import {launch, repo, serve} from './browser.mjs';

const args = process.argv.slice(2);
const only = args.includes('--only') ? args[args.indexOf('--only') + 1] : null;
const desktop = process.env.QUILLOPA_BIN || join(repo, 'build', 'quillopa');
const site = process.env.QUILLOPA_WEB_SITE || join(repo, 'build-web', 'site');

// Shots may differ where the two renderers round a blend or sample a turned or scaled picture
// differently (the desktop's software renderer takes the nearest texel, WebGL filters), never
// in what is drawn: compared in blocks of 8 x 8 pixels, the mean difference per channel stays
// small and few blocks differ by much (more than 32 in a channel); a thing of 90 x 90 points
// drawn elsewhere or not at all is more than that.
const kMeanLimit = 3.0;       // of 255, averaged over every channel of every block
const kFarLimit = 0.0075;     // share of blocks with a channel more than 32 apart
// QUILLOPA_WEB_KEEP=DIR keeps the page's shots there, beside the desktop's.
const keepDir = process.env.QUILLOPA_WEB_KEEP;

let passed = 0, failed = 0;
function report(ok, what, why = '') {
  if (ok) passed++; else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${why ? ': ' + why : ''}`);
}

function scriptsUnder(dir) {
  const out = [];
  for (const name of readdirSync(dir).sort()) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) out.push(...scriptsUnder(path));
    else if (name.endsWith('.script')) out.push(path);
  }
  return out;
}

// The commands of a script with their lines (comments and blank lines left out).
function commandLines(text) {
  return text.split('\n').map((raw, i) => ({raw, i, words: raw.replace(/#.*/, '').trim().split(/\s+/)}))
             .filter((l) => l.words[0] !== '');
}

// The script with "shot NAME" lines after the first wait, half-way and at the end; shotPath
// makes each shot's file name.
function withShots(text, shotPath) {
  const lines = text.split('\n');
  const commands = commandLines(text);
  if (commands.length === 0) return {text, shots: []};
  const firstWait = commands.find((c) => c.words[0] === 'wait');
  const moments = [...new Set([firstWait ? firstWait.i : commands[0].i,
                               commands[Math.floor(commands.length / 2)].i,
                               commands[commands.length - 1].i])].sort((a, b) => a - b);
  const shots = [];
  const out = [];
  lines.forEach((line, i) => {
    out.push(line);
    if (moments.includes(i)) {
      const k = shots.length;
      shots.push(k);
      out.push(`shot ${shotPath(k)}`);
    }
  });
  return {text: out.join('\n'), shots};
}

function runDesktop(scriptPath) {
  const r = spawnSync(desktop, ['--headless', '--seed', '1', '--script', scriptPath],
                      {encoding: 'utf8', maxBuffer: 64 << 20});
  return {trace: r.stdout, errors: r.stderr, exit: r.status};
}

async function playInPage(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.quillopaExit !== undefined, {timeout: 600000});
  return page.evaluate(() => ({
    trace: document.getElementById('trace').textContent,
    errors: document.getElementById('errors').textContent,
    exit: window.quillopaExit,
    memory: window.Module && Module.HEAPU8 ? Module.HEAPU8.length : 0,  // the WebAssembly memory's size
  }));
}

async function compareShot(page, name, url, keptAs) {
  const r = await page.evaluate(async (name, url, keep) => {
    const shot = (window.quillopaShots || {})[name];
    if (!shot) return {problem: 'the page made no shot ' + name};
    const response = await fetch(url);
    if (!response.ok) return {problem: 'no desktop shot ' + url};
    const bitmap = await createImageBitmap(await response.blob(),
                                           {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
    if (bitmap.width !== shot.width || bitmap.height !== shot.height)
      return {problem: `sizes ${shot.width}x${shot.height} and ${bitmap.width}x${bitmap.height}`};
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = canvas.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    const want = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const got = shot.data;
    // Compared in blocks of 8 x 8 pixels, each its mean colour: how the two renderers sample a
    // turned or scaled picture at its edges averages out, a thing drawn elsewhere or not at all
    // does not.
    const B = 8, kFar = 32;
    const w = shot.width, h = shot.height;
    let sum = 0, far = 0, blocks = 0;
    for (let by = 0; by + B <= h; by += B) {
      for (let bx = 0; bx + B <= w; bx += B) {
        let worst = 0;
        for (let c = 0; c < 3; c++) {
          let a = 0, b = 0;
          for (let y = by; y < by + B; y++)
            for (let x = bx; x < bx + B; x++) {
              const i = (y * w + x) * 4 + c;
              a += got[i];
              b += want[i];
            }
          const d = Math.abs(a - b) / (B * B);
          sum += d;
          worst = Math.max(worst, d);
        }
        if (worst > kFar) far++;
        blocks++;
      }
    }
    const n = blocks;
    const result = {mean: sum / (3 * n), far: far / n};
    if (keep) {
      const image = new ImageData(new Uint8ClampedArray(got), shot.width, shot.height);
      g.putImageData(image, 0, 0);
      const bytes = new Uint8Array(await (await canvas.convertToBlob({type: 'image/png'})).arrayBuffer());
      let text = '';
      for (let i = 0; i < bytes.length; i += 32768) text += String.fromCharCode(...bytes.subarray(i, i + 32768));
      result.png = btoa(text);
    }
    return result;
  }, name, url, !!keepDir);
  if (keepDir && r.png) {
    mkdirSync(keepDir, {recursive: true});
    writeFileSync(join(keepDir, `${keptAs}.page.png`), Buffer.from(r.png, 'base64'));
  }
  return r;
}

async function playthroughs(page, base, work) {
  const root = join(repo, 'tests', 'playthroughs');
  for (const path of scriptsUnder(root)) {
    const name = relative(root, path).replace(/\.script$/, '');
    if (only && !new RegExp(only).test(name)) continue;
    const flat = name.replace(/\//g, '-');
    const text = readFileSync(path, 'utf8');
    // Beside the original in the copied tree, so that its play lines find their files; the same
    // file for both, the page keeping each shot under the name the desktop writes it to.
    const shotFile = (k) => join(work, 'site', 'desktop-shots', `${flat}-${k}.png`);
    const withShot = withShots(text, shotFile);
    const scriptPath = join(work, 'site', 'playthroughs', `${name}.shots.script`);
    writeFileSync(scriptPath, withShot.text);
    const want = runDesktop(scriptPath);
    const got = await playInPage(page, `${base}?script=playthroughs/${name}.shots.script&seed=1`);
    const what = `playthrough ${name}`;
    if (got.trace !== want.trace || got.exit !== want.exit) {
      const a = want.trace.split('\n'), b = got.trace.split('\n');
      let i = 0;
      while (i < a.length && a[i] === b[i]) i++;
      report(false, what, `exit ${got.exit} (desktop ${want.exit}); first difference at line ${i + 1}: ` +
             `desktop '${a[i] ?? ''}', page '${b[i] ?? ''}'${got.errors ? '; ' + got.errors.trim() : ''}`);
      continue;
    }
    if (!got.trace.trimEnd().endsWith(' done')) {
      report(false, what, 'the trace does not end with its done line');
      continue;
    }
    const problems = [];
    const figures = [];
    for (const k of withShot.shots) {
      const r = await compareShot(page, shotFile(k), `desktop-shots/${flat}-${k}.png`, `${flat}-${k}`);
      if (keepDir) copyFileSync(shotFile(k), join(keepDir, `${flat}-${k}.desktop.png`));
      if (r.problem) problems.push(r.problem);
      else {
        figures.push(`${r.mean.toFixed(2)}/${(100 * r.far).toFixed(2)}%`);
        if (r.mean > kMeanLimit || r.far > kFarLimit)
          problems.push(`shot ${k} differs: mean ${r.mean.toFixed(2)}, ${(100 * r.far).toFixed(2)}% far apart`);
      }
    }
    report(problems.length === 0, what,
           problems.length ? problems.join('; ') : `${want.trace.split('\n').length - 1} lines, shots ${figures.join(' ')}, ` +
                                                   `${(got.memory / (1 << 20)).toFixed(0)} MB of WebAssembly memory at the end`);
  }
}

// --- real touches at real time ----------------------------------------------------------------

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A new page of the browser (or of one of its contexts) whose errors are shown.
async function openPage(browser) {
  const page = await browser.newPage();
  page.on('pageerror', (e) => console.log('page error:', e.message));
  return page;
}

async function touchPlay(page, base, path) {
  const text = readFileSync(path, 'utf8');
  const commands = commandLines(text);
  const first = commands[0];
  const screen = first && first.words[0] === 'start' ? first.words[1] : '';
  await page.goto(`${base}?start=${encodeURIComponent(screen)}&trace&seed=1`);
  await page.waitForFunction(() => window.quillopaFirstFrameMs !== undefined, {timeout: 60000});
  const rect = await page.$eval('#canvas', (c) => {
    const r = c.getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height};
  });
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
  const toPage = (x, y) => ({x: rect.left + (x * rect.width) / 1024,
                             y: rect.top + ((768 - y) * rect.height) / 768});
  let finger = 0;
  let clock = performance.now();  // when the script's time 0 was
  let t = 0;                       // script seconds so far
  const frame = 1 / 60;
  let matched = 0;                 // trace lines looked at by the expectations so far
  const missing = [];

  async function at() {
    const due = clock + t * 1000 - performance.now();
    if (due > 0) await sleep(due);
  }
  async function send(type, x, y) {
    await at();
    const p = toPage(x, y);
    await cdp.send('Input.dispatchTouchEvent', {type, touchPoints: [{x: p.x, y: p.y, id: finger, radiusX: 4, radiusY: 4, force: 1}]});
    t += frame;
  }
  const traceLines = async () => (await page.$eval('#trace', (e) => e.textContent)).split('\n')
                                                   .filter((l) => l).map((l) => l.replace(/^\S+ /, ''));
  for (const c of commands.slice(screen ? 1 : 0)) {
    const [word, ...a] = c.words;
    const n = a.map(Number);
    switch (word) {
      case 'wait': t += n[0]; await at(); break;
      case 'finger': finger = n[0]; break;
      case 'down': await send('touchStart', n[0], n[1]); break;
      case 'move': await send('touchMove', n[0], n[1]); break;
      case 'up': await send('touchEnd', n[0], n[1]); break;
      case 'tap': await send('touchStart', n[0], n[1]); await send('touchEnd', n[0], n[1]); break;
      case 'drag':
        await send('touchStart', n[0], n[1]);
        for (let i = 1; i <= n[4]; i++)
          await send('touchMove', n[0] + ((n[2] - n[0]) * i) / n[4], n[1] + ((n[3] - n[1]) * i) / n[4]);
        await send('touchEnd', n[2], n[3]);
        break;
      case 'rub': {
        await send('touchStart', n[0], n[1]);
        let last = [n[0], n[1]];
        for (let i = 1; i <= n[4]; i++) {
          last = i % 2 ? [n[2], n[3]] : [n[0], n[1]];
          await send('touchMove', last[0], last[1]);
        }
        await send('touchEnd', last[0], last[1]);
        break;
      }
      case 'expect': {
        // The event, whenever it comes (within a generous while); when it comes later than the
        // script's time, the script goes on from that moment, so a slow machine plays the same
        // touches, only later.
        const want = c.raw.replace(/#.*/, '').trim().replace(/^expect\s+/, '').replace(/^\d+(\.\d+)?\s+/, '');
        const until = performance.now() + 20000;
        let found = -1;
        while (found < 0 && performance.now() < until) {
          const lines = await traceLines();
          found = lines.indexOf(want, matched);
          if (found < 0) await sleep(20);
        }
        if (found < 0) {
          const tail = (await traceLines()).slice(matched).slice(-6).join(' | ');
          missing.push(`line ${c.i + 1}: '${want}' did not come (the trace since: ${tail})`);
          return {missing};
        }
        matched = found + 1;
        clock = Math.max(clock, performance.now() - t * 1000);
        break;
      }
      case 'absent': break;  // depends on timing: left to the runner's own playthroughs
      default: throw new Error(`${path}:${c.i + 1}: '${word}' is not played by the touch test`);
    }
  }
  return {missing};
}

async function touchTests(browser, base) {
  const dir = join(repo, 'tests', 'web', 'touch');
  for (const path of scriptsUnder(dir)) {
    const name = relative(dir, path).replace(/\.script$/, '');
    if (only && !new RegExp(only).test(name)) continue;
    const what = `touches at real time: ${name}`;
    const onDesktop = runDesktop(path);
    if (onDesktop.exit !== 0) {
      report(false, what, 'the desktop runner fails it: ' + onDesktop.errors.trim());
      continue;
    }
    // A page of its own for each: the browser's touch state starts afresh.
    const page = await openPage(browser);
    const started = performance.now();
    const {missing} = await touchPlay(page, base, path);
    const sound = await page.evaluate(() => {
      const s = window.quillopaSound;
      if (!s) return 'the page has no sound';
      const log = s.log.map((e) => e[1]);
      const unlocked = log.indexOf('unlocked');
      if (unlocked < 0) return 'sound never started';
      if (!log.slice(unlocked).some((w) => w.startsWith('effect '))) return 'no effect was played after the first touch';
      if (log.slice(0, unlocked).some((w) => w.startsWith('effect '))) return 'an effect played before the first touch';
      return '';
    });
    const problems = [...missing];
    if (sound) problems.push(sound);
    report(problems.length === 0, what, problems.length ? problems.join('; ')
                                                        : `${((performance.now() - started) / 1000).toFixed(1)} s`);
    await page.close();
  }
}

// Sound from the first finger, as on a tablet: the page opened and touched with nothing from the
// test that counts as the user's action (the page is only read, through Runtime.evaluate with
// userGesture false), one real tap through the browser's touch input, and then the sound's own
// state: the context running, the music playing, the tap's effect heard.
async function soundFromFirstTap(browser, base) {
  if (only && !new RegExp(only).test('first tap')) return;
  const page = await openPage(browser);
  const problems = [];
  try {
    const cdp = await page.createCDPSession();
    const read = async (expression) => {
      const r = await cdp.send('Runtime.evaluate', {expression, returnByValue: true, userGesture: false});
      if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.text}`);
      return r.result.value;
    };
    const until = async (expression, tries = 400) => {
      for (let i = 0; i < tries; i++) {
        const v = await read(expression);
        if (v) return v;
        await sleep(25);
      }
      return read(expression);
    };
    const state = `(() => { const s = window.quillopaSound; if (!s) return null;
      return {context: s.ctx ? s.ctx.state : 'none', music: !!s.music, paused: s.music ? s.music.paused : true,
              active: navigator.userActivation ? navigator.userActivation.hasBeenActive : null,
              log: s.log.map((e) => e[1])}; })()`;
    await page.goto(`${base}?start=FenceView&trace&seed=1`);
    await until('window.quillopaFirstFrameMs !== undefined');
    await sleep(1000);  // the game's music is asked for and the panel's fence is ready
    const before = await read(state);
    if (!before) throw new Error('the page has no sound');
    if (before.active !== false || before.context === 'running' || !before.paused)
      problems.push(`before any touch the page had sound or the user's activation (${JSON.stringify(before)}): the test shows nothing`);
    const rect = await read(`(() => { const r = document.getElementById('canvas').getBoundingClientRect();
                                      return {left: r.left, top: r.top, width: r.width, height: r.height}; })()`);
    await cdp.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
    // The broken fence, which opens the panel of pieces with a sound.
    const point = {x: rect.left + (480 * rect.width) / 1024, y: rect.top + ((768 - 440) * rect.height) / 768,
                   id: 0, radiusX: 4, radiusY: 4, force: 1};
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [point]});
    await sleep(1000 / 60);
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await until(`(() => { const s = window.quillopaSound; return s.ctx.state === 'running' && s.music && !s.music.paused &&
                          s.log.some((e) => e[1] === 'effect popup_open.mp3'); })()`, 200);
    const after = await read(state);
    if (after.context !== 'running') problems.push(`after the first tap the sound's context is ${after.context}`);
    if (!after.music || after.paused) problems.push('after the first tap the music is paused');
    if (!after.log.includes('effect popup_open.mp3')) problems.push(`the tap's sound was not heard (${after.log.join(', ')})`);
  } catch (e) {
    problems.push(e.message);
  } finally {
    await page.close();
  }
  report(problems.length === 0, 'sound from the first real tap, with no activation from the test', problems.join('; '));
}

// --- installed and offline --------------------------------------------------------------------

// A relay on loopback in front of the server: it counts the bytes each visit takes from the
// network (headers and bodies, as they travel) and can cut the network off.
function relay(target) {
  return new Promise((resolve) => {
    let bytes = 0, cut = false;
    const sockets = new Set();
    const server = createHttpServer((req, res) => {
      if (cut) {
        req.socket.destroy();
        return;
      }
      const upstream = httpRequest(new URL(req.url, target), {method: req.method, headers: req.headers}, (up) => {
        bytes += up.rawHeaders.reduce((n, h) => n + h.length + 2, 16);
        res.writeHead(up.statusCode, up.rawHeaders);
        up.on('data', (c) => { bytes += c.length; });
        up.pipe(res);
      });
      upstream.on('error', () => res.destroy());
      req.pipe(upstream);
    });
    server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
    server.listen(0, '127.0.0.1', () => resolve({
      url: `http://127.0.0.1:${server.address().port}/`,
      bytes: () => bytes,
      reset: () => { bytes = 0; },
      cut: () => { cut = true; for (const s of sockets) s.destroy(); },
      close: () => { for (const s of sockets) s.destroy(); server.close(); },
    }));
  });
}

// The first visit leaves the page installable and kept: a second visit takes no more than a
// check from the network, and with the network cut the page starts to its first frame; there
// "play again" after the game's end starts it again from memory. Once the game has ended, the
// browser's back leaves the page.
async function installedAndOffline(browser, base) {
  if (only && !new RegExp(only).test('offline')) return;
  // The relay's own port is an origin this browser has never seen: nothing of it is cached, and a
  // profile of the browser's own (not an incognito one) may install it.
  const net = await relay(base);
  const context = browser.defaultBrowserContext();
  const problems = [];
  const figures = [];
  const firstFrame = (page) => page.waitForFunction(() => window.quillopaFirstFrameMs !== undefined, {timeout: 60000});
  const kb = (n) => `${(n / 1000).toFixed(1)} kB`;
  try {
    // The first visit, to the moment the service worker keeps the page.
    let page = await context.newPage();
    await page.goto(net.url + '?mute');
    await firstFrame(page);
    await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, {timeout: 60000});
    figures.push(`first visit ${kb(net.bytes())}`);
    const cdp = await page.createCDPSession();
    const installable = await cdp.send('Page.getInstallabilityErrors');
    if (installable.installabilityErrors.length)
      problems.push('not installable: ' + installable.installabilityErrors.map((e) => e.errorId).join(', '));
    const manifest = await cdp.send('Page.getAppManifest');
    if (manifest.errors.length) problems.push('the manifest: ' + manifest.errors.map((e) => e.message).join('; '));
    await page.close();

    // The second visit, and back after the game's end: the first back ends it (the first loading
    // screen), the next leaves the page.
    net.reset();
    page = await context.newPage();
    await page.goto('about:blank');
    await page.goto(net.url + '?trace');
    await firstFrame(page);
    const second = net.bytes();
    figures.push(`second visit ${kb(second)}`);
    if (second >= 50000) problems.push(`the second visit took ${kb(second)} from the network`);
    await page.mouse.click(20, 20);  // a click, after which the browser keeps the page's step of history
    await sleep(300);
    await page.evaluate(() => history.back());
    await page.waitForFunction(() => document.getElementById('again').style.display === 'flex', {timeout: 10000})
              .catch(() => problems.push("the browser's back on the first screen did not end the game"));
    await sleep(500);
    await page.goBack({timeout: 10000}).catch((e) => problems.push('back: ' + e.message));
    if (page.url() !== 'about:blank') problems.push(`after the game's end, back stayed on ${page.url()}`);
    await page.close();

    // Without a network.
    net.cut();
    page = await context.newPage();
    const offline = await page.createCDPSession();
    await offline.send('Network.enable');
    await offline.send('Network.emulateNetworkConditions', {offline: true, latency: 0, downloadThroughput: -1,
                                                             uploadThroughput: -1});
    await page.goto(net.url + '?trace');
    await firstFrame(page);
    const scenes = async () => (await page.$eval('#trace', (e) => e.textContent)).split('\n').filter((l) => / scene /.test(l)).length;
    await page.evaluate(() => { window.quillopaSameDocument = true; });
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => document.getElementById('again').style.display === 'flex', {timeout: 10000});
    const before = await scenes();
    await page.click('#again button');
    await page.waitForFunction((n) => document.getElementById('trace').textContent.split('\n').filter((l) => / scene /.test(l)).length > n,
                               {timeout: 10000}, before).catch(() => problems.push('play again started no game without a network'));
    if (!(await page.evaluate(() => window.quillopaSameDocument === true))) problems.push('play again loaded the page again');
    await page.close();
  } catch (e) {
    problems.push(e.message);
  } finally {
    net.close();
  }
  report(problems.length === 0, 'installed and offline', problems.length ? problems.join('; ') : figures.join(', '));
}

// The page's other input: the mouse as a finger, Escape and the browser's back as the back key,
// a hidden page as the app in the background (the frames and the sound stop, what is sent
// meanwhile is dropped, and play goes on when it is shown again).
async function pageInput(browser, base) {
  if (only && !new RegExp(only).test('page input')) return;
  const page = await openPage(browser);
  const problems = [];
  try {
    await page.goto(`${base}?start=FenceView&trace&seed=1`);
    await page.waitForFunction(() => window.quillopaFirstFrameMs !== undefined, {timeout: 60000});
    const lines = async () => (await page.$eval('#trace', (e) => e.textContent)).split('\n')
                                               .filter((l) => l).map((l) => l.replace(/^\S+ /, ''));
    let matched = 0;
    const expect = async (want, why) => {
      const until = performance.now() + 10000;
      while (performance.now() < until) {
        const found = (await lines()).indexOf(want, matched);
        if (found >= 0) {
          matched = found + 1;
          return;
        }
        await sleep(20);
      }
      problems.push(`${why}: no '${want}'`);
    };
    const at = (x, y) => [x, 768 - y];
    await sleep(800);
    // The mouse opens the fence's panel of pieces.
    await page.mouse.click(...at(480, 440));
    await expect('effect popup_open.mp3', 'a click on the broken fence');
    // Escape opens the exit popup, its no button closes it.
    await page.keyboard.press('Escape');
    await expect('ad showRectangleBanner 5', 'Escape');
    await page.mouse.click(...at(900, 450));
    await expect('ad hideRectangleBanner', 'a click on no');
    // The browser's back opens it again, and the page stays.
    const address = page.url();
    await page.evaluate(() => history.back());
    await expect('ad showRectangleBanner 5', "the browser's back");
    await sleep(300);
    if (page.url() !== address) problems.push(`back left the page for ${page.url()}`);
    // Hidden, the game stops; shown again, it goes on.
    const frames = () => page.evaluate(() => JSON.parse(Module.ccall('quillopa_stats', 'string', ['number'], [0])).frames);
    const visibility = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', {value: h, configurable: true});
      Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible', configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await visibility(true);
    await sleep(100);
    const before = await frames();
    await sleep(500);
    if ((await frames()) !== before) problems.push('the game went on while the page was hidden');
    if (!(await page.evaluate(() => window.quillopaSound && window.quillopaSound.devicePaused)))
      problems.push('the sound did not hold while the page was hidden');
    // What is sent while hidden never arrives: a click on the popup's yes, and Escape.
    const seen = (await lines()).length;
    await page.mouse.click(...at(900, 600));
    await page.keyboard.press('Escape');
    await visibility(false);
    await sleep(500);
    if ((await frames()) <= before) problems.push('the game did not go on once the page was shown');
    const burst = (await lines()).slice(seen).filter((l) => /^(scene|ad)/.test(l));
    if (burst.length) problems.push(`input sent while hidden arrived on return: ${burst.join(', ')}`);
    await page.mouse.click(...at(900, 450));
    await expect('ad hideRectangleBanner', 'a click on no once shown again');
    // A tablet held upright: the picture asks to turn it and the game holds, as hidden; turned
    // back, it goes on.
    await page.setViewport({width: 768, height: 1024, hasTouch: true});
    await sleep(300);
    if (!(await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none')))
      problems.push('held upright, the page does not ask to turn the tablet');
    const upright = await frames();
    await sleep(500);
    if ((await frames()) !== upright) problems.push('the game went on while the tablet was held upright');
    if (!(await page.evaluate(() => window.quillopaSound.devicePaused))) problems.push('the sound went on while the tablet was held upright');
    await page.setViewport({width: 1024, height: 768, hasTouch: true});
    await sleep(500);
    if ((await frames()) <= upright) problems.push('the game did not go on once the tablet was turned back');
    if (await page.evaluate(() => window.quillopaSound.devicePaused)) problems.push('the sound held once the tablet was turned back');
  } finally {
    await page.close();
  }
  report(problems.length === 0, 'page input: mouse, Escape, back, hidden page, a tablet held upright', problems.join('; '));
}

// A long trace, 40,000 lines (the exit popup opened and closed 10,000 times), equals the
// desktop's line for line: the page appends each line, never copying what it has written.
async function longTrace(page, base, work) {
  if (only && !new RegExp(only).test('long trace')) return;
  const lines = ['start FenceView', 'wait 1'];
  for (let i = 0; i < 10000; i++) lines.push('key back', 'wait 0.02', 'tap 900 450', 'wait 0.02');
  const path = join(work, 'site', 'long-trace.script');
  writeFileSync(path, lines.join('\n') + '\n');
  const want = runDesktop(path);
  const got = await playInPage(page, `${base}?script=long-trace.script&seed=1`);
  const count = want.trace.split('\n').length - 1;
  const same = got.trace === want.trace && got.exit === want.exit;
  report(same && count >= 40000, 'a long trace', same ? `${count} lines` : `the page's trace differs (exit ${got.exit}, ` +
         `${got.trace.split('\n').length - 1} lines against ${count})`);
}

// --- the page's server ------------------------------------------------------------------------

// Plain HTTP on loopback: {status, headers, body} of one request.
function request(url, headers = {}) {
  return new Promise((resolve, reject) => {
    const r = httpGet(url, {headers}, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks)}));
      res.on('error', reject);
    });
    r.on('error', reject);
  });
}

// The server on a folder of its own: validators and 304s, the compressed copies to the browsers
// that take them, long lifetimes for names that hold a hash, and files it cannot read answered
// with an error while it goes on serving.
async function serverTests() {
  if (only && !new RegExp(only).test('server')) return;
  const dir = mkdtempSync(join(tmpdir(), 'quillopa-serve-test-'));
  chmodSync(dir, 0o755);  // the server may run as another user (below)
  const page = '<!doctype html><title>page</title>' + 'x'.repeat(4000);
  writeFileSync(join(dir, 'index.html'), page);
  const code = 'var game = 1;\n'.repeat(500);
  writeFileSync(join(dir, 'game.0123456789ab.js'), code);
  writeFileSync(join(dir, 'game.0123456789ab.js.gz'), gzipSync(code));
  writeFileSync(join(dir, 'game.0123456789ab.js.br'), brotliCompressSync(code));
  writeFileSync(join(dir, 'locked.data'), 'secret');
  chmodSync(join(dir, 'locked.data'), 0o000);
  writeFileSync(join(dir, 'changing.data'), Buffer.alloc(200000, 1));
  // Root reads any file: the server then runs as nobody, for whom the locked file is unreadable,
  // from a copy beside the folder (the checkout may be in a folder nobody cannot enter).
  const tool = mkdtempSync(join(tmpdir(), 'quillopa-serve-tool-'));
  chmodSync(tool, 0o755);
  copyFileSync(join(repo, 'web', 'serve.mjs'), join(tool, 'serve.mjs'));
  chmodSync(join(tool, 'serve.mjs'), 0o644);
  const asNobody = process.getuid?.() === 0 ? {uid: 65534, gid: 65534, cwd: tool} : {};
  const server = await serve(dir, {script: join(tool, 'serve.mjs'), ...asNobody});
  const problems = [];
  const check = (ok, what) => { if (!ok) problems.push(what); };
  try {
    const u = (p) => server.url + p;
    // An unreadable file: an error status, and the server goes on.
    const noAnswer = (e) => ({status: `no answer (${e.code || e.message})`, headers: {}, body: Buffer.alloc(0)});
    const locked = await request(u('locked.data')).catch(noAnswer);
    check(locked.status >= 400 && locked.status < 600, `an unreadable file answered ${locked.status}`);
    const first = await request(u('')).catch(noAnswer);
    if (first.status !== 200) {
      problems.push(`after an unreadable file, the page answered ${first.status}`);
      return;
    }
    check(first.status === 200 && first.body.toString() === page, `after it, the page answered ${first.status}`);
    // Validators: the page is asked about each time and answered 304 when it has not changed.
    check(/no-cache/.test(first.headers['cache-control'] || ''), `the page's Cache-Control is '${first.headers['cache-control']}'`);
    check(!!first.headers.etag, 'the page has no ETag');
    const again = await request(u(''), {'If-None-Match': first.headers.etag});
    check(again.status === 304 && again.body.length === 0, `a request with the page's ETag answered ${again.status}`);
    const other = await request(u(''), {'If-None-Match': '"something-else"'});
    check(other.status === 200, `a request with another ETag answered ${other.status}`);
    // Compressed copies, by what the browser accepts, and the hashed name kept for good.
    const table = [
      {accept: 'gzip, deflate, br', encoding: 'br', unpack: brotliDecompressSync},
      {accept: 'gzip', encoding: 'gzip', unpack: gunzipSync},
      {accept: 'br;q=0, gzip;q=0.8', encoding: 'gzip', unpack: gunzipSync},
      {accept: '', encoding: undefined, unpack: (b) => b},
      {accept: 'identity', encoding: undefined, unpack: (b) => b},
    ];
    const tags = new Set();
    for (const row of table) {
      const r = await request(u('game.0123456789ab.js'), row.accept ? {'Accept-Encoding': row.accept} : {});
      const what = `Accept-Encoding '${row.accept}'`;
      check(r.status === 200, `${what}: status ${r.status}`);
      check(r.headers['content-encoding'] === row.encoding, `${what}: sent ${r.headers['content-encoding']}, not ${row.encoding}`);
      check(/accept-encoding/i.test(r.headers.vary || ''), `${what}: no Vary: Accept-Encoding`);
      check(/immutable/.test(r.headers['cache-control'] || '') && /max-age=\d{7,}/.test(r.headers['cache-control'] || ''),
            `${what}: a hashed name's Cache-Control is '${r.headers['cache-control']}'`);
      check(Number(r.headers['content-length']) === r.body.length, `${what}: Content-Length ${r.headers['content-length']} for ${r.body.length} bytes`);
      let text = '';
      try { text = row.unpack(r.body).toString(); } catch (e) { text = e.message; }
      check(text === code, `${what}: the body is not the file`);
      tags.add(r.headers.etag);
    }
    check(tags.size === 3, `the three forms of one file have ${tags.size} ETags, not 3`);
    // A file replaced while it is served, again and again (as a rebuild does): every answer is
    // the whole of one version or an error, and the server stays up.
    let bad = 0, replaced = 0;
    let writing = true;
    const writer = (async () => {
      while (writing && replaced < 2000) {
        const path = join(dir, 'changing.data');
        rmSync(path, {force: true});
        writeFileSync(path, Buffer.alloc(100000 + (replaced % 7) * 20000, replaced % 250));
        replaced++;
        await new Promise((r) => setImmediate(r));
      }
    })();
    for (let i = 0; i < 300; i++) {
      const r = await request(u('changing.data')).catch(() => null);
      if (!r) continue;  // a connection closed half-way is an answer the browser retries
      if (r.status === 200 && (Number(r.headers['content-length']) !== r.body.length ||
                               r.body.some((b) => b !== r.body[0]))) bad++;
      if (r.status !== 200 && r.status !== 404 && r.status < 500) bad++;
    }
    writing = false;
    await writer;
    check(bad === 0, `${bad} answers for a file being replaced were neither whole nor an error`);
    const last = await request(u(''));
    check(last.status === 200, `after the replaced file the page answered ${last.status}`);
    check(server.running(), 'the server stopped');
  } finally {
    server.stop();
    chmodSync(join(dir, 'locked.data'), 0o644);
    rmSync(tool, {recursive: true, force: true});
    report(problems.length === 0, 'server: errors, validators, compression, lifetimes', problems.join('; '));
    rmSync(dir, {recursive: true, force: true});
  }
}

// --- the page's address ----------------------------------------------------------------------

// ?script= plays only paths of the page's own site, and an address the page cannot read ends with
// exit 2 and a message, as the runner does for a script it cannot read.
async function addressTests(page, base) {
  if (only && !new RegExp(only).test('address')) return;
  const other = base.replace('127.0.0.1', 'localhost');
  const table = [
    {script: 'data:text/plain,start%20TitleView', says: 'own site'},
    {script: `${other}playthroughs/menus/title.script`, says: 'own site'},
    {script: '//example.invalid/x.script', says: 'own site'},
    {script: 'javascript:alert(1)', says: 'own site'},
    {script: 'playthroughs/%E0%A4%A.script', says: 'malformed % escape'},
    {script: 'playthroughs/no-such.script', says: 'cannot read the script'},
  ];
  const problems = [];
  let requests = [];
  const onRequest = (r) => requests.push(r.url());
  page.on('request', onRequest);
  try {
    for (const row of table) {
      requests = [];
      const url = `${base}?script=${row.script.replace(/%(?![0-9A-F]{2})/gi, '%25').replace(/[&#]/g, encodeURIComponent)}`;
      // The address as a link gives it: its own % escapes left as they are.
      const raw = `${base}?script=${row.script}`;
      await page.goto(row.script.includes('%') ? raw : url);
      await page.waitForFunction(() => window.quillopaExit !== undefined, {timeout: 60000});
      const got = await page.evaluate(() => ({exit: window.quillopaExit, errors: document.getElementById('errors').textContent}));
      if (got.exit !== 2 || !got.errors.includes(row.says))
        problems.push(`${row.script}: exit ${got.exit}, '${got.errors.trim()}' (wanted exit 2 and '${row.says}')`);
      const away = requests.filter((r) => /^https?:/.test(r) && !r.startsWith(base));
      if (away.length) problems.push(`${row.script}: the page asked ${away.join(', ')}`);
    }
  } finally {
    page.off('request', onRequest);
  }
  report(problems.length === 0, `addresses: ${table.length} scripts the page refuses`, problems.join('; '));
}

// A seed the desktop refuses, the page refuses with the same message and exit code, in a
// script's run and in the game's own.
async function refusedSeeds(browser, base) {
  if (only && !new RegExp(only).test('refused seed')) return;
  const script = join(repo, 'tests', 'playthroughs', 'menus', 'launch.script');
  const page = await browser.newPage();
  try {
    for (const seed of ['-1', '4294967296', '0x10', '1.5', '1e3', '', ' 5', '7 ', '\x1b[2J']) {
      const what = `refused seed '${JSON.stringify(seed).slice(1, -1)}'`;
      const onDesktop = spawnSync(desktop, ['--headless', '--seed', seed, '--script', script],
                                  {encoding: 'utf8'});
      const said = onDesktop.stderr.split('\n')[0];
      const problems = [];
      if (onDesktop.status !== 2 || !said.startsWith('quillopa: the seed must be'))
        problems.push(`the desktop: exit ${onDesktop.status}, '${said}'`);
      if (said.includes('\x1b')) problems.push('the desktop echoed an escape byte');
      const q = encodeURIComponent(seed);
      const run = await playInPage(page, `${base}?script=playthroughs/menus/launch.script&seed=${q}`);
      if (run.exit !== 2 || run.errors !== said + '\n' || run.trace !== '')
        problems.push(`a script's run: exit ${run.exit}, '${run.errors.trim()}', trace '${run.trace}'`);
      await page.goto(`${base}?start=FenceView&trace&seed=${q}`);
      await page.waitForFunction(() => window.quillopaExit !== undefined, {timeout: 60000});
      const game = await page.evaluate(() => ({
        exit: window.quillopaExit,
        errors: document.getElementById('errors').textContent,
        shown: document.getElementById('problem').textContent,
        trace: document.getElementById('trace').textContent,
      }));
      if (game.exit !== 2 || game.errors !== said + '\n' || game.shown !== said || game.trace !== '')
        problems.push(`the game: exit ${game.exit}, '${game.shown}', trace '${game.trace}'`);
      report(problems.length === 0, what, problems.join('; '));
    }
  } finally {
    await page.close();
  }
}

async function main() {
  for (const [what, path] of [['the desktop runner', desktop], ['the web build', join(site, 'index.html')]]) {
    try { statSync(path); } catch { console.error(`no ${what} at ${path}`); process.exit(2); }
  }
  const work = mkdtempSync(join(tmpdir(), 'quillopa-web-test-'));
  cpSync(join(repo, 'tests', 'playthroughs'), join(work, 'site', 'playthroughs'), {recursive: true});
  mkdirSync(join(work, 'site', 'desktop-shots'), {recursive: true});
  for (const f of readdirSync(site)) symlinkSync(join(site, f), join(work, 'site', f));
  await serverTests();
  const server = await serve(join(work, 'site'));
  const browser = await launch();
  try {
    const page = await openPage(browser);
    await playthroughs(page, server.url, work);
    await addressTests(page, server.url);
    await longTrace(page, server.url, work);
    await page.close();
    await soundFromFirstTap(browser, server.url);
    await installedAndOffline(browser, server.url);
    await touchTests(browser, server.url);
    await pageInput(browser, server.url);
    await refusedSeeds(browser, server.url);
  } finally {
    await browser.close();
    server.stop();
    rmSync(work, {recursive: true, force: true});
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 && passed > 0 ? 0 : 1);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
