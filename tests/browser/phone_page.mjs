// The whole program served to the system's Chromium as a phone sees it (touch, three device
// pixels a CSS pixel, portrait then landscape, no physical keyboard): the details typed as input
// events only and the menu chosen by tapping its keys, the pictures after them the headless
// host's; a card printed, whose PDF and print layout put each page on its sheet at its true
// size; a greeting disk made, whose greeting page the send panel saves as the native program
// writes it, and whose greeting link plays that recipient; the site installable and started
// again with no network.
//
// Usage: node phone_page.mjs SITE FOLDER [SHOTS]
// SITE is the browser build's site folder; FOLDER holds the native run's results: moment-N.rgb,
// link-0.rgb, printouts/, B/ and greeting.html; downloads land in FOLDER/downloads. SHOTS, when
// given, is a folder for screenshots of the phone layout in both orientations (phone_page.sh
// takes it from JUBILORA_PHONE_SHOTS); the reviewed ones are kept in tests/fixtures/phone/.
import { createServer } from 'node:http';
import { existsSync, mkdirSync, readFileSync } from 'node:fs';
import { inflateSync } from 'node:zlib';
import { extname, join, normalize } from 'node:path';
import { check, differingPixels, failed, pageState, screenshotHex, waitFor, withBrowser }
  from './page_checks.mjs';

const [site, folder, shots] = process.argv.slice(2);
const downloads = join(folder, 'downloads');
mkdirSync(downloads, { recursive: true });

const types = { '.html': 'text/html', '.htm': 'text/html', '.js': 'text/javascript',
  '.wasm': 'application/wasm', '.css': 'text/css', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json' };
const server = createServer((request, response) => {
  let name = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname.slice(1)));
  if (name === '.' || name === '') name = 'index.html';
  if (name.startsWith('..') || !existsSync(join(site, name))) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { 'content-type': types[extname(name).toLowerCase()] ??
    'application/octet-stream' }).end(readFileSync(join(site, name)));
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const base = `http://127.0.0.1:${server.address().port}`;

const portrait = { width: 393, height: 851, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  isLandscape: false };
const landscape = { ...portrait, width: 851, height: 393, isLandscape: true };

// Waits until the program waits for a key with nothing left to take, and the pictures asked for
// so far are taken.
async function programWaits(page, captured) {
  return page.waitForFunction((wanted) => window.jubilora.waitingForKey &&
    window.jubilora.input.length === 0 && window.jubilora.captures.length >= wanted,
  { timeout: 120000, polling: 50 }, captured).then(() => true, () => false);
}

async function waitForFile(name, seconds) {
  const until = Date.now() + seconds * 1000;
  while (!existsSync(join(downloads, name)) && Date.now() < until) {
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
  return existsSync(join(downloads, name)) ? readFileSync(join(downloads, name)) : null;
}

// Where the picture and the keys are, and whether the page scrolls.
async function layout(page) {
  return page.evaluate(() => {
    const box = (element) => {
      const r = element.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width,
        height: r.height };
    };
    const keys = [...document.querySelectorAll('#keys button')].map(box);
    return { picture: box(document.getElementById('screen')), keys,
      keysShown: !document.getElementById('keys').hidden,
      scrolls: document.scrollingElement.scrollHeight > innerHeight ||
        document.scrollingElement.scrollWidth > innerWidth,
      width: innerWidth, height: innerHeight, ratio: devicePixelRatio };
  });
}

// The picture is 4:3, within the screen, takes the width in portrait and the height in
// landscape (at least 90% of it), and no key covers it.
function checkLayout(shape, seen) {
  const p = seen.picture;
  check(Math.abs(p.width / p.height - 4 / 3) < 0.01, `${shape}: the picture is 4:3 ` +
    `(${p.width.toFixed(1)} x ${p.height.toFixed(1)})`);
  const filled = shape === 'portrait' ? p.width / seen.width : p.height / seen.height;
  check(filled >= 0.9 && filled <= 1.0001, `${shape}: the picture takes ${shape === 'portrait' ?
    'the width' : 'the height'} (${(100 * filled).toFixed(1)}%)`);
  check(!seen.scrolls, `${shape}: the page does not scroll`);
  check(seen.keysShown && seen.keys.length >= 12 && seen.keys.every((k) => k.width >= 40 &&
    k.height >= 40 && k.bottom <= seen.height + 0.5 && k.right <= seen.width + 0.5 &&
    (k.top >= p.bottom - 0.5 || k.left >= p.right - 0.5)),
  `${shape}: the keys to tap are shown on the screen, large, ${shape === 'portrait' ?
    'under' : 'beside'} the picture`);
}

