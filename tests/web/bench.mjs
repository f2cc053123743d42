#!/usr/bin/env node
// The web page's figures, beside the desktop's on the same machine:
//  - the page's size: every file a browser loads, as served and as gzip would send it;
//  - the time from the start of the page's navigation to its first picture and to the game's
//    first drawn frame (a
//    fresh page each time, from the local server), beside the desktop runner's start-up to its
//    first drawn frame (the benchmarks' StartUp);
//  - the drawing of each mini-game's celebration (the star shower, the busiest frames the game
//    draws): played by its playthrough to a second into the celebration, then that frame drawn
//    again and again, each drawing waited for to its end (a pixel read back), beside the desktop's
//    drawing of its screens' busiest frames (the benchmarks' ScreenDraw, SDL's software renderer);
//    and against a hand-written WebGL loop in the same page drawing the same quads (the vertices
//    the page uploaded for that frame) with the same pictures (the page's own textures), in as
//    few calls as it can: one for each run of quads of one picture and one blending, in their
//    order. Each drawing waited for alike (a pixel read back); the page's time over the loop's,
//    the medians of each, is the page's cost: at most 1.25 times.
//  - the WebAssembly memory (its linear memory, which grows and never gives back: the most the
//    game has held at once) at the game's first frame and after the whole game
//    (chain/whole_game.script played in the page).
// Needs build-web/site (scripts/web --build-only); the desktop's figures need build-bench
// (bench/run builds it). Prints a table; never fails on a figure.
import {spawnSync} from 'node:child_process';
import {cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, symlinkSync,
        writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, relative} from 'node:path';
import {launch, repo, serve} from './browser.mjs';

const site = process.env.QUILLOPA_WEB_SITE || join(repo, 'build-web', 'site');
const benchBin = join(repo, process.env.BENCH_BUILD_DIR || 'build-bench', 'bench', 'quillopa_bench');
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

function scriptsUnder(dir) {
  const out = [];
  for (const name of readdirSync(dir).sort()) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) out.push(...scriptsUnder(path));
    else if (name.endsWith('.script')) out.push(path);
  }
  return out;
}

// The desktop benchmarks' figures matching filter, each {name, ms}; null when not built.
function desktopFigures(filter) {
  const out = join(mkdtempSync(join(tmpdir(), 'quillopa-bench-')), 'out.json');
  const r = spawnSync(benchBin, [`--benchmark_filter=${filter}`, `--benchmark_out=${out}`,
                                 '--benchmark_out_format=json'], {encoding: 'utf8', maxBuffer: 64 << 20});
  try {
    if (r.status !== 0) return null;
    const scale = {ns: 1e-6, us: 1e-3, ms: 1, s: 1e3};
    return JSON.parse(readFileSync(out, 'utf8')).benchmarks
      .map((b) => ({name: b.name, ms: b.real_time * (scale[b.time_unit] ?? 1)}));
  } catch {
    return null;
  } finally {
    rmSync(join(out, '..'), {recursive: true, force: true});
  }
}

// Runs in the page before its code: remembers the WebGL calls of the frame drawn last (each
// frame starts with its clear): the vertices uploaded, and each draw with its picture and its
// blending. The loop below goes through the same wrappers, so both pay for them alike.
function recordFrames() {
  const proto = WebGLRenderingContext.prototype;
  const rec = {frame: null, texture: null, blend: null};
  window.quillopaLastFrame = () => rec.frame;
  const wrap = (name, before) => {
    const original = proto[name];
    proto[name] = function(...args) {
      before(...args);
      return original.apply(this, args);
    };
  };
  wrap('clear', () => { rec.frame = {vertices: null, draws: []}; });
  wrap('bufferData', (target, data) => {
    if (rec.frame && ArrayBuffer.isView(data)) rec.frame.vertices = data.slice();
  });
  wrap('bindTexture', (target, texture) => { rec.texture = texture; });
  wrap('blendFuncSeparate', (...f) => { rec.blend = f.join(); });
  wrap('drawArrays', (mode, first, count) => {
    if (rec.frame) rec.frame.draws.push({texture: rec.texture, blend: rec.blend, first, count});
  });
}

