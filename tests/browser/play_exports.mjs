// Plays exported greetings in the system's Chromium, headless, in a page with a video element:
// each file reports its duration, plays to its end, and shows the scene of a moment mid-way.
//
// Usage: node play_exports.mjs FOLDER LENGTH_SECONDS FRAMES_PER_SECOND MOMENT_SECONDS FILE...
// FOLDER holds the files, moment.png (the headless host's screenshot at MOMENT_SECONDS) and
// other.png (one of another scene); a screenshot of each page is left there as FILE.png.
import { createServer } from 'node:http';
import { readFileSync, existsSync } from 'node:fs';
import { extname, join } from 'node:path';
import { check, failed, withBrowser } from './page_checks.mjs';

const [folder, lengthText, fpsText, momentText, ...files] = process.argv.slice(2);
const length = Number(lengthText);
const frame = 1 / Number(fpsText);
const moment = Number(momentText);

const types = { '.html': 'text/html', '.png': 'image/png', '.mp4': 'video/mp4',
  '.webm': 'video/webm' };
const page_html = `<!doctype html><body style="margin:0;background:#000">
<video id="v" muted playsinline preload="auto"></video></body>`;

// Files of the folder only, by their plain names.
const server = createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, 'http://x').pathname.slice(1));
  if (name === 'page.html') {
    response.writeHead(200, { 'content-type': 'text/html' }).end(page_html);
    return;
  }
  if (name.includes('/') || !existsSync(join(folder, name))) {
    response.writeHead(404).end();
    return;
  }
  const bytes = readFileSync(join(folder, name));
  const range = /bytes=(\d+)-(\d*)/.exec(request.headers.range ?? '');
  const type = types[extname(name)] ?? 'application/octet-stream';
  if (!range) {
    response.writeHead(200, { 'content-type': type, 'accept-ranges': 'bytes' }).end(bytes);
    return;
  }
  const first = Number(range[1]);
  const last = range[2] ? Number(range[2]) : bytes.length - 1;
  response.writeHead(206, { 'content-type': type, 'accept-ranges': 'bytes',
    'content-range': `bytes ${first}-${last}/${bytes.length}` }).end(bytes.subarray(first, last + 1));
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const base = `http://127.0.0.1:${server.address().port}`;

try {
  await withBrowser(async (browser) => {
    for (const file of files) {
      const page = await browser.newPage();
      await page.setViewport({ width: 640, height: 480 });
      await page.goto(`${base}/page.html`);
      const result = await page.evaluate(async (url, moment) => {
        const video = document.getElementById('v');
        const once = (name) => new Promise((resolve, reject) => {
          video.addEventListener(name, resolve, { once: true });
          video.addEventListener('error', () => reject(new Error(
            `cannot play: ${video.error && video.error.message} (${video.error && video.error.code})`)),
          { once: true });
        });
        const loaded = once('loadedmetadata');
        video.src = url;
        await loaded;
        const duration = video.duration;
        const size = [video.videoWidth, video.videoHeight];
        // Played to the end, quickly.
        video.playbackRate = 16;
        const ended = once('ended');
        await video.play();
        await ended;
        const endedAt = video.currentTime;
        // Then shown at the moment, a little past the frame's start so the frame is certain.
        const seeked = once('seeked');
        video.currentTime = moment + 0.01;
        await seeked;
        // How far the picture is from each screenshot, on average over its pixels and colours.
        const distance = async (png) => {
          const image = new Image();
          image.src = png;
          await image.decode();
          const canvas = document.createElement('canvas');
          [canvas.width, canvas.height] = size;
          const context = canvas.getContext('2d', { willReadFrequently: true });
          context.drawImage(video, 0, 0);
          const shown = context.getImageData(0, 0, size[0], size[1]).data;
          context.imageSmoothingEnabled = false;
          context.drawImage(image, 0, 0, size[0], size[1]);
          const expected = context.getImageData(0, 0, size[0], size[1]).data;
          let total = 0;
          for (let i = 0; i < shown.length; i += 4) {
            for (let c = 0; c < 3; c += 1) total += Math.abs(shown[i + c] - expected[i + c]);
          }
          return total / (3 * size[0] * size[1]);
        };
        return { duration, size, endedAt, atMoment: await distance('moment.png'),
          toOther: await distance('other.png') };
      }, `${base}/${file}`, moment);
      await page.screenshot({ path: join(folder, `${file}.png`) });
      await page.close();

      console.log(`${file}: ${JSON.stringify(result)}`);
      check(Math.abs(result.duration - length) <= frame, `${file}: duration ${result.duration} s`);
      check(Math.abs(result.endedAt - result.duration) <= frame, `${file}: played to the end`);
      check(result.atMoment < 16 && result.toOther > 4 * result.atMoment,
        `${file}: the picture at ${moment} s is that moment's scene`);
    }
  }, ['--autoplay-policy=no-user-gesture-required']);
} finally {
  server.close();
}
process.exit(failed() === 0 ? 0 : 1);
