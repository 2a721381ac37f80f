// "Save as video" in the whole program served to the system's Chromium: a name the details form
// refuses makes no video; a video made in the page for a recipient typed with an accent,
// cancelled once part-way (nothing kept, nothing downloaded), then made to the end and
// downloaded under the recipient's name; a browser without WebCodecs is told so. What the page
// said goes to RESULT_JSON for the test script, which reads the file back.
//
// Usage: node video_maker_page.mjs SITE DOWNLOADS FRAMES_PER_SECOND WIDTH RESULT_JSON
import { existsSync, readdirSync, writeFileSync } from 'node:fs';
import { check, failed, openVideoMaker, serveFolder, withBrowser } from './page_checks.mjs';

const [site, downloads, fps, width, resultFile] = process.argv.slice(2);
const { server, base } = await serveFolder(site);

async function maker(page) {
  return page.evaluate(() => {
    const v = window.jubiloraVideo;
    return { state: v.state, framesDone: v.framesDone, totalFrames: v.totalFrames,
      codecs: v.codecs, fileName: v.fileName, hasFile: v.file !== null, worker: v.worker !== null,
      message: document.getElementById('video-message').textContent,
      progress: document.getElementById('video-count').textContent, seconds: v.seconds };
  });
}

const downloaded = () => readdirSync(downloads).filter((name) => !name.endsWith('.crdownload'));

try {
  await withBrowser(async (browser) => {
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads,
      eventsEnabled: true });
    const page = await browser.newPage();
    await openVideoMaker(page, base, fps, width);
    // A name the details form would refuse makes no video, and says why.
    await page.type('#video-name', 'Zoë2');
    await page.type('#video-age', '7');
    await page.click('#video-make');
    await page.waitForFunction(() => window.jubiloraVideo.state !== 'making', { timeout: 60000 });
    const refused = await maker(page);
    check(refused.state === 'failed' && refused.message.includes("'Zoë2' refused") &&
      !refused.hasFile, `a name with a digit is refused: ${refused.message}`);
    await page.$eval('#video-name', (input) => { input.value = ''; });
    await page.type('#video-name', 'Zoë');

    // Cancelled part-way: the worker ends and nothing is kept or downloaded.
    await page.click('#video-make');
    await page.waitForFunction(() => window.jubiloraVideo.framesDone > 0, { timeout: 120000 });
    await page.click('#video-cancel');
    await new Promise((resolve) => setTimeout(resolve, 2000));
    const cancelled = await maker(page);
    check(cancelled.state === 'cancelled' && !cancelled.hasFile && !cancelled.worker &&
      downloaded().length === 0, `cancelling leaves nothing: ${JSON.stringify(cancelled)}`);

    // Made to the end, the progress shown on the way.
    await page.click('#video-make');
    const progress = new Set();
    for (;;) {
      const now = await maker(page);
      if (now.state !== 'making') break;
      if (now.progress) progress.add(now.progress);
      await new Promise((resolve) => setTimeout(resolve, 500));
    }
    const made = await maker(page);
    check(made.state === 'done', `the video is made: ${JSON.stringify(made)}`);
    check(progress.size >= 3 && [...progress].every((line) => /^frame \d+ of \d+, about \d+ s left$/
      .test(line)), `the progress counts frames and time left (${progress.size} lines seen)`);
    check(made.fileName === `greeting-for-ZOE.${made.codecs && made.codecs.container}`,
      `named after the recipient as the greeting has it: ${made.fileName}`);
    const said = made.codecs ?
      `${made.codecs.video} and ${made.codecs.sound} in ${made.codecs.container.toUpperCase()}` : '';
    check(made.message.toUpperCase().includes(said.toUpperCase()) && said !== '',
      `the page says what it made: ${made.message}`);
    await page.click('#video-download');
    const until = Date.now() + 30000;
    while (downloaded().length === 0 && Date.now() < until) {
      await new Promise((resolve) => setTimeout(resolve, 250));
    }
    check(downloaded().length === 1, `downloaded: ${downloaded().join(' ')}`);
    writeFileSync(resultFile, JSON.stringify(made));

    // Without WebCodecs the page says so and makes nothing.
    const bare = await browser.newPage();
    await bare.evaluateOnNewDocument(() => { delete window.VideoEncoder; });
    await bare.goto(`${base}/index.html`);
    await bare.waitForSelector('#save-video:not([hidden])', { timeout: 30000 });
    await bare.click('#save-video');
    const without = await bare.evaluate(() => ({
      message: document.getElementById('video-message').textContent,
      disabled: document.getElementById('video-make').disabled }));
    check(without.disabled && without.message.includes('no WebCodecs'),
      `without WebCodecs the page says so: ${without.message}`);
  });
} finally {
  server.close();
}
process.exit(failed() === 0 && existsSync(resultFile) ? 0 : 1);
