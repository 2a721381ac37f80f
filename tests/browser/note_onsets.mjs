// Compares where the notes begin in two recordings of a greeting: the native WAV's sound and a
// video's, each as 16-bit mono samples at 48 kHz. A note begins where the sound rises out of a
// silence of at least 10 ms and grows loud within 10 ms; the video's sound begins OFFSET seconds into the WAV's (the speed
// measurement), is lossy, and every note must begin within one frame of the WAV's.
//
// Usage: node note_onsets.mjs WAV_PCM VIDEO_PCM OFFSET_SECONDS FRAMES_PER_SECOND
import { readFileSync } from 'node:fs';

const [wavFile, videoFile, offsetText, fpsText] = process.argv.slice(2);
const rate = 48000;
const loud = 0.3 * 32768;
const quiet = 0.05 * 32768;
const silence = rate / 100;

function onsets(file) {
  const bytes = readFileSync(file);
  const samples = new Int16Array(bytes.buffer, bytes.byteOffset, bytes.length / 2);
  const found = [];
  let quietFor = silence;
  // Where the sound rose out of a silence; a note when it grows loud soon after.
  let rising = -1;
  for (let i = 0; i < samples.length; i += 1) {
    const level = Math.abs(samples[i]);
    if (level >= quiet) {
      if (quietFor >= silence) rising = i;
      quietFor = 0;
    } else {
      quietFor += 1;
    }
    if (rising >= 0 && level >= loud) {
      found.push(rising / rate);
      rising = -1;
    } else if (rising >= 0 && i - rising > silence) {
      rising = -1;
    }
  }
  return found;
}

const frame = 1 / Number(fpsText);
const wav = onsets(wavFile).map((t) => t - Number(offsetText));
const video = onsets(videoFile);
const unmatched = wav.filter((t) => !video.some((v) => Math.abs(v - t) <= frame));
const extra = video.filter((v) => !wav.some((t) => Math.abs(v - t) <= frame));
const nearest = (t) => Math.min(...video.map((v) => Math.abs(v - t)));
const worst = Math.max(...wav.map(nearest));
const ok = wav.length > 10 && unmatched.length === 0 && extra.length === 0;
const times = (list) => list.slice(0, 5).map((t) => t.toFixed(3)).join(' ');
console.log(`${ok ? 'ok  ' : 'FAIL'} ${wav.length} notes begin in the WAV, ${video.length} in the ` +
  `video, at most ${(worst * 1000).toFixed(1)} ms apart; unmatched: ${times(unmatched)}; ` +
  `extra: ${times(extra)}`);
process.exit(ok ? 0 : 1);
