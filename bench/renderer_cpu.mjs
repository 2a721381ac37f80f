// The processor time Chromium's renderers take, for the browser benchmarks.
import { readFileSync, readdirSync } from 'node:fs';

const ticksPerSecond = 100;

// The processor time, in seconds, of the renderer processes this browser has started: those
// whose chain of parents reaches the browser process.
export function rendererSeconds(browserPid) {
  const processes = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const renderer = readFileSync(`/proc/${entry}/cmdline`, 'utf8').includes('--type=renderer');
      processes.set(Number(entry), { parent: Number(fields[1]), renderer,
        ticks: Number(fields[11]) + Number(fields[12]) });
    } catch {
      // A process that has just ended.
    }
  }
  let ticks = 0;
  for (const [pid, process] of processes) {
    if (!process.renderer) continue;
    let ancestor = pid;
    while (ancestor > 1 && ancestor !== browserPid) ancestor = processes.get(ancestor)?.parent ?? 1;
    if (ancestor === browserPid) ticks += process.ticks;
  }
  return ticks / ticksPerSecond;
}

export const sleep = (seconds) => new Promise((resolve) => setTimeout(resolve, seconds * 1000));
