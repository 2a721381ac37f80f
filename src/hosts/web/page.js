// The page's side of the web host: the canvas, the keys, the sound, the printouts, the browser's
// storage and the messages over the picture. Tests read it back as window.jubilora.

// The sound: the tones the program schedules, played as a square wave at -6 dBFS from the frame
// each starts on to the frame it ends on.
class JubiloraSquareTones {
  constructor(sampleRate) {
    this.sampleRate = sampleRate;
    this.tones = [];
  }

  add(tone) {
    this.tones.push(tone);
  }

  // Fills `out` with the frames from `firstFrame` on; tones that have ended are dropped.
  fill(out, firstFrame) {
    const lastFrame = firstFrame + out.length;
    out.fill(0);
    let kept = 0;
    for (const tone of this.tones) {
      if (tone.endFrame <= firstFrame) continue;
      this.tones[kept++] = tone;
      const from = Math.max(tone.startFrame, firstFrame);
      const to = Math.min(tone.endFrame, lastFrame);
      const period = this.sampleRate / tone.frequency;
      const half = period / 2;
      let phase = (from - tone.startFrame) % period;
      for (let frame = from; frame < to; ++frame) {
        out[frame - firstFrame] = phase < half ? 0.5 : -0.5;
        phase += 1;
        if (phase >= period) phase -= period;
      }
    }
    this.tones.length = kept;
  }
}

class JubiloraPage {
  constructor(module) {
    this.module = module;
    this.canvas = document.getElementById('screen');
    this.context = this.canvas.getContext('2d');
    this.overlay = document.getElementById('overlay');
    this.statusLine = document.getElementById('status');
    this.input = [];
    this.inputTaken = 0;
    this.waitingForKey = false;
    this.wake = null;
    this.startWaiter = null;
    this.started = false;
    this.frames = 0;
    this.firstFrameAt = null;
    this.tones = [];
    this.captures = [];
    this.printouts = [];
    this.endStatus = null;
    this.audio = null;
    this.audioKind = null;
    this.syncing = false;
    this.syncAgain = false;
    const recipient = document.getElementById('recipient');
    this.recipientText = recipient ? recipient.textContent.trim() : '';
    // The whole program opened from a greeting link plays that greeting, as its page would.
    const link = new URLSearchParams(location.hash.slice(1));
    this.fromLink = !recipient && link.has('for');
    if (this.fromLink) this.recipientText = link.get('for') + ',' + (link.get('age') || '');
    this.fitCanvas();
    window.addEventListener('resize', () => this.fitCanvas());
    document.addEventListener('keydown', (event) => this.keyDown(event));
    document.addEventListener('pointerdown', () => this.gesture());
    window.addEventListener('pagehide', () => this.keepStorage());
  }

