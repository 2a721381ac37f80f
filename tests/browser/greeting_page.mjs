// Opens a greeting page from a file, with no server, in the system's Chromium: it waits for a
// click, then plays; the pictures at the moments asked for equal the headless host's screenshots
// of those moments, the tones it scheduled are the greeting's, and it ends on the last picture.
//
// Usage: node greeting_page.mjs FOLDER MOMENT_SECONDS...
// FOLDER holds GREETING.HTM, tones.txt (the headless host's tones), moment-N.rgb (its screenshot
// at each moment), other-N.rgb (the same moment for another recipient) and final.rgb.
import { readFileSync } from 'node:fs';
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
  check(await page.evaluate(() => document.getElementById('overlay').textContent) ===
    'Click or press a key to start', 'asks for a click or a key');

  await page.mouse.click(400, 200);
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
  check(result.audio === 'worklet' || result.audio === 'script-processor',
    `the page's audio plays them (${result.audio})`);
  check(result.title.includes('ANNA'), `the page's title names the recipient: ${result.title}`);
});
process.exit(failed() === 0 ? 0 : 1);
