#!/usr/bin/env node
// The page's drawing buffer and its WebGL context:
//  - the buffer follows the page's size times its pixel ratio (at most 2), within 2048 x 1536
//    (twice the design on each side), a larger page keeping its shape;
//  - the page through a lost WebGL context (as a tablet loses it when its memory runs short or
// another app takes the graphics chip), made with the browser's WEBGL_lose_context extension:
//  - from the loss to the restore, not one call goes to the lost context (every WebGL call is
//    counted while the context says it is lost), while the game goes on and a click opens the
//    fence's panel, whose pictures come in during the loss;
//  - once restored, the page draws again: its pictures uploaded anew, and the frame the same as
//    in a page that never lost its context (compared as the browser test compares shots).
// Needs build-web/site (scripts/web --build-only). Exit 1 on a failure.
//   node tests/web/drawing.mjs
import {join} from 'node:path';
import {launch, repo, serve} from './browser.mjs';

const site = process.env.QUILLOPA_WEB_SITE || join(repo, 'build-web', 'site');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Wraps every WebGL call before the page's code runs: calls made while the context is lost are
// counted by name, and the calls after a restore by name too.
function countCalls() {
  const proto = WebGLRenderingContext.prototype;
  const counts = {lost: {}, restored: {}, restoredYet: false};
  window.glCalls = counts;
  for (const name of Object.getOwnPropertyNames(proto)) {
    const d = Object.getOwnPropertyDescriptor(proto, name);
    if (typeof d.value !== 'function' || name === 'isContextLost' || name === 'constructor') continue;
    const original = d.value;
    proto[name] = function(...args) {
      if (this.isContextLost()) counts.lost[name] = (counts.lost[name] || 0) + 1;
      else if (counts.restoredYet) counts.restored[name] = (counts.restored[name] || 0) + 1;
      return original.apply(this, args);
    };
  }
}

// The canvas's pixels just after the game's next frame is drawn.
function snapshot() {
  return new Promise((resolve) => requestAnimationFrame(() => {
    const gl = document.querySelector('#canvas');
    const c = new OffscreenCanvas(gl.width, gl.height);
    const g = c.getContext('2d');
    g.drawImage(gl, 0, 0);
    resolve({width: gl.width, height: gl.height, data: Array.from(g.getImageData(0, 0, gl.width, gl.height).data)});
  }));
}

// Mean difference of 8 x 8 blocks per channel (of 255), and the share of blocks more than 32 apart.
function compare(a, b) {
  if (a.width !== b.width || a.height !== b.height) return {mean: 255, far: 1};
  const B = 8, w = a.width, h = a.height;
  let sum = 0, far = 0, blocks = 0;
  for (let by = 0; by + B <= h; by += B)
    for (let bx = 0; bx + B <= w; bx += B) {
      let worst = 0;
      for (let c = 0; c < 3; c++) {
        let x = 0, y = 0;
        for (let j = by; j < by + B; j++)
          for (let i = bx; i < bx + B; i++) {
            x += a.data[(j * w + i) * 4 + c];
            y += b.data[(j * w + i) * 4 + c];
          }
        const d = Math.abs(x - y) / (B * B);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > 32) far++;
      blocks++;
    }
  return {mean: sum / (3 * blocks), far: far / blocks};
}

// Plays the fence to its open panel, losing the context on the way when lose is set.
async function play(browser, url, lose) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (/WebGL: |CONTEXT_LOST|INVALID_/.test(m.text())) errors.push(m.text()); });
  await page.evaluateOnNewDocument(countCalls);
  await page.goto(`${url}?start=FenceView&mute&trace&seed=1`);
  await page.waitForFunction(() => window.quillopaFirstFrameMs !== undefined, {timeout: 60000});
  await sleep(800);
  const frames = () => page.evaluate(() => JSON.parse(Module.ccall('quillopa_stats', 'string', ['number'], [0])).frames);
  const out = {errors};
  if (lose) {
    await page.evaluate(() => {
      window.loseContext = document.querySelector('#canvas').getContext('webgl').getExtension('WEBGL_lose_context');
      window.loseContext.loseContext();
    });
    await page.waitForFunction(() => document.querySelector('#canvas').getContext('webgl').isContextLost());
    out.framesBefore = await frames();
  }
  // A click on the broken fence opens its panel: new pictures.
  await page.mouse.click(480, 768 - 440);
  await page.waitForFunction(() => /effect popup_open\.mp3/.test(document.querySelector('#trace').textContent),
                             {timeout: 10000});
  if (lose) {
    await sleep(1000);
    out.framesDuring = (await frames()) - out.framesBefore;
    out.lost = await page.evaluate(() => window.glCalls.lost);
    await page.evaluate(() => {
      window.glCalls.restoredYet = true;
      window.loseContext.restoreContext();
    });
    await page.waitForFunction(() => (window.glCalls.restored.drawArrays || 0) > 0, {timeout: 10000});
  }
  await sleep(lose ? 1500 : 2500);
  out.restored = await page.evaluate(() => window.glCalls.restored);
  out.shot = await page.evaluate(snapshot);
  await page.close();
  return out;
}

