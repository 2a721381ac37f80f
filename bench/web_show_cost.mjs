// The renderer's share of a core during the show (10-40 s after the tap), on an emulated phone:
// the site playing a greeting from its link, the greeting page, and a <video> element playing
// the exported MP4 of the same greeting, with its sound as the pages play theirs (see
// web_show_cost.sh).
import { createServer } from 'node:http';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { extname, join, normalize } from 'node:path';
import { withBrowser } from '../tests/browser/page_checks.mjs';
import { rendererSeconds, sleep } from './renderer_cpu.mjs';

const [site, work] = process.argv.slice(2);
writeFileSync(join(work, 'video.html'), '<!doctype html><meta name="viewport" ' +
  'content="width=device-width, initial-scale=1"><body style="margin:0;background:#000">' +
  '<video src="greeting.mp4" playsinline style="width:100%;aspect-ratio:4/3"></video>');

// /site/ is the browser build's site, anything else the work folder.
const types = { '.html': 'text/html', '.htm': 'text/html', '.js': 'text/javascript',
  '.wasm': 'application/wasm', '.css': 'text/css', '.mp4': 'video/mp4' };
const server = createServer((request, response) => {
  const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
  const [root, name] = path.startsWith('/site/') ? [site, path.slice(6) || 'index.html'] :
    [work, path.slice(1)];
  const file = join(root, name);
  if (name.startsWith('..') || !existsSync(file)) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { 'content-type': types[extname(name).toLowerCase()] ??
    'application/octet-stream' }).end(readFileSync(file));
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const base = `http://127.0.0.1:${server.address().port}`;
const from = 10;
const to = 40;

try {
  await withBrowser(async (browser) => {
    const pid = browser.process().pid;
    const share = async (what, address, start) => {
      const page = await browser.newPage();
      await page.setViewport({ width: 393, height: 851, deviceScaleFactor: 3, isMobile: true,
        hasTouch: true });
      await page.goto(address);
      await start(page);
      const started = Date.now();
      await sleep(from);
      const pictures = () => page.evaluate(() => (window.jubilora ? window.jubilora.frames :
        document.querySelector('video').getVideoPlaybackQuality().totalVideoFrames));
      const cpu = rendererSeconds(pid);
      const shown = await pictures();
      const at = Date.now();
      await sleep(to - from);
      const used = rendererSeconds(pid) - cpu;
      const seconds = (Date.now() - at) / 1000;
      console.log(`${what}: ${((100 * used) / seconds).toFixed(2)} % of a core, ` +
        `${((await pictures() - shown) / seconds).toFixed(1)} pictures a second ` +
        `(${from}-${to} s of ${((Date.now() - started) / 1000).toFixed(0)} s)`);
      await page.close();
      return used / seconds;
    };
    const tapToStart = async (page) => {
      await page.waitForFunction(() => window.jubilora && window.jubilora.firstFrameAt !== null,
        { polling: 50 });
      await page.tap('#monitor');
    };
    const link = await share('the site playing the greeting link', `${base}/site/index.html` +
      '#for=ANNA&age=7', tapToStart);
    const greetingPage = await share('GREETING.HTM', `${base}/GREETING.HTM`, tapToStart);
    const video = await share('<video> playing the exported MP4', `${base}/video.html`,
      async (page) => {
        // Started by a tap, as a person would, so that it plays with its sound as the page does.
        await page.evaluate(() => document.body.addEventListener('click',
          () => document.querySelector('video').play(), { once: true }));
        await page.tap('video');
        await page.waitForFunction(() => !document.querySelector('video').paused &&
          !document.querySelector('video').muted, { polling: 50 });
      });
    console.log(`the site against the video: ${(link / video).toFixed(2)}; the greeting page ` +
      `against the video: ${(greetingPage / video).toFixed(2)}`);
  });
} finally {
  server.close();
}
