#!/usr/bin/env node
// Lighthouse (npm's lighthouse 12, its mobile preset: a phone's screen, a slow network and a
// slow processor, simulated) on the built page, served as scripts/web serves it, in Debian's
// headless Chromium. Prints the four scores and what each category misses.
// Accessibility, best practices and SEO are checks of the page as it stands: each must be 1.0
// (exit 1 otherwise). Performance depends on the machine's speed at the moment and is printed,
// never checked (bench/ and the README hold such figures).
//   node tests/web/lighthouse.mjs [--json FILE]
import {mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import {findChromium, repo, serve} from './browser.mjs';

const args = process.argv.slice(2);
const jsonOut = args.includes('--json') ? args[args.indexOf('--json') + 1] : null;
const site = process.env.QUILLOPA_WEB_SITE || join(repo, 'build-web', 'site');
const checked = ['accessibility', 'best-practices', 'seo'];

async function main() {
  const server = await serve(site);
  const profile = mkdtempSync(join(tmpdir(), 'quillopa-lighthouse-'));
  const flags = ['--headless=new', '--disable-gpu', '--enable-unsafe-swiftshader', '--no-first-run',
                 '--disable-background-networking', '--disable-component-update', '--disable-sync',
                 '--autoplay-policy=document-user-activation-required'];
  if (process.getuid?.() === 0) flags.push('--no-sandbox');
  const chrome = await chromeLauncher.launch({chromePath: findChromium(), chromeFlags: flags,
                                             userDataDir: profile, logLevel: 'silent'});
  let failed = 0;
  try {
    const result = await lighthouse(server.url, {
      port: chrome.port, output: 'json', logLevel: 'error',
      onlyCategories: ['performance', ...checked],
    });
    const lhr = result.lhr;
    if (jsonOut) writeFileSync(jsonOut, result.report);
    if (lhr.runtimeError) throw new Error(`lighthouse: ${lhr.runtimeError.code} ${lhr.runtimeError.message}`);
    const metric = (id) => lhr.audits[id] && lhr.audits[id].displayValue;
    for (const [id, category] of Object.entries(lhr.categories)) {
      const score = category.score;
      const missed = category.auditRefs
        .filter((r) => r.weight > 0 && lhr.audits[r.id].score !== null && lhr.audits[r.id].score < 1)
        .map((r) => `${r.id} ${lhr.audits[r.id].score}`);
      const ok = !checked.includes(id) || score === 1;
      if (!ok) failed++;
      const extra = id === 'performance'
        ? ` (first contentful paint ${metric('first-contentful-paint')}, largest ${metric('largest-contentful-paint')}, ` +
          `total blocking ${metric('total-blocking-time')}, layout shift ${metric('cumulative-layout-shift')}, ` +
          `speed index ${metric('speed-index')})`
        : '';
      console.log(`${ok ? 'ok  ' : 'FAIL'} lighthouse ${id}: ${score === null ? 'not measured' : score.toFixed(2)}${extra}` +
                  `${missed.length ? '; below 1: ' + missed.join(', ') : ''}`);
    }
  } finally {
    await chrome.kill();
    server.stop();
    rmSync(profile, {recursive: true, force: true});
  }
  console.log(`${checked.length - failed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
