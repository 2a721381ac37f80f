// "Save as video": the greeting for a recipient made into a video file in the page, by a worker
// (video_worker.js), with a progress bar that can be cancelled; the file is then shared or
// downloaded, named after the recipient. Tests read it back as window.jubiloraVideo.
'use strict';

class JubiloraVideoMaker {
  constructor(button) {
    this.button = button;
    this.worker = null;
    this.state = 'idle';
    this.codecs = null;
    this.framesDone = 0;
    this.totalFrames = 0;
    this.file = null;
    this.failure = '';
    this.startedAt = 0;
    this.panel = this.makePanel();
    // Keys and clicks here are the panel's, not the program's, and do not start it.
    for (const element of [button, this.panel]) {
      for (const kind of ['keydown', 'pointerdown']) {
        element.addEventListener(kind, (event) => event.stopPropagation());
      }
    }
    button.hidden = false;
    button.addEventListener('click', () => this.open());
  }

  makePanel() {
    const panel = document.createElement('div');
    panel.id = 'video-panel';
    panel.hidden = true;
    panel.style.cssText = 'position:fixed;left:50%;top:50%;transform:translate(-50%,-50%);' +
      'background:#111;border:2px solid #ddd;padding:16px 24px;max-width:30em;z-index:2';
    panel.innerHTML = `
      <form id="video-details">
        <label>Name <input id="video-name" maxlength="10" autocomplete="off" required></label>
        <label>Age <input id="video-age" maxlength="2" inputmode="numeric" autocomplete="off"></label>
        <button id="video-make">Make the video</button>
        <button id="video-close" type="button">Close</button>
      </form>
      <div id="video-progress" hidden>
        <progress id="video-bar" max="1" value="0" style="width:100%"></progress>
        <div id="video-count"></div>
        <button id="video-cancel" type="button">Cancel</button>
      </div>
      <p id="video-message"></p>
      <div id="video-result" hidden>
        <button id="video-share" type="button" hidden>Share</button>
        <button id="video-download" type="button">Download</button>
      </div>`;
    document.body.appendChild(panel);
    const $ = (id) => panel.querySelector('#' + id);
    this.$ = $;
    $('video-details').addEventListener('submit', (event) => {
      event.preventDefault();
      this.make($('video-name').value, $('video-age').value);
    });
    $('video-close').addEventListener('click', () => { panel.hidden = true; });
    $('video-cancel').addEventListener('click', () => this.cancel());
    $('video-download').addEventListener('click', () => this.download());
    $('video-share').addEventListener('click', () => this.share());
    return panel;
  }

  // The recipient the page knows: the greeting page's, or the greeting link's.
  knownDetails() {
    const page = window.jubilora && window.jubilora.recipientText;
    if (page) {
      const [name, age] = page.split(',');
      return { name, age };
    }
    const link = new URLSearchParams(location.hash.slice(1));
    return { name: link.get('for') || '', age: link.get('age') || '' };
  }

  // Opened from the send panel, for the greeting disk just made.
  openFor(name, age) {
    if (this.state !== 'making') {
      this.$('video-name').value = name;
      this.$('video-age').value = age;
    }
    this.open();
  }

  open() {
    if (this.state !== 'making') {
      const known = this.knownDetails();
      if (!this.$('video-name').value) this.$('video-name').value = known.name;
      if (!this.$('video-age').value) this.$('video-age').value = known.age;
    }
    this.panel.hidden = false;
    if (typeof VideoEncoder === 'undefined' || typeof Worker === 'undefined') {
      this.say('This browser cannot make a video: it has no WebCodecs (or the page is not ' +
        'opened from a secure address). Send the greeting page instead: it plays the ' +
        'greeting in any browser.');
      this.$('video-make').disabled = true;
    }
  }

  say(text) {
    this.$('video-message').textContent = text;
  }

  make(name, age) {
    if (this.state === 'making') return;
    this.forget();
    this.state = 'making';
    this.framesDone = 0;
    this.totalFrames = 0;
    this.startedAt = performance.now();
    this.$('video-details').hidden = true;
    this.$('video-progress').hidden = false;
    this.$('video-result').hidden = true;
    this.say('Making the video…');
    try {
      this.worker = new Worker('video_worker.js');
    } catch (error) {
      // A page opened from a file may start no worker.
      this.failed(`the browser starts no worker here (${error.message})`);
      return;
    }
    this.worker.onmessage = (event) => this.heard(event.data);
    this.worker.onerror = (event) => this.failed(event.message || 'the worker stopped');
    this.worker.postMessage({ name, age, fps: window.jubiloraVideoFps || 30,
      width: window.jubiloraVideoWidth || 1280 });
  }

  heard(message) {
    if (this.state !== 'making') return;
    if (message.codecs) {
      this.codecs = message.codecs;
      this.say(`Making the video: ${this.codecsText()}.`);
    } else if (message.name !== undefined) {
      this.name = message.name;
      this.lengthUs = message.lengthUs;
    } else if (message.total !== undefined) {
      this.framesDone = message.progress;
      this.totalFrames = message.total;
      this.showProgress();
    } else if (message.file) {
      this.done(message.file);
    } else if (message.failed) {
      this.failed(message.failed);
    }
  }

  codecsText() {
    const c = this.codecs;
    return `${c.video} and ${c.sound} in ${c.container === 'mp4' ? 'MP4' : 'WebM'}`;
  }

  showProgress() {
    const done = this.framesDone;
    const total = Math.max(this.totalFrames, 1);
    const seconds = (performance.now() - this.startedAt) / 1000;
    const left = done > 0 ? (seconds * (total - done)) / done : 0;
    this.$('video-bar').value = done / total;
    this.$('video-count').textContent =
      `frame ${done} of ${total}, about ${Math.ceil(left)} s left`;
  }

  stopWorker() {
    if (this.worker) this.worker.terminate();
    this.worker = null;
    this.$('video-progress').hidden = true;
    this.$('video-details').hidden = false;
  }

  done(bytes) {
    this.stopWorker();
    this.state = 'done';
    const ending = this.codecs.container;
    this.fileName = `greeting-for-${this.name}.${ending}`;
    this.file = new File([bytes], this.fileName, { type: `video/${ending}` });
    this.seconds = (performance.now() - this.startedAt) / 1000;
    this.say(`Made ${this.fileName} (${this.codecsText()}).`);
    this.$('video-result').hidden = false;
    this.$('video-share').hidden =
      !(navigator.canShare && navigator.canShare({ files: [this.file] }));
  }

  failed(why) {
    this.stopWorker();
    this.state = 'failed';
    this.failure = why;
    this.say(`No video was made: ${why}.`);
  }

  // Nothing of a video being made is kept: the worker ends and what it made with it.
  cancel() {
    if (this.state !== 'making') return;
    this.stopWorker();
    this.state = 'cancelled';
    this.codecs = null;
    this.say('Cancelled; no video was made.');
  }

  forget() {
    this.file = null;
    this.fileName = '';
    this.codecs = null;
    this.failure = '';
  }

  download() {
    if (!this.file) return;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(this.file);
    link.download = this.fileName;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  share() {
    if (!this.file) return;
    navigator.share({ files: [this.file], title: 'A birthday greeting' }).catch((error) => {
      if (error.name !== 'AbortError') this.download();
    });
  }
}

window.addEventListener('DOMContentLoaded', () => {
  const button = document.getElementById('save-video');
  if (button) window.jubiloraVideo = new JubiloraVideoMaker(button);
});