// The drawing buffer's size for pages of several sizes and densities.
async function bufferSizes(browser, url, problems) {
  const cases = [
    // page in CSS pixels, density, buffer wanted
    [1024, 768, 1, 1024, 768],
    [800, 600, 1, 800, 600],
    [1024, 768, 2, 2048, 1536],
    [2048, 1536, 2, 2048, 1536],     // was 4096 x 3072
    [1280, 800, 2, 2048, 1280],      // wider than the design: the width is the limit
    [1200, 1000, 1.5, 1800, 1500],   // under both limits
    [1366, 1024, 1.5, 2048, 1535],   // just over: both sides shrink alike
    [1024, 768, 3, 2048, 1536],      // density above 2 counts as 2
  ];
  const page = await browser.newPage();
  try {
    await page.goto(`${url}?start=FenceView&mute`);
    await page.waitForFunction(() => window.quillopaFirstFrameMs !== undefined, {timeout: 60000});
    for (const [w, h, ratio, wantW, wantH] of cases) {
      await page.setViewport({width: w, height: h, deviceScaleFactor: ratio});
      let got = null;
      for (let i = 0; i < 100; i++) {
        await sleep(20);
        got = await page.evaluate(() => [document.querySelector('#canvas').width, document.querySelector('#canvas').height]);
        if (got[0] === wantW && got[1] === wantH) break;
      }
      const ok = got[0] === wantW && got[1] === wantH;
      console.log(`${ok ? 'ok  ' : 'FAIL'} page ${w} x ${h} at ${ratio}: buffer ${got[0]} x ${got[1]}` +
                  (ok ? '' : ` (wanted ${wantW} x ${wantH})`));
      if (!ok) problems.push(`buffer for ${w} x ${h} at ${ratio}`);
    }
  } finally {
    await page.close();
  }
}

async function main() {
  const server = await serve(site);
  const browser = await launch();
  const problems = [];
  try {
    await bufferSizes(browser, server.url, problems);
    const lost = await play(browser, server.url, true);
    const kept = await play(browser, server.url, false);
    const calls = Object.entries(lost.lost).map(([k, v]) => `${k} ${v}`);
    const total = Object.values(lost.lost).reduce((a, b) => a + b, 0);
    console.log(`calls to the lost context: ${total}${calls.length ? ' (' + calls.join(', ') + ')' : ''}; ` +
                `frames played meanwhile: ${lost.framesDuring}`);
    if (total > 0) problems.push(`${total} calls went to the lost context`);
    if (!(lost.framesDuring > 10)) problems.push('the game did not go on while the context was lost');
    const uploads = lost.restored.texImage2D || 0;
    console.log(`after the restore: ${uploads} pictures uploaded, ${lost.restored.drawArrays || 0} draw calls`);
    if (uploads < 2) problems.push('the pictures were not uploaded again');
    const d = compare(lost.shot, kept.shot);
    console.log(`restored frame against a page that kept its context: mean ${d.mean.toFixed(2)}, ` +
                `${(100 * d.far).toFixed(2)} % of blocks far apart`);
    if (d.mean > 3 || d.far > 0.0075) problems.push('the restored frame differs from the kept one');
    const lit = lost.shot.data.some((v, i) => i % 4 !== 3 && v > 16);
    if (!lit) problems.push('the restored frame is black');
    const warnings = lost.errors.concat(kept.errors);
    console.log(`WebGL warnings and page errors: ${warnings.length}`);
    if (warnings.length) problems.push(`${warnings.length} warnings: ${[...new Set(warnings)].slice(0, 3).join(' | ')}`);
  } finally {
    await browser.close();
    server.stop();
  }
  console.log(problems.length ? `FAIL drawing: ${problems.join('; ')}` : 'ok   drawing: the buffer and a lost context');
  process.exit(problems.length ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