// The pages of a PDF the browser printed: their sizes in points, and the placement of each
// picture drawn on them (the matrix before it is drawn), in points.
function printedPdf(bytes) {
  const text = bytes.toString('latin1');
  const sizes = [...text.matchAll(/\/MediaBox\s*\[\s*0 0 ([\d.]+) ([\d.]+)\s*\]/g)]
    .map((m) => [Number(m[1]), Number(m[2])]);
  const placed = [];
  for (const m of text.matchAll(/<<([^]*?)>>\s*stream\r?\n/g)) {
    if (!/\/FlateDecode/.test(m[1]) || /\/Subtype\s*\/Image/.test(m[1])) continue;
    const start = m.index + m[0].length;
    const length = Number(/\/Length (\d+)/.exec(m[1])?.[1] ?? 0);
    let content;
    try {
      content = inflateSync(bytes.subarray(start, start + length)).toString('latin1');
    } catch {
      continue;
    }
    // The matrices in force where a picture is drawn: Chromium draws each as a unit square.
    const stack = [];
    let matrix = [1, 0, 0, 1, 0, 0];
    const tokens = content.split(/\s+/);
    for (let i = 0; i < tokens.length; ++i) {
      const token = tokens[i];
      if (token === 'q') stack.push(matrix);
      else if (token === 'Q') matrix = stack.pop() ?? [1, 0, 0, 1, 0, 0];
      else if (token === 'cm') {
        const [a, b, c, d, e, f] = tokens.slice(i - 6, i).map(Number);
        const [A, B, C, D, E, F] = matrix;
        matrix = [a * A + b * C, a * B + b * D, c * A + d * C, c * B + d * D, e * A + f * C + E,
          e * B + f * D + F];
      } else if (token === 'Do') placed.push({ width: Math.hypot(matrix[0], matrix[1]),
        height: Math.hypot(matrix[2], matrix[3]) });
    }
  }
  return { sizes, placed };
}

// A PDF's objects in order, each stream inflated where it is compressed and its dictionary
// without its length and filter: what a page shows, however its streams were compressed.
function pdfObjects(bytes) {
  const text = bytes.toString('latin1');
  const objects = [];
  for (const m of text.matchAll(/\d+ 0 obj\n([^]*?)\nendobj\n/g)) {
    const stream = /^<<([^]*?)>>\nstream\n/.exec(m[1]);
    if (!stream) {
      objects.push(m[1]);
      continue;
    }
    const start = m.index + m[0].indexOf('stream\n') + 'stream\n'.length;
    const length = Number(/\/Length (\d+)/.exec(stream[1])[1]);
    let data = bytes.subarray(start, start + length);
    if (/\/FlateDecode/.test(stream[1])) data = inflateSync(data);
    objects.push(stream[1].replace(/ \/Length \d+| \/Filter \/FlateDecode/g, '') +
      data.toString('hex'));
  }
  return objects;
}

