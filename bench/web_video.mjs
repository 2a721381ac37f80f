// Makes the greeting's video in the whole program's page and measures it (see web_video.sh): the
// greeting's length over the time the page took (and over the processor time its renderer took,
// which a busy machine disturbs less), and the renderer processes' peak resident memory, sampled
// every 100 ms.
import { renderers } from './renderer_cpu.mjs';
import { openVideoMaker, serveFolder, withBrowser } from '../tests/browser/page_checks.mjs';

const [site, width, fps] = process.argv.slice(2);

const { server, base } = await serveFolder(site);
try {
  await withBrowser(async (browser) => {
    const pid = browser.process().pid;
    const page = await browser.newPage();
    await openVideoMaker(page, base, fps, width);
    await page.type('#video-name', 'ANNA');
    await page.type('#video-age', '7');
    const before = renderers(pid);
    let peak = before.bytes;
    await page.click('#video-make');
    for (;;) {
      peak = Math.max(peak, renderers(pid).bytes);
      const state = await page.evaluate(() => window.jubiloraVideo.state);
      if (state !== 'making') break;
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    const made = await page.evaluate(() => {
      const v = window.jubiloraVideo;
      return { state: v.state, failure: v.failure, seconds: v.seconds, lengthUs: v.lengthUs,
        codecs: v.codecs, bytes: v.file ? v.file.size : 0, frames: v.totalFrames };
    });
    if (made.state !== 'done') throw new Error(`no video: ${JSON.stringify(made)}`);
    const length = made.lengthUs / 1e6;
    const processor = renderers(pid).seconds - before.seconds;
    const mib = (bytes) => (bytes / 1048576).toFixed(0);
    console.log(`video ${width}x${(width * 3) / 4} at ${fps} frames a second, ` +
      `${made.codecs.video} and ${made.codecs.sound} in ${made.codecs.container}: ` +
      `${made.frames} frames, ${mib(made.bytes)} MiB`);
    console.log(`greeting ${length.toFixed(1)} s, made in ${made.seconds.toFixed(1)} s: ` +
      `${(length / made.seconds).toFixed(1)} times faster than it plays (target: 10)`);
    console.log(`renderer processor time ${processor.toFixed(1)} s: ` +
      `${(length / processor).toFixed(1)} times faster than it plays on one core`);
    console.log(`renderer memory: ${mib(before.bytes)} MiB before, peak ${mib(peak)} MiB while making`);
  });
} finally {
  server.close();
}
