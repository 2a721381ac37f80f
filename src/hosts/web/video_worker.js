// Makes the greeting's video in a worker of the page, so that the page stays responsive: the
// greeting runs in greeting-film.wasm as the native export runs it, its frames and sound go to
// the browser's encoders, and the muxer writes their packets into the file, all in memory.
// Asked with {name, age, fps, width}; answers {codecs}, {name, lengthUs} (the name as the
// greeting has it), {progress, total}, then {file} or {failed}.
'use strict';

const kSampleRate = 48000;
// How far the encoders and the muxer may fall behind before the greeting waits for them.
const kVideoQueue = 8;
const kSoundQueue = 32;
const kMuxQueue = 16;
const kProgressEveryMs = 100;
const kColours = { primaries: 'smpte170m', transfer: 'smpte170m', matrix: 'smpte170m',
  fullRange: false };

// H.264 High at a level that holds the frame (4.0, 5.1 or 6.0 by its macroblocks).
function h264(width, height) {
  const macroblocks = Math.ceil(width / 16) * Math.ceil(height / 16);
  const level = macroblocks <= 8192 ? '28' : macroblocks <= 36864 ? '33' : '3c';
  return 'avc1.6400' + level;
}

// The most widely playable pair the browser can encode, in this order.
async function chooseCodecs(width, height, fps) {
  const pairs = [
    { container: 'mp4', video: h264(width, height), videoName: 'H.264', muxVideo: 'avc',
      sound: 'mp4a.40.2', soundName: 'AAC', muxSound: 'aac' },
    { container: 'mp4', video: h264(width, height), videoName: 'H.264', muxVideo: 'avc',
      sound: 'opus', soundName: 'Opus', muxSound: 'opus' },
    { container: 'webm', video: 'vp09.00.40.08', videoName: 'VP9', muxVideo: 'vp9',
      sound: 'opus', soundName: 'Opus', muxSound: 'opus' },
  ];
  for (const pair of pairs) {
    const video = await videoConfig(pair.video, width, height, fps);
    if (!video) continue;
    const sound = { codec: pair.sound, sampleRate: kSampleRate, numberOfChannels: 1,
      bitrate: 96000 };
    const soundSupport = await AudioEncoder.isConfigSupported(sound).catch(() => null);
    if (!soundSupport || !soundSupport.supported) continue;
    return { ...pair, videoConfig: video, soundConfig: sound };
  }
  return null;
}

// Flat colours and still pictures: a fixed quantizer where the encoder takes one, else a rate
// that keeps the screen's edges sharp.
async function videoConfig(codec, width, height, fps) {
  const base = { codec, width, height, framerate: fps, latencyMode: 'quality' };
  if (codec.startsWith('avc1')) base.avc = { format: 'avc' };
  for (const config of [{ ...base, bitrateMode: 'quantizer' },
    { ...base, bitrateMode: 'variable', bitrate: 4000000 }]) {
    const support = await VideoEncoder.isConfigSupported(config).catch(() => null);
    if (support && support.supported) return config;
  }
  return null;
}

class Film {
  constructor(Mediabunny, codecs, fps) {
    this.mb = Mediabunny;
    this.codecs = codecs;
    this.fps = fps;
    this.total = 0;
    this.lastProgressAt = 0;
    this.soundSamples = 0;
    this.muxing = Promise.resolve();
    this.pendingAdds = 0;
    this.heldPacket = null;
    this.error = null;
    this.resume = null;
    this.quantizer = codecs.videoConfig.bitrateMode === 'quantizer';
    const format = codecs.container === 'mp4'
      ? new Mediabunny.Mp4OutputFormat({ fastStart: 'in-memory' })
      : new Mediabunny.WebMOutputFormat();
    this.output = new Mediabunny.Output({ format, target: new Mediabunny.BufferTarget() });
    this.videoSource = new Mediabunny.EncodedVideoPacketSource(codecs.muxVideo);
    this.soundSource = new Mediabunny.EncodedAudioPacketSource(codecs.muxSound);
    this.output.addVideoTrack(this.videoSource, { frameRate: fps });
    this.output.addAudioTrack(this.soundSource);
    this.videoEncoder = new VideoEncoder({
      output: (chunk, meta) => this.videoPacket(chunk, meta),
      error: (error) => this.fail(error),
    });
    this.videoEncoder.configure(codecs.videoConfig);
    this.videoEncoder.addEventListener('dequeue', () => this.resumeIfCaughtUp());
    this.soundEncoder = new AudioEncoder({
      output: (chunk, meta) => this.mux(this.soundSource,
        this.mb.EncodedPacket.fromEncodedChunk(chunk), meta),
      error: (error) => this.fail(error),
    });
    this.soundEncoder.configure(codecs.soundConfig);
    this.soundEncoder.addEventListener('dequeue', () => this.resumeIfCaughtUp());
    this.started = this.output.start();
    this.ended = new Promise((resolve) => { this.endWith = resolve; });
  }

