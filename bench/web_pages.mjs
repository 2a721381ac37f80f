// Measures a greeting page in the system's Chromium: load to first picture, and the renderer's
// share of a core over stretches of the greeting (see web_pages.sh).
import { withBrowser } from '../tests/browser/page_checks.mjs';
import { rendererSeconds, sleep } from './renderer_cpu.mjs';

const [file, runsText] = process.argv.slice(2);
const runs = Number(runsText);

await withBrowser(async (browser) => {
  const pid = browser.process().pid;
  const loads = [];
  for (let i = 0; i < runs; ++i) {
    const page = await browser.newPage();
    await page.goto(`file://${file}`);
    await page.waitForFunction(() => window.jubilora && window.jubilora.firstFrameAt !== null,
      { polling: 10 });
    loads.push(await page.evaluate(() => window.jubilora.firstFrameAt));
    await page.close();
  }
  loads.sort((a, b) => a - b);
  console.log(`load to first picture: ${loads[Math.floor(runs / 2)].toFixed(0)} ms (median of ` +
    `${runs}; ${loads.map((t) => t.toFixed(0)).join(' ')})`);

  const page = await browser.newPage();
  await page.goto(`file://${file}`);
  await page.waitForFunction(() => window.jubilora.firstFrameAt !== null, { polling: 10 });
  await page.mouse.click(100, 100);
  const clicked = Date.now();
  const share = async (from, to) => {
    await sleep(from - (Date.now() - clicked) / 1000);
    const cpu = rendererSeconds(pid);
    const frames = await page.evaluate(() => window.jubilora.frames);
    const start = Date.now();
    await sleep(to - from);
    const seconds = (Date.now() - start) / 1000;
    const used = rendererSeconds(pid) - cpu;
    const shown = (await page.evaluate(() => window.jubilora.frames)) - frames;
    return `${((100 * used) / seconds).toFixed(1)} % of a core, ${(shown / seconds).toFixed(1)} ` +
      `pictures a second`;
  };
  console.log(`the opening picture's pause (1-6 s): ${await share(1, 6)}`);
  console.log(`the show (10-40 s): ${await share(10, 40)}`);
});