// The hand-written loop, in the page once its script is over: the last frame's quads drawn
// `times` times, each drawing waited for; {medianMs, meanMs, draws}.
function rawLoop(times) {
  const frame = window.quillopaLastFrame();
  if (!frame || !frame.vertices || frame.draws.length === 0) return null;
  const canvas = document.querySelector('#canvas');
  const gl = canvas.getContext('webgl');
  const compile = (kind, text) => {
    const s = gl.createShader(kind);
    gl.shaderSource(s, text);
    gl.compileShader(s);
    return s;
  };
  const program = gl.createProgram();
  gl.attachShader(program, compile(gl.VERTEX_SHADER, `
    attribute vec2 position; attribute vec2 uv; attribute vec4 color; uniform vec2 scale;
    varying vec2 vUv; varying vec4 vColor;
    void main() { vUv = uv; vColor = color; gl_Position = vec4(position * scale - 1.0, 0.0, 1.0); }`));
  gl.attachShader(program, compile(gl.FRAGMENT_SHADER, `
    precision highp float; uniform sampler2D picture; varying vec2 vUv; varying vec4 vColor;
    void main() { gl_FragColor = texture2D(picture, vUv) * vColor; }`));
  gl.bindAttribLocation(program, 0, 'position');
  gl.bindAttribLocation(program, 1, 'uv');
  gl.bindAttribLocation(program, 2, 'color');
  gl.linkProgram(program);
  const scale = gl.getUniformLocation(program, 'scale');
  const buffer = gl.createBuffer();
  // One call for each run of one picture and one blending (the recorded draws follow each other).
  const runs = [];
  for (const d of frame.draws) {
    const last = runs[runs.length - 1];
    if (last && last.texture === d.texture && last.blend === d.blend && last.first + last.count === d.first)
      last.count += d.count;
    else
      runs.push({...d, factors: d.blend.split(',').map(Number)});
  }
  const pixel = new Uint8Array(4);
  const ms = [];
  for (let i = 0; i < times; i++) {
    const begin = performance.now();
    gl.viewport(0, 0, canvas.width, canvas.height);
    gl.clearColor(0, 0, 0, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    gl.useProgram(program);
    gl.uniform2f(scale, 2 / 1024, 2 / 768);
    gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
    gl.bufferData(gl.ARRAY_BUFFER, frame.vertices, gl.STREAM_DRAW);
    for (const a of [0, 1, 2]) gl.enableVertexAttribArray(a);
    gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 20, 0);
    gl.vertexAttribPointer(1, 2, gl.FLOAT, false, 20, 8);
    gl.vertexAttribPointer(2, 4, gl.UNSIGNED_BYTE, true, 20, 16);
    gl.activeTexture(gl.TEXTURE0);
    gl.enable(gl.BLEND);
    let blend = null;
    for (const r of runs) {
      gl.bindTexture(gl.TEXTURE_2D, r.texture);
      if (r.blend !== blend) {
        gl.blendFuncSeparate(...r.factors);
        blend = r.blend;
      }
      gl.drawArrays(gl.TRIANGLES, r.first, r.count);
    }
    gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
    ms.push(performance.now() - begin);
  }
  ms.sort((a, b) => a - b);
  return {medianMs: ms[Math.floor(ms.length / 2)], meanMs: ms.reduce((a, b) => a + b, 0) / ms.length,
          draws: runs.length};
}