  fail(error) {
    if (!this.error) this.error = error;
    this.resumeIfCaughtUp();
  }

  mux(source, packet, meta) {
    this.pendingAdds += 1;
    this.muxing = this.muxing.then(() => source.add(packet, meta)).then(
      () => { this.pendingAdds -= 1; this.resumeIfCaughtUp(); },
      (error) => { this.pendingAdds -= 1; this.fail(error); this.resumeIfCaughtUp(); });
  }

  // A video packet is muxed once the next one tells how long it shows.
  videoPacket(chunk, meta) {
    const packet = this.mb.EncodedPacket.fromEncodedChunk(chunk);
    this.muxHeldPacket(packet.timestamp);
    this.heldPacket = { packet, meta };
  }

  muxHeldPacket(until) {
    if (!this.heldPacket) return;
    const { packet, meta } = this.heldPacket;
    this.heldPacket = null;
    this.mux(this.videoSource, packet.clone({ duration: Math.max(until - packet.timestamp, 0.001) }),
      meta);
  }

  // The calls of greeting-film.wasm (video_library.js).
  begin(totalFrames, lengthUs, name) {
    this.total = totalFrames;
    postMessage({ name, lengthUs });
    postMessage({ progress: 0, total: totalFrames });
  }

  frame(planes, timestampUs, key) {
    if (this.error) throw this.error;
    const frame = new VideoFrame(planes, { format: 'I420', codedWidth: this.codecs.videoConfig.width,
      codedHeight: this.codecs.videoConfig.height, timestamp: timestampUs, colorSpace: kColours });
    const options = { keyFrame: key };
    if (this.quantizer) {
      if (this.codecs.muxVideo === 'avc') options.avc = { quantizer: 24 };
      else options.vp9 = { quantizer: 24 };
    }
    this.videoEncoder.encode(frame, options);
    frame.close();
  }

  sound(samples) {
    const data = new AudioData({ format: 'f32', sampleRate: kSampleRate, numberOfChannels: 1,
      numberOfFrames: samples.length, timestamp: (this.soundSamples * 1e6) / kSampleRate,
      data: samples });
    this.soundSamples += samples.length;
    this.soundEncoder.encode(data);
    data.close();
  }

  progress(frames) {
    const now = performance.now();
    if (now - this.lastProgressAt < kProgressEveryMs && frames < this.total) return;
    this.lastProgressAt = now;
    postMessage({ progress: frames, total: this.total });
  }

  behind() {
    return this.videoEncoder.encodeQueueSize > kVideoQueue ||
      this.soundEncoder.encodeQueueSize > kSoundQueue || this.pendingAdds > kMuxQueue;
  }

  // Resolves as soon as the encoders and the muxer have caught up.
  catchUp() {
    return new Promise((resolve) => {
      this.resume = resolve;
      this.resumeIfCaughtUp();
    });
  }

  resumeIfCaughtUp() {
    if (!this.resume || (!this.error && this.behind())) return;
    const resume = this.resume;
    this.resume = null;
    resume();
  }

  end(lengthUs) {
    this.endWith(lengthUs);
  }

  failed(why) {
    this.fail(new Error(why));
    this.endWith(null);
  }

  // The encoders emptied, the last picture shown to the end, the file completed.
  async finish() {
    const lengthUs = await this.ended;
    if (this.error) throw this.error;
    await this.started;
    await this.videoEncoder.flush();
    await this.soundEncoder.flush();
    this.muxHeldPacket(lengthUs / 1e6);
    await this.muxing;
    if (this.error) throw this.error;
    await this.output.finalize();
    return this.output.target.buffer;
  }
}

async function makeVideo({ name, age, fps, width }) {
  if (typeof VideoEncoder === 'undefined' || typeof AudioEncoder === 'undefined') {
    throw new Error('this browser has no WebCodecs');
  }
  const height = (width * 3) / 4;
  const codecs = await chooseCodecs(width, height, fps);
  if (!codecs) throw new Error('this browser can encode none of H.264, VP9, AAC and Opus');
  postMessage({ codecs: { container: codecs.container, video: codecs.videoName,
    sound: codecs.soundName } });
  const Mediabunny = await import('./mediabunny.min.mjs');
  importScripts('greeting-film.js');
  const film = new Film(Mediabunny, codecs, fps);
  const finished = film.finish();
  await createGreetingFilm({
    arguments: [name, age, String(fps), String(width)],
    film,
    print: () => {},
    printErr: (text) => console.warn(text),
    onAbort: (what) => film.failed('the greeting stopped: ' + what),
  });
  return finished;
}

self.onmessage = (event) => {
  makeVideo(event.data).then(
    (file) => postMessage({ file }, [file]),
    (error) => postMessage({ failed: String(error && error.message ? error.message : error) }));
};
