// Opens a greeting page from a file, with no server, in the system's Chromium: before the tap it
// says what it is (to a link preview and a mail reader without scripts too), its picture fills
// a landscape phone's window and any narrow one, it prints the picture; it waits for a click,
// then plays; the pictures at the moments asked for equal the headless host's screenshots of
// those moments, the tones it scheduled are the greeting's, the music stays in step with the
// pictures after the page was frozen a while, and it ends on the last picture with "Play again".
//
// Usage: node greeting_page.mjs FOLDER MOMENT_SECONDS...
// FOLDER holds GREETING.HTM, tones.txt (the headless host's tones), moment-N.rgb (its screenshot
// at each moment), other-N.rgb (the same moment for another recipient) and final.rgb.
import { readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { join } from 'node:path';
import { check, differingPixels, failed, pageState, screenshotHex, waitFor, withBrowser }
  from './page_checks.mjs';

const [folder, ...momentTexts] = process.argv.slice(2);
const moments = momentTexts.map((text) => ({ afterKeys: 0, ms: Number(text) * 1000 }));
const expectedTones = readFileSync(join(folder, 'tones.txt'), 'utf8').trim().split('\n')
  .map((line) => line.split(' ').map(Number));

await withBrowser(async (browser) => {
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 600 });
  await page.evaluateOnNewDocument((wanted) => { window.jubiloraMoments = wanted; }, moments);
  await page.goto(`file://${join(folder, 'GREETING.HTM')}`);

  // Nothing plays before a click.
  const before = await waitFor(page, (state) => state.frames > 0 && state.overlay, 20);
  await new Promise((resolve) => setTimeout(resolve, 2000));
  const waiting = await pageState(page);
  check(before.overlay && waiting.overlay && !waiting.started && waiting.tones === 0 &&
    waiting.captures === 0, `waits for a click: ${JSON.stringify(waiting)}`);

  // What it is, before the tap and without its script.
  const told = await page.evaluate(() => {
    const meta = (what) => document.querySelector(`meta[${what}]`)?.getAttribute('content');
    const intro = document.getElementById('intro');
    return { intro: intro.innerText, introShown: intro.getBoundingClientRect().height > 0,
      title: document.title, ogTitle: meta('property="og:title"'),
      ogDescription: meta('property="og:description"'),
      icon: document.querySelector('link[rel="icon"]')?.getAttribute('href') ?? '',
      noscript: [...document.querySelectorAll('body noscript')].map((n) => n.textContent).join('') };
  });
  check(told.introShown && told.intro.includes('A birthday greeting for ANNA') &&
    told.intro.includes('Tap or press a key to play (with sound)'),
    `says what it is before the tap: ${JSON.stringify(told.intro)}`);
  check(told.ogTitle === 'A birthday greeting for ANNA' && told.ogDescription,
    `a link preview names the greeting: ${told.ogTitle} / ${told.ogDescription}`);
  check(told.icon.startsWith('data:image/'), 'its icon is in the page itself');
  check(told.noscript.includes('A birthday greeting for ANNA'),
    `a reader without scripts is told what it is: ${told.noscript}`);
  const fileTitle = readFileSync(join(folder, 'GREETING.HTM'), 'utf8').match(/<title>([^<]*)</);
  check(fileTitle && fileTitle[1] === 'A birthday greeting for ANNA',
    `the file's own title names the recipient: ${fileTitle && fileTitle[1]}`);

  const size = statSync(join(folder, 'GREETING.HTM')).size;
  check(size < 1.5 * 1024 * 1024, `one file under 1.5 MB (${size} bytes)`);

  // The picture fills the room it has, in 4:3: a landscape phone with its browser bars, and
  // windows narrower than the screen.
  for (const [width, height] of [[740, 330], [280, 500], [200, 150], [800, 600]]) {
    await page.setViewport({ width, height });
    await new Promise((resolve) => setTimeout(resolve, 300));
    const box = await page.evaluate(() => {
      const r = document.getElementById('screen').getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
    });
    const fits = box.left >= 0 && box.top >= 0 && box.right <= width && box.bottom <= height;
    const fills = box.right - box.left >= Math.min(width, height * 4 / 3) - 2;
    check(fits && fills, `at ${width}x${height} the picture fills its room: ${JSON.stringify(box)}`);
  }

  // Printed, the page is the picture.
  await page.emulateMediaType('print');
  const printed = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    const intro = document.getElementById('intro');
    return { width: r.width, height: r.height,
      intro: getComputedStyle(intro).display };
  });
  await page.emulateMediaType(null);
  check(printed.width > 300 && printed.height > 200 && printed.intro === 'none',
    `printing prints the picture: ${JSON.stringify(printed)}`);

  check(await page.evaluate(() => !document.getElementById('fullscreen').hidden),
    'offers full screen');

  await page.mouse.click(400, 200);
  check(await page.evaluate(() => document.getElementById('intro').hidden), 'the words go at the tap');

  // A phone's background freezes the page a while; the music goes on in step with the pictures.
  await new Promise((resolve) => setTimeout(resolve, 20000));
  const session = await page.target().createCDPSession();
  await session.send('Page.setWebLifecycleState', { state: 'frozen' });
  await new Promise((resolve) => setTimeout(resolve, 5000));
  await session.send('Page.setWebLifecycleState', { state: 'active' });
  const leadsBefore = await page.evaluate(() => window.jubilora.toneDrifts.length);
  await new Promise((resolve) => setTimeout(resolve, 15000));
  const leads = await page.evaluate((from) => window.jubilora.toneDrifts.slice(from), leadsBefore);
  check(leads.length > 0 && leads.every((lead) => lead > -0.05 && lead < 0.3),
    `after the freeze the tones are placed in step: ${leads.length} tones, off by ` +
    `${Math.min(...leads).toFixed(3)} to ${Math.max(...leads).toFixed(3)} s`);

  const end = await waitFor(page, (state) => state.endStatus !== null || state.failure !== '',
    300);
  check(end.endStatus === 0 && end.failure === '', `plays to its end: ${JSON.stringify(end)}`);

  const result = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let last = '';
    for (let i = 0; i < data.length; i += 4) {
      last += [data[i], data[i + 1], data[i + 2]].map((c) => c.toString(16).padStart(2, '0'))
        .join('');
    }
    return { captures: window.jubilora.captures, tones: window.jubilora.tones, last,
      audio: window.jubilora.audioKind, title: document.title };
  });

  moments.forEach((moment, n) => {
    const shown = result.captures[n] ?? '';
    const expected = screenshotHex(join(folder, `moment-${n}.rgb`));
    const other = screenshotHex(join(folder, `other-${n}.rgb`));
    check(differingPixels(shown, expected) === 0,
      `at ${moment.ms / 1000} s the page shows the headless host's picture ` +
      `(${differingPixels(shown, expected)} pixels differ)`);
    check(differingPixels(shown, other) > 0,
      `at ${moment.ms / 1000} s the picture holds the recipient's name ` +
      `(${differingPixels(shown, other)} pixels differ from another name's)`);
  });
  check(differingPixels(result.last, screenshotHex(join(folder, 'final.rgb'))) === 0,
    'ends on the last picture');

  const tones = result.tones.map((tone) => [Math.round(tone.start * 1000),
    Math.round(tone.end * 1000), tone.frequency]);
  check(tones.length === expectedTones.length,
    `scheduled ${tones.length} tones, the greeting has ${expectedTones.length}`);
  const firstDifferent = tones.findIndex((tone, i) => !expectedTones[i] ||
    tone.some((value, j) => value !== expectedTones[i][j]));
  check(firstDifferent === -1, `the tones' times and pitches are the greeting's` +
    (firstDifferent === -1 ? '' : ` (tone ${firstDifferent}: ${tones[firstDifferent]} against ` +
      `${expectedTones[firstDifferent]})`));
  check(result.audio === 'buffers',
    `the page's audio plays them (${result.audio})`);
  check(result.title.includes('ANNA'), `the page's title names the recipient: ${result.title}`);

  // "Play again" starts the page again from its start.
  check(await page.evaluate(() => !document.getElementById('replay').hidden), 'offers to play again');
  // Pressed a moment after this call returns, so that the page's reload cannot cut it off.
  await page.evaluate(() => setTimeout(() => document.getElementById('replay').click(), 100));
  let reloaded = false;
  for (let tries = 0; tries < 120 && !reloaded; ++tries) {
    await new Promise((resolve) => setTimeout(resolve, 500));
    reloaded = await page.evaluate(() => performance.getEntriesByType('navigation')[0].type ===
      'reload' && window.jubilora !== undefined && window.jubilora.frames > 0).catch(() => false);
  }
  check(reloaded, 'play again opens the page again');
  const again = await waitFor(page, (state) => state.frames > 0 && state.overlay, 20);
  check(!again.started && await page.evaluate(() => !document.getElementById('intro').hidden),
    `play again opens the greeting at its start: ${JSON.stringify(again)}`);

  // Full screen from its button, pressed as a user presses it.
  const button = await page.evaluate(() => {
    const r = document.getElementById('fullscreen').getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  await page.mouse.click(button.x, button.y);
  const full = await Promise.race([
    page.evaluate(() => new Promise((resolve) => setTimeout(
      () => resolve(document.fullscreenElement !== null), 500))),
    new Promise((resolve) => setTimeout(() => resolve('no answer'), 15000))]);
  check(full === true, `the full-screen button fills the screen (${full})`);
});

// The same file from a web address plays as well.
const server = createServer((request, response) => {
  response.writeHead(200, { 'Content-Type': 'text/html' });
  response.end(readFileSync(join(folder, 'GREETING.HTM')));
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
await withBrowser(async (browser) => {
  const page = await browser.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/GREETING.HTM`);
  await waitFor(page, (state) => state.frames > 0 && state.overlay, 20);
  await page.mouse.click(100, 100);
  const playing = await waitFor(page, (state) => state.tones > 0 || state.failure !== '', 60);
  check(playing.tones > 0 && playing.failure === '',
    `from a web address it plays: ${JSON.stringify(playing)}`);
});
server.close();
process.exit(failed() === 0 ? 0 : 1);
