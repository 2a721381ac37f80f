// What the page tests share: Chromium started headless from the system, the checks' report, and
// pictures compared with the headless host's screenshots.
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join } from 'node:path';
import puppeteer from 'puppeteer-core';

let failures = 0;
export function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures += 1;
}
export function failed() {
  return failures;
}

// Runs `body(browser)` with a fresh Chromium profile, removed afterwards; `extra` are further
// switches for Chromium.
export async function withBrowser(body, extra = []) {
  const profile = mkdtempSync(join(tmpdir(), 'jubilora-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
      `--user-data-dir=${profile}`, ...extra],
  });
  try {
    return await body(browser);
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

// A screenshot turned into RGB bytes (by the test script) as the page's captures hold them.
export function screenshotHex(rgbFile) {
  return readFileSync(rgbFile).toString('hex');
}

// How many pixels of two pictures in hexadecimal RGB differ.
export function differingPixels(a, b) {
  if (a.length !== b.length) return Infinity;
  let count = 0;
  for (let i = 0; i < a.length; i += 6) {
    if (a.slice(i, i + 6) !== b.slice(i, i + 6)) count += 1;
  }
  return count;
}

// The page's state as the tests read it back.
export async function pageState(page) {
  return page.evaluate(() => ({
    started: window.jubilora.started,
    overlay: !document.getElementById('overlay').hidden,
    failure: document.getElementById('failure').hidden ? '' :
      document.getElementById('failure').textContent,
    frames: window.jubilora.frames,
    tones: window.jubilora.tones.length,
    captures: window.jubilora.captures.length,
    endStatus: window.jubilora.endStatus,
    status: document.getElementById('status').textContent,
  }));
}

// Waits until `condition(state)` holds, looking every quarter second, for at most `seconds`.
export async function waitFor(page, condition, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const state = await pageState(page);
    if (condition(state)) return state;
    if (Date.now() > until) return state;
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
}

// Serves the files of `folder` (by their plain names) on 127.0.0.1, an address the browser takes
// as secure; `index.html` for the bare address. Returns the server and its address.
export async function serveFolder(folder) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript',
    '.wasm': 'application/wasm' };
  const server = createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://x').pathname.slice(1));
    if (name === '') name = 'index.html';
    if (name.includes('/') || !existsSync(join(folder, name))) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'content-type': types[extname(name)] ?? 'application/octet-stream' })
      .end(readFileSync(join(folder, name)));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, base: `http://127.0.0.1:${server.address().port}` };
}

// The whole program's page with its video maker opened, making videos of `width` pixels across
// at `fps` frames a second (smaller and fewer than a user's, for speed).
export async function openVideoMaker(page, base, fps, width) {
  await page.evaluateOnNewDocument((framesPerSecond, pixelsAcross) => {
    window.jubiloraVideoFps = framesPerSecond;
    window.jubiloraVideoWidth = pixelsAcross;
  }, Number(fps), Number(width));
  await page.goto(`${base}/index.html`);
  await page.waitForSelector('#save-video:not([hidden])', { timeout: 30000 });
  await page.click('#save-video');
}
