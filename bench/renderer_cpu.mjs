// The processor time Chromium's renderers take, for the browser benchmarks.
import { readFileSync, readdirSync } from 'node:fs';

const ticksPerSecond = 100;

// The renderer processes this browser has started (those whose chain of parents reaches the
// browser process): their processor time in seconds and their resident memory in bytes.
export function renderers(browserPid) {
  const processes = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const renderer = readFileSync(`/proc/${entry}/cmdline`, 'utf8').includes('--type=renderer');
      const rss = /VmRSS:\s+(\d+) kB/.exec(readFileSync(`/proc/${entry}/status`, 'utf8'));
      processes.set(Number(entry), { parent: Number(fields[1]), renderer,
        ticks: Number(fields[11]) + Number(fields[12]), bytes: rss ? Number(rss[1]) * 1024 : 0 });
    } catch {
      // A process that has just ended.
    }
  }
  const total = { seconds: 0, bytes: 0 };
  for (const [pid, process] of processes) {
    if (!process.renderer) continue;
    let ancestor = pid;
    while (ancestor > 1 && ancestor !== browserPid) ancestor = processes.get(ancestor)?.parent ?? 1;
    if (ancestor !== browserPid) continue;
    total.seconds += process.ticks / ticksPerSecond;
    total.bytes += process.bytes;
  }
  return total;
}

// The processor time, in seconds, of the renderers this browser has started.
export const rendererSeconds = (browserPid) => renderers(browserPid).seconds;

export const sleep = (seconds) => new Promise((resolve) => setTimeout(resolve, seconds * 1000));
