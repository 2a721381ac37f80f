// The whole program served to the system's Chromium: the details and the menu choices typed as
// keys, the pictures at moments after them equal to the headless host's screenshots of the same
// key script, a printout downloaded with the printer bytes and page picture of the native
// program's, and a greeting disk made in the browser's storage, still there after a reload.
//
// Usage: node whole_program_page.mjs SITE FOLDER KEYS_FILE MOMENTS_FILE
// SITE is the browser build's site folder; FOLDER holds the native run's results: the screenshot
// of each moment as moment-N.rgb, printouts/ and the greeting disk B/; downloads land in
// FOLDER/downloads. KEYS_FILE has one key a line (a key script's names, or a character);
// MOMENTS_FILE one moment a line: the number of keys before it and the milliseconds after the
// last of them.
import { createServer } from 'node:http';
import { existsSync, mkdirSync, readFileSync, readdirSync } from 'node:fs';
import { extname, join } from 'node:path';
import { check, differingPixels, failed, pageState, screenshotHex, waitFor, withBrowser }
  from './page_checks.mjs';

const [site, folder, keysFile, momentsFile] = process.argv.slice(2);
const keys = readFileSync(keysFile, 'utf8').split('\n').filter((line) => line !== '');
const moments = readFileSync(momentsFile, 'utf8').trim().split('\n').map((line) => {
  const [afterKeys, ms] = line.split(' ').map(Number);
  return { afterKeys, ms };
});
const browserKeys = { Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight',
  PgUp: 'PageUp', PgDn: 'PageDown', Space: ' ' };

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = createServer((request, response) => {
  let name = decodeURIComponent(new URL(request.url, 'http://x').pathname.slice(1));
  if (name === '') name = 'index.html';
  if (name.includes('/') || !existsSync(join(site, name))) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { 'content-type': types[extname(name)] ?? 'application/octet-stream' })
    .end(readFileSync(join(site, name)));
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const base = `http://127.0.0.1:${server.address().port}`;
const downloads = join(folder, 'downloads');
mkdirSync(downloads, { recursive: true });

// What the page keeps in the browser's storage under drive B: the files' names, and the bytes
// of one of them.
async function stored(page, name) {
  return page.evaluate((name) => new Promise((resolve, reject) => {
    const opened = indexedDB.open('/storage');
    opened.onerror = () => reject(opened.error);
    opened.onsuccess = () => {
      const store = opened.result.transaction('FILE_DATA').objectStore('FILE_DATA');
      const read = name ? store.get(`/storage/B/${name}`) : store.getAllKeys();
      read.onsuccess = () => resolve(name ? Array.from(read.result.contents) :
        read.result.filter((key) => key.startsWith('/storage/B/'))
          .map((key) => key.slice('/storage/B/'.length)).sort());
      read.onerror = () => reject(read.error);
    };
  }), name);
}

try {
  await withBrowser(async (browser) => {
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads,
      eventsEnabled: true });
    const page = await browser.newPage();
    await page.setViewport({ width: 800, height: 600 });
    await page.evaluateOnNewDocument((wanted) => { window.jubiloraMoments = wanted; }, moments);
    await page.goto(`${base}/index.html`);
    const loaded = await waitFor(page, (state) => state.overlay || state.failure !== '', 30);
    check(loaded.overlay, `the page loads and asks for a click: ${JSON.stringify(loaded)}`);
    await page.keyboard.press('Shift');

    // Each key once the program waits for one and the pictures asked for before it are taken,
    // as a key script delivers it.
    for (const [n, key] of keys.entries()) {
      const before = moments.filter((moment) => moment.afterKeys <= n).length;
      const ready = await page.waitForFunction((taken, captured) => window.jubilora.waitingForKey &&
        window.jubilora.inputTaken === taken && window.jubilora.captures.length >= captured,
      { timeout: 300000, polling: 50 }, n, before).then(() => true, () => false);
      if (!ready) {
        check(false, `the program waits for key ${n + 1} (${key})`);
        return;
      }
      await page.keyboard.press(browserKeys[key] ?? key);
    }
    const end = await waitFor(page, (state) => state.endStatus !== null || state.failure !== '',
      60);
    check(end.endStatus === 0, `the program ends after the last key: ${JSON.stringify(end)}`);

    const captures = await page.evaluate(() => window.jubilora.captures);
    moments.forEach((moment, n) => {
      const different = differingPixels(captures[n] ?? '',
        screenshotHex(join(folder, `moment-${n}.rgb`)));
      check(different === 0, `${moment.ms / 1000} s after key ${moment.afterKeys} the page ` +
        `shows the headless host's picture (${different} pixels differ)`);
    });

    // The printout's files arrive as downloads.
    const until = Date.now() + 20000;
    while (!['PRINT001.PRN', 'PRINT001.PNG'].every((name) => existsSync(join(downloads, name))) &&
      Date.now() < until) {
      await new Promise((resolve) => setTimeout(resolve, 250));
    }
    const prn = join(downloads, 'PRINT001.PRN');
    check(existsSync(prn) && readFileSync(prn).equals(
      readFileSync(join(folder, 'printouts', 'PRINT001.PRN'))),
    `the downloaded PRINT001.PRN holds the native program's printer bytes`);
    check(existsSync(join(downloads, 'PRINT001.PNG')), 'the printed page is downloaded too');

    // The greeting disk is in the browser's storage, and still there after a reload.
    // The native disk maker adds the greeting page beside the disk's files; the page has no
    // template of it to add.
    const made = readdirSync(join(folder, 'B')).filter((name) => name !== 'GREETING.HTM').sort();
    const kept = await stored(page);
    check(JSON.stringify(kept) === JSON.stringify(made),
      `the greeting disk is kept: ${kept.join(' ')}`);
    await page.reload();
    await waitFor(page, (state) => state.overlay || state.failure !== '', 30);
    const again = await stored(page);
    check(JSON.stringify(again) === JSON.stringify(made), 'and is still there after a reload');
    check(Buffer.from(await stored(page, 'NAME.DAT')).equals(readFileSync(join(folder, 'B', 'NAME.DAT'))),
      'its NAME.DAT is the native program\'s');
  });
} finally {
  server.close();
}
process.exit(failed() === 0 ? 0 : 1);