  // A whole number of screen pixels for each picture pixel across, and the monitor's 4:3.
  fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const room = document.getElementById('monitor');
    const width = room.clientWidth * ratio;
    const height = (window.innerHeight - 48) * ratio;
    const scale = Math.max(1, Math.floor(Math.min(width / 320, height / 240)));
    this.canvas.style.width = (320 * scale) / ratio + 'px';
    this.canvas.style.height = (240 * scale) / ratio + 'px';
  }

  fail(message) {
    const box = document.getElementById('failure');
    // The first reason given is the one that matters.
    if (!box.hidden) return;
    box.textContent = message;
    box.hidden = false;
    this.overlay.hidden = true;
  }

  recipient() {
    if (this.recipientText.startsWith('{{')) {
      this.fail('This is the template of a greeting page: Jubilora writes the name and age into ' +
                'it when it makes a greeting disk or exports greeting.html.');
      throw new Error('no recipient in the greeting page');
    }
    if (this.recipientText !== '') {
      document.title = 'A birthday greeting for ' + this.recipientText.split(',')[0];
    }
    return this.recipientText;
  }

  // The first click or key lets the page make sound; the program starts then.
  waitForStart(wakeUp) {
    this.startWaiter = wakeUp;
    this.overlay.hidden = false;
  }

  gesture() {
    if (this.started || !this.startWaiter) return false;
    this.started = true;
    this.overlay.hidden = true;
    this.startAudio();
    const wakeUp = this.startWaiter;
    this.startWaiter = null;
    setTimeout(wakeUp, 0);
    return true;
  }

  keyDown(event) {
    if (event.ctrlKey || event.metaKey || event.altKey) return;
    // An on-screen keyboard's key: what it types comes as an input event, taken there.
    if (event.isComposing || event.keyCode === 229) return;
    if (this.gesture()) {
      event.preventDefault();
      return;
    }
    if (!this.started) return;
    const named = JubiloraPage.keyNames[event.key];
    if (named) {
      this.input.push('k' + named);
    } else if (event.key === ' ') {
      this.input.push('kSpace');
    } else if ([...event.key].length === 1) {
      this.input.push('t' + event.key);
    } else {
      return;
    }
    event.preventDefault();
    this.wakeUp();
  }

  takeInput() {
    if (this.input.length === 0) return null;
    ++this.inputTaken;
    return this.input.shift();
  }

  // Sleeps until the time is up or a key arrives; the program waits for a key meanwhile when
  // `forKey`.
  sleep(milliseconds, forKey, wakeUp) {
    this.waitingForKey = forKey;
    const done = () => {
      if (this.wake !== done) return;
      this.wake = null;
      this.waitingForKey = false;
      clearTimeout(timer);
      wakeUp();
    };
    this.wake = done;
    const timer = setTimeout(done, milliseconds);
    if (this.input.length > 0) setTimeout(done, 0);
  }

  wakeUp() {
    if (this.wake) setTimeout(this.wake, 0);
  }

  // The picture's 0xRRGGBB pixels go into one image kept for the canvas, four bytes a pixel in
  // the order R, G, B, A (a little-endian word 0xAABBGGRR).
  present(pixels, width, height) {
    if (!this.image || this.image.width !== width || this.image.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
      this.image = this.context.createImageData(width, height);
      this.imageWords = new Uint32Array(this.image.data.buffer);
    }
    const words = this.imageWords;
    for (let i = 0; i < pixels.length; ++i) {
      const rgb = pixels[i];
      words[i] = 0xff000000 | ((rgb & 0xff) << 16) | (rgb & 0xff00) | ((rgb >> 16) & 0xff);
    }
    this.context.putImageData(this.image, 0, 0);
    ++this.frames;
    if (this.firstFrameAt === null) this.firstFrameAt = performance.now();
  }

  // The moments whose pictures a test asks for before the page loads, as window.jubiloraMoments:
  // [{afterKeys, ms}], each `ms` after the key numbered `afterKeys` came (0: the start).
  nextMoment(keysTaken) {
    const moments = window.jubiloraMoments || [];
    const next = moments[this.captures.length];
    return next && next.afterKeys === keysTaken ? next.ms : -1;
  }

  // The picture at such a moment, kept as its RGB bytes in hexadecimal.
  capture(pixels) {
    const hex = new Array(pixels.length);
    for (let i = 0; i < pixels.length; ++i) hex[i] = (pixels[i] & 0xffffff).toString(16).padStart(6, '0');
    this.captures.push(hex.join(''));
  }

  startAudio() {
    const AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext) return;
    this.audio = new AudioContext();
    this.audio.resume();
    this.audioKind = 'buffers';
  }

  // Each tone is a buffer of its square wave, started on the audio clock at its first frame: the
  // browser plays it with no script running on its audio thread while the show goes on.
  play(tone) {
    const frames = tone.endFrame - tone.startFrame;
    if (frames <= 0) return;
    const buffer = this.audio.createBuffer(1, frames, this.audio.sampleRate);
    const square = new JubiloraSquareTones(this.audio.sampleRate);
    square.add(tone);
    square.fill(buffer.getChannelData(0), tone.startFrame);
    const source = this.audio.createBufferSource();
    source.buffer = buffer;
    source.connect(this.audio.destination);
    source.start(tone.startFrame / this.audio.sampleRate);
  }

  // A tone due at these times of the page's clock, placed on the audio clock a little ahead, so
  // that the tones sound exactly as far apart as the program scheduled them.
  tone(wallStartMs, wallEndMs, frequency, startMs, endMs) {
    this.tones.push({start: startMs, end: endMs, frequency: frequency});
    if (!this.audio) return;
    const rate = this.audio.sampleRate;
    const now = performance.now();
    if (this.audioOffset === undefined ||
        (wallStartMs / 1000 + this.audioOffset) < this.audio.currentTime) {
      this.audioOffset = this.audio.currentTime + 0.05 - now / 1000;
    }
    const tone = {
      startFrame: Math.round((wallStartMs / 1000 + this.audioOffset) * rate),
      endFrame: Math.round((wallEndMs / 1000 + this.audioOffset) * rate),
      frequency: frequency,
    };
    this.play(tone);
  }

  status(text) {
    this.statusLine.textContent = text;
  }

  download(name, blob) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  printout(stem, bytes) {
    this.printouts.push({stem: stem, bytes: bytes, pages: [], pictures: []});
    this.download(stem + '.PRN', new Blob([bytes], {type: 'application/octet-stream'}));
    document.getElementById('printed').replaceChildren();
    document.getElementById('print').hidden = false;
  }

  // A printed page: downloaded as a PNG as it lies on the paper, laid out at its true size for
  // the browser's print dialogue, and kept for the printout's PDF.
  printedPage(name, grey, width, height, uprightRotation, a4) {
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext('2d');
    const image = context.createImageData(width, height);
    for (let i = 0; i < grey.length; ++i) {
      image.data[4 * i] = image.data[4 * i + 1] = image.data[4 * i + 2] = grey[i];
      image.data[4 * i + 3] = 0xff;
    }
    context.putImageData(image, 0, 0);
    const printout = this.printouts[this.printouts.length - 1];
    printout.pages.push(name);
    printout.pictures.push({grey: grey.slice(), width, height, uprightRotation, a4});
    canvas.toBlob((blob) => this.download(name, blob), 'image/png');
    layPrintedPage(canvas, a4);
  }

  // The printout is over: its pages as one PDF, downloaded beside its other files.
  printoutDone(status) {
    this.status(status);
    const printout = this.printouts[this.printouts.length - 1];
    if (!printout || printout.pictures.length === 0) return;
    printoutPdf(printout.pictures).then((pdf) => {
      printout.pdf = pdf;
      this.download(printout.stem + '.PDF', new Blob([pdf], {type: 'application/pdf'}));
    }, (error) => this.status('No PDF of ' + printout.stem + ': ' + error));
  }

  greetingDiskMade(name, age) {
    this.madeGreeting = {name, age};
    document.dispatchEvent(new CustomEvent('jubilora-greeting-disk', {detail: {name, age}}));
  }

  disketteChanged(drive, index) {
    this.status('Drive ' + drive + ': ' + (index === 0 ? 'the program disk' :
                                           'your diskette, kept in this browser'));
  }

  // Writes the drives kept in the browser's storage back to it, one write at a time.
  keepStorage() {
    if (!this.module.storageMounted) return;
    if (this.syncing) {
      this.syncAgain = true;
      return;
    }
    this.syncing = true;
    FS.syncfs(false, (error) => {
      this.syncing = false;
      if (error) this.status('The browser refused to keep the drives: ' + error);
      if (this.syncAgain) {
        this.syncAgain = false;
        this.keepStorage();
      }
    });
  }

  ended(status) {
    this.endStatus = status;
    if (status !== 0 && this.fromLink) {
      this.status('This greeting link does not hold a name (letters, at most ten) and an age ' +
                  '(at most two digits).');
    } else if (status !== 0) {
      this.status('Jubilora ended with an error (status ' + status + '). Reload the page to ' +
                  'start it again.');
    } else if (this.recipientText === '') {
      this.status('Jubilora has ended. Reload the page to start it again.');
    }
  }
}

