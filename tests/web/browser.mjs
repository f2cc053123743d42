// Headless Chromium (Debian's, found on PATH) driven by puppeteer-core, and the local server
// of a folder: shared by the browser test and the web benchmark.
import {spawn, execFileSync} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, dirname} from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

export const repo = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

export function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (scripts/setup-web installs it)');
}

// A browser with a profile of its own, removed when it closes.
export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'quillopa-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--autoplay-policy=document-user-activation-required', '--enable-unsafe-swiftshader',
                `--user-data-dir=${profile}`,
                '--window-size=1024,768'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: findChromium(), headless: true, args,
                                          defaultViewport: {width: 1024, height: 768},
                                          protocolTimeout: 600000});
  const close = browser.close.bind(browser);
  browser.close = async () => {
    try { await close(); } finally { rmSync(profile, {recursive: true, force: true}); }
  };
  return browser;
}

// Serves dir on 127.0.0.1 at a free port; resolves to {url, stop, running}. Options: script,
// another copy of the server to run; the rest go to spawn (a uid, a cwd).
export function serve(dir, options = {}) {
  const {script = join(repo, 'web', 'serve.mjs'), ...spawnOptions} = options;
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [script, dir, '--port', '0'],
                        {stdio: ['ignore', 'pipe', 'inherit'], ...spawnOptions});
    let out = '', exited = false;
    child.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/http:\/\/\S+\//);
      if (m) resolve({url: m[0], stop: () => child.kill('SIGTERM'), running: () => !exited});
    });
    child.on('exit', (code) => {
      exited = true;
      reject(new Error(`the server stopped (${code})`));
    });
  });
}