async function main() {
  // --- size ---
  // The site's files as a browser takes them: each file once, sent as its brotli copy where the
  // build wrote one (the .br and .gz copies themselves are not more files).
  let raw = 0, sent = 0;
  const files = [];
  const names = readdirSync(site).sort();
  for (const f of names.filter((n) => !/\.(br|gz)$/.test(n))) {
    const bytes = readFileSync(join(site, f));
    const br = names.includes(f + '.br') ? readFileSync(join(site, f + '.br')).length : bytes.length;
    raw += bytes.length;
    sent += br;
    files.push(`${f} ${(bytes.length / 1e6).toFixed(2)} MB (${(br / 1e6).toFixed(2)} sent)`);
  }
  console.log(`page size: ${(raw / 1e6).toFixed(2)} MB as files, ${(sent / 1e6).toFixed(2)} MB sent with brotli: ${files.join(', ')}`);

  const work = mkdtempSync(join(tmpdir(), 'quillopa-web-bench-'));
  for (const f of readdirSync(site)) symlinkSync(join(site, f), join(work, f));
  cpSync(join(repo, 'tests', 'playthroughs'), join(work, 'playthroughs'), {recursive: true});
  const server = await serve(work);
  const browser = await launch();
  try {
    // --- first frame ---
    const memory = () => (typeof wasmMemory !== 'undefined' ? wasmMemory.buffer.byteLength : HEAP8.length);
    let firstMemory = 0;
    const firsts = [], pictures = [];
    for (let i = 0; i < 7; i++) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setCacheEnabled(false);
      await page.goto(server.url + '?mute');
      await page.waitForFunction(() => window.quillopaFirstFrameMs !== undefined, {timeout: 60000});
      firsts.push(await page.evaluate(() => window.quillopaFirstFrameMs));
      firstMemory = await page.evaluate(memory);
      pictures.push(await page.evaluate(() => {
        const e = performance.getEntriesByType('resource').find((r) => r.name.endsWith('first-picture.png'));
        return e ? e.responseEnd : NaN;
      }));
      await context.close();
    }
    const startUp = desktopFigures('^StartUp');
    const desktopStart = startUp && startUp.length ? `${startUp[0].ms.toFixed(0)} ms` : 'not built';
    console.log(`first drawn frame: page ${median(firsts).toFixed(0)} ms (median of ${firsts.length}, ` +
                `${Math.min(...firsts).toFixed(0)} to ${Math.max(...firsts).toFixed(0)}); ` +
                `desktop runner's start-up ${desktopStart}; the page's first picture (the loading ` +
                `screen's background, under the loading bar) in by ${median(pictures).toFixed(0)} ms`);

    // --- drawing of the celebrations ---
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(recordFrames);
    const rows = [];
    const root = join(repo, 'tests', 'playthroughs');
    for (const path of scriptsUnder(root)) {
      const lines = readFileSync(path, 'utf8').split('\n');
      const at = lines.findIndex((l) => /^\s*expect\b.*win_contest_music/.test(l));
      if (at < 0 || lines.some((l) => /^\s*play\s/.test(l))) continue;
      const name = relative(root, path).replace(/\.script$/, '');
      const cut = lines.slice(0, at + 1).concat(['wait 1.0']).join('\n');
      const file = join(work, 'playthroughs', `${name}.celebration.script`);
      writeFileSync(file, cut);
      await page.goto(`${server.url}?script=playthroughs/${name}.celebration.script&seed=1&measure=120`);
      await page.waitForFunction(() => window.quillopaExit !== undefined, {timeout: 120000});
      const m = await page.evaluate(() => window.quillopaMeasure);
      if (!m) continue;
      m.raw = await page.evaluate(rawLoop, 120);
      const screen = (await page.$eval('#trace', (e) => e.textContent)).split('\n')
                       .filter((l) => / scene /.test(l)).pop()?.replace(/^\S+ scene /, '');
      rows.push({name, screen, ...m});
    }
    // --- memory after the whole game ---
    await page.goto(`${server.url}?script=playthroughs/chain/whole_game.script&seed=1&mute`);
    await page.waitForFunction(() => window.quillopaExit !== undefined, {timeout: 900000, polling: 500});
    const wholeGame = await page.evaluate(memory);
    console.log(`WebAssembly memory: ${(firstMemory / 1048576).toFixed(0)} MB at the first frame, ` +
                `${(wholeGame / 1048576).toFixed(0)} MB after the whole game (exit ${await page.evaluate(() => window.quillopaExit)})`);

    const draws = desktopFigures('^ScreenDraw/') || [];
    console.log('| playthrough | screen | quads | draw calls: page / loop | page: drawing, median / mean (slowest) | ' +
                'hand-written WebGL loop: median / mean | page / loop (at most 1.25) | desktop: its busiest frame drawn |');
    console.log('|---|---|---|---|---|---|---|---|');
    for (const r of rows) {
      const d = draws.find((b) => b.name.startsWith(`ScreenDraw/${r.screen}/`));
      const raw = r.raw ? `${r.raw.medianMs.toFixed(2)} / ${r.raw.meanMs.toFixed(2)} ms` : '-';
      const ratio = r.raw ? (r.medianMs / r.raw.medianMs).toFixed(2) : '-';
      console.log(`| ${r.name} | ${r.screen} | ${r.quads} | ${r.draws} / ${r.raw ? r.raw.draws : '-'} | ` +
                  `${r.medianMs.toFixed(2)} / ${r.meanMs.toFixed(2)} ms (${r.slowestMs.toFixed(2)}) | ${raw} | ${ratio} | ` +
                  `${d ? d.ms.toFixed(2) + ' ms' : '-'} |`);
    }
  } finally {
    await browser.close();
    server.stop();
    rmSync(work, {recursive: true, force: true});
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