try {
  await withBrowser(async (browser) => {
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads,
      eventsEnabled: true });
    const page = await browser.newPage();
    await page.setViewport(portrait);
    await page.evaluateOnNewDocument(() => {
      window.jubiloraMoments = [{ afterKeys: 6, ms: 2000 }, { afterKeys: 7, ms: 1000 }];
      window.keyEvents = 0;
      document.addEventListener('keydown', () => { window.keyEvents += 1; }, true);
    });
    const client = await page.createCDPSession();
    await page.goto(`${base}/index.html`);
    const loaded = await waitFor(page, (state) => state.overlay || state.failure !== '', 30);
    check(loaded.overlay, `the page loads and asks for a tap: ${JSON.stringify(loaded)}`);

    // The first tap starts the program and brings up the keyboard; it is no key of the program.
    await page.tap('#monitor');
    check(await page.evaluate(() => document.activeElement.id === 'typing'),
      'a tap on the picture gives the typing field the focus, so the keyboard comes up');
    const tap = (key) => page.tap(`#keys [data-key="${key}"]`);
    const type = (text) => client.send('Input.insertText', { text });
    // A letter made on the keyboard as a composition, then committed.
    const compose = async (text) => {
      await client.send('Input.imeSetComposition', { text, selectionStart: text.length,
        selectionEnd: text.length });
      await type(text);
    };
    const steps = [
      async () => { await type('Zo'); await compose('ë'); }, () => tap('kEnter'), () => type('7'), () => tap('kEnter'), () => tap('t2'),
      () => tap('t1'), () => tap('t2'), () => tap('t1'), () => type('happy'), () => tap('kEnter'),
      () => type('birthday'), () => tap('kEnter'), () => tap('kEnter'), () => tap('kEnter'),
      () => tap('kEnter'), () => tap('t3'), () => tap('tY'), () => tap('tB'), () => tap('kEnter'),
    ];
    const capturedBefore = [0, 0, 0, 0, 1];
    for (const [n, step] of steps.entries()) {
      if (!await programWaits(page, capturedBefore[n] ?? 2)) {
        check(false, `the program waits for step ${n + 1}: ${JSON.stringify(await pageState(page))}`);
        return;
      }
      await step();
      if (n === 4) {
        // The phone's layout with the menu shown, in both orientations.
        checkLayout('portrait', await layout(page));
        if (shots) await page.screenshot({ path: join(shots, 'phone-portrait.png') });
        await page.setViewport(landscape);
        await new Promise((resolve) => setTimeout(resolve, 300));
        checkLayout('landscape', await layout(page));
        if (shots) await page.screenshot({ path: join(shots, 'phone-landscape.png') });
        await page.setViewport(portrait);
      }
    }
    check(await page.evaluate(() => window.keyEvents) === 0,
      'nothing was typed with key events');

    const captures = await page.evaluate(() => window.jubilora.captures);
    ['the menu after the details', 'the printer question'].forEach((what, n) => {
      const different = differingPixels(captures[n] ?? '',
        screenshotHex(join(folder, `moment-${n}.rgb`)));
      check(different === 0, `${what} is the headless host's picture (${different} pixels differ)`);
    });

    // The card's printout: its printer bytes and its PDF, the native program's; and its print
    // layout, one page a sheet with the picture at the sheet's size.
    const prn = await waitForFile('PRINT001.PRN', 20);
    check(prn !== null && prn.equals(readFileSync(join(folder, 'printouts', 'PRINT001.PRN'))),
      'the card\'s printer bytes are the native program\'s');
    const pdf = await waitForFile('PRINT001.PDF', 20);
    const nativePdf = readFileSync(join(folder, 'printouts', 'PRINT001.PDF'));
    // The native program draws fold guides on a card's picture; the page keeps the printed dots
    // alone, so the picture is held to the page's own and the rest to the native program's.
    const pageObjects = pdf === null ? [] : pdfObjects(pdf);
    const nativeObjects = pdfObjects(nativePdf);
    const picture = (objects) => objects.findIndex((object) => object.includes('/Subtype /Image'));
    const at = picture(pageObjects);
    const grey = await page.evaluate(() => Array.from(window.jubilora.printouts[0].pictures[0].grey,
      (v) => v.toString(16).padStart(2, '0')).join(''));
    const dictionary = (object) => object.slice(0, object.lastIndexOf('>>') + 2);
    check(at >= 0 && at === picture(nativeObjects) && pageObjects.length === nativeObjects.length &&
      pageObjects.every((object, i) => (i === at ? dictionary(object) === dictionary(nativeObjects[i])
        : object === nativeObjects[i])),
    `the card's PDF has the native program's pages, sheets and turns (${pageObjects.length} objects)`);
    check(at >= 0 && pageObjects[at].endsWith(grey) && grey.length > 0,
      'and the printed page\'s picture, compressed by the browser');
    await page.emulateMediaType('print');
    const sheets = await page.evaluate(() => [...document.querySelectorAll('.printed-page')]
      .map((sheet) => sheet.getBoundingClientRect()).map((r) => [r.width / 96, r.height / 96]));
    check(sheets.length === 1 && Math.abs(sheets[0][0] - 8.5) < 0.085 &&
      Math.abs(sheets[0][1] - 11) < 0.11,
    `printed, the card's page is a letter sheet, 8.5 x 11 in (${JSON.stringify(sheets)})`);
    const printed = printedPdf(Buffer.from(await page.pdf({ preferCSSPageSize: true,
      printBackground: true })));
    check(printed.sizes.length === 1 && printed.sizes[0][0] === 612 && printed.sizes[0][1] === 792,
      `the browser prints it on one letter page (${JSON.stringify(printed.sizes)})`);
    check(printed.placed.length === 1 && Math.abs(printed.placed[0].width - 612) < 6.12 &&
      Math.abs(printed.placed[0].height - 792) < 7.92,
    `at its true size: 612 x 792 points within 1% (${JSON.stringify(printed.placed)})`);
    await page.emulateMediaType(null);

    // The greeting disk: the panel offers it, and saves the page the native program writes.
    const panel = await page.waitForSelector('#send:not([hidden])', { timeout: 30000 })
      .then(() => true, () => false);
    check(panel, 'a panel offers to send the greeting disk just made');
    await page.tap('#save-page');
    const saved = await waitForFile('GREETING.HTM', 20);
    check(saved !== null && saved.equals(readFileSync(join(folder, 'greeting.html'))),
      'the greeting page saved from the panel is the one --export greeting.html writes');
    await page.tap('#copy-link');
    const link = await page.waitForFunction(() => {
      const field = document.getElementById('greeting-link');
      return !field.hidden && field.value;
    }, { timeout: 5000 }).then((handle) => handle.jsonValue(), () => '');
    check(link === `${base}/index.html#for=ZOE&age=7`, `the greeting link: ${link}`);
    // Save as video opens the video maker for the same recipient.
    await page.tap('#send-video');
    const videoFor = await page.waitForFunction(() => {
      const panel = document.getElementById('video-panel');
      return panel && !panel.hidden &&
        `${document.getElementById('video-name').value},${document.getElementById('video-age').value}`;
    }, { timeout: 5000 }).then((handle) => handle.jsonValue(), () => '');
    check(videoFor === 'ZOE,7', `Save as video opens the video maker for ZOE, 7 (${videoFor})`);
    await page.click('#video-close');
    await page.tap('#keys [data-key="tE"]');
    const end = await waitFor(page, (state) => state.endStatus !== null, 30);
    check(end.endStatus === 0, `the program ends: ${JSON.stringify(end)}`);

    // The link opened in a new page plays that recipient's greeting.
    const recipientPage = await browser.newPage();
    await recipientPage.setViewport(portrait);
    await recipientPage.evaluateOnNewDocument(() => {
      window.jubiloraMoments = [{ afterKeys: 0, ms: 32000 }];
    });
    await recipientPage.goto(link || `${base}/index.html#for=ZOE&age=7`);
    await waitFor(recipientPage, (state) => state.overlay || state.failure !== '', 30);
    await recipientPage.tap('#monitor');
    const played = await waitFor(recipientPage, (state) => state.captures > 0 ||
      state.failure !== '' || state.endStatus !== null, 90);
    const linkPicture = await recipientPage.evaluate(() => window.jubilora.captures[0] ?? '');
    const linkDifferent = differingPixels(linkPicture, screenshotHex(join(folder, 'link-0.rgb')));
    check(linkDifferent === 0, `the greeting link plays ZOE's greeting disk (${linkDifferent} ` +
      `pixels differ, ${JSON.stringify(played)})`);
    await recipientPage.close();

    // A link whose recipient the details form would not take says so.
    const badLink = await browser.newPage();
    await badLink.goto(`${base}/index.html#for=Z0E&age=123`);
    const refused = await waitFor(badLink, (state) => state.endStatus !== null, 30);
    check(refused.endStatus === 1 && refused.status.includes('does not hold a name'),
      `a greeting link with no name and age the form takes is refused: ${refused.status}`);
    await badLink.close();

    // Installable: the manifest and its icons, and the service worker that keeps the site.
    const install = await page.evaluate(async () => {
      const href = document.querySelector('link[rel="manifest"]').href;
      const manifest = await (await fetch(href)).json();
      const icons = await Promise.all(manifest.icons.map(async (icon) => {
        const picture = await createImageBitmap(await (await fetch(new URL(icon.src, href)))
          .blob());
        return `${picture.width}x${picture.height}` === icon.sizes;
      }));
      const worker = await navigator.serviceWorker.ready;
      return { name: manifest.name, display: manifest.display, start: manifest.start_url,
        icons: icons.length, iconsFit: icons.every(Boolean),
        largest: Math.max(...manifest.icons.map((icon) => parseInt(icon.sizes, 10))),
        worker: worker.active?.state };
    });
    check(install.name === 'Jubilora' && install.display === 'standalone' &&
      install.start === './' && install.largest >= 512 && install.iconsFit,
    `the manifest names the program, its icons and a standalone display: ${JSON.stringify(install)}`);
    check(install.worker === 'activated', `the service worker is active (${install.worker})`);

    // With no network, the site reloaded still starts.
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
    await page.reload();
    const offline = await waitFor(page, (state) => state.overlay || state.failure !== '', 30);
    check(offline.overlay && offline.failure === '',
      `with no network the site starts again: ${JSON.stringify(offline)}`);
    check(await page.evaluate(async () => (await fetch('GREETING.HTM')).ok),
      'and can still make greeting pages');
  });
} finally {
  server.closeAllConnections();
  server.close();
}
process.exit(failed() === 0 ? 0 : 1);