JubiloraPage.keyNames = {
  Enter: 'Enter', Backspace: 'Backspace', Escape: 'Escape', Tab: 'Tab', ArrowUp: 'Up',
  ArrowDown: 'Down', ArrowLeft: 'Left', ArrowRight: 'Right', Home: 'Home', End: 'End',
  PageUp: 'PgUp', PageDown: 'PgDn', Insert: 'Insert', Delete: 'Delete', F1: 'F1', F2: 'F2',
  F3: 'F3', F4: 'F4', F5: 'F5', F6: 'F6', F7: 'F7', F8: 'F8', F9: 'F9', F10: 'F10',
};

Module.page = window.jubilora = new JubiloraPage(Module);
Module.onAbort = (what) => Module.page.fail('Jubilora stopped: ' + what);

// The whole program keeps drive B: in the browser's storage, read before the program starts.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  if (Module.page.recipientText !== '') return;
  addRunDependency('storage');
  const refused = (why) => Module.page.fail(
      'This page needs the browser\'s storage for its diskettes, and the browser refused it (' +
      why + '). Allow this site to store data, or leave private browsing, and reload.');
  try {
    FS.mkdir('/storage');
    FS.mount(IDBFS, {}, '/storage');
    FS.syncfs(true, (error) => {
      if (error) {
        refused(error.message || error);
        return;
      }
      for (const folder of ['/storage/B', '/storage/A']) {
        try {
          FS.mkdir(folder);
        } catch (exists) {
        }
      }
      Module.storageMounted = true;
      removeRunDependency('storage');
    });
  } catch (error) {
    refused(error.message || error);
  }
});
