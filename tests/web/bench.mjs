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
//    drawing of its screens' busiest frames (the benchmarks' ScreenDraw, SDL's software renderer).
// Needs build-web/site (scripts/web --build-only); the desktop's figures need build-bench
// (bench/run builds it). Prints a table; never fails on a figure.
import {spawnSync} from 'node:child_process';
import {cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, symlinkSync,
        writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, relative} from 'node:path';
import {gzipSync} from 'node:zlib';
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

async function main() {
  // --- size ---
  let raw = 0, zipped = 0;
  const files = [];
  for (const f of readdirSync(site).sort()) {
    const bytes = readFileSync(join(site, f));
    const z = gzipSync(bytes, {level: 9}).length;
    raw += bytes.length;
    zipped += z;
    files.push(`${f} ${(bytes.length / 1e6).toFixed(2)} MB (${(z / 1e6).toFixed(2)} gzipped)`);
  }
  console.log(`page size: ${(raw / 1e6).toFixed(2)} MB, ${(zipped / 1e6).toFixed(2)} MB gzipped: ${files.join(', ')}`);

  const work = mkdtempSync(join(tmpdir(), 'quillopa-web-bench-'));
  for (const f of readdirSync(site)) symlinkSync(join(site, f), join(work, f));
  cpSync(join(repo, 'tests', 'playthroughs'), join(work, 'playthroughs'), {recursive: true});
  const server = await serve(work);
  const browser = await launch();
  try {
    // --- first frame ---
    const firsts = [], pictures = [];
    for (let i = 0; i < 7; i++) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setCacheEnabled(false);
      await page.goto(server.url + '?mute');
      await page.waitForFunction(() => window.quillopaFirstFrameMs !== undefined, {timeout: 60000});
      firsts.push(await page.evaluate(() => window.quillopaFirstFrameMs));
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
      const screen = (await page.$eval('#trace', (e) => e.textContent)).split('\n')
                       .filter((l) => / scene /.test(l)).pop()?.replace(/^\S+ scene /, '');
      rows.push({name, screen, ...m});
    }
    const draws = desktopFigures('^ScreenDraw/') || [];
    console.log('| playthrough | screen | quads | draw calls | page: drawing, median / mean (slowest) | desktop: its busiest frame drawn |');
    console.log('|---|---|---|---|---|---|');
    for (const r of rows) {
      const d = draws.find((b) => b.name.startsWith(`ScreenDraw/${r.screen}/`));
      console.log(`| ${r.name} | ${r.screen} | ${r.quads} | ${r.draws} | ${r.medianMs.toFixed(2)} / ${r.meanMs.toFixed(2)} ms (${r.slowestMs.toFixed(2)}) | ` +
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
