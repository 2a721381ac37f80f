// The greeting page's own behaviour around the picture, added to the page of page.js: the words
// before the tap, the picture filling the window at any size, full screen, "Play again" at the
// end, and the music put back in step with the pictures after the browser froze the page.
(() => {
  const page = Module.page;
  const intro = document.getElementById('intro');
  const replay = document.getElementById('replay');
  const fullscreen = document.getElementById('fullscreen');
  document.body.classList.add('greeting');

  // The largest picture in the monitor's 4:3 that the visible part of the window holds: no room
  // is kept for a status line, and a window narrower than the screen gets a smaller picture.
  page.fitCanvas = function () {
    const view = window.visualViewport;
    const width = view ? view.width : window.innerWidth;
    const height = view ? view.height : window.innerHeight;
    const scale = Math.min(width / 320, height / 240);
    this.canvas.style.width = Math.floor(320 * scale) + 'px';
    this.canvas.style.height = Math.floor(240 * scale) + 'px';
  };
  page.fitCanvas();
  // Browser bars that come and go change the visible part, not always the window.
  if (window.visualViewport) window.visualViewport.addEventListener('resize', () => page.fitCanvas());

  const start = page.gesture.bind(page);
  page.gesture = () => {
    const started = start();
    if (started) intro.hidden = true;
    return started;
  };
  intro.addEventListener('click', () => page.gesture());

  const ended = page.ended.bind(page);
  page.ended = (status) => {
    ended(status);
    if (status !== 0) return;
    replay.hidden = false;
    replay.focus();
  };
  // The page starts again from its start, as it was opened.
  replay.addEventListener('click', () => window.location.reload());

  const element = document.documentElement;
  const enter = element.requestFullscreen || element.webkitRequestFullscreen;
  if (enter && (document.fullscreenEnabled || document.webkitFullscreenEnabled)) {
    fullscreen.hidden = false;
    fullscreen.addEventListener('click', () => {
      if (document.fullscreenElement || document.webkitFullscreenElement) {
        (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      } else {
        enter.call(element);
      }
    });
  }

  // While the page is frozen (a phone's background, a hidden tab) the audio output may be
  // suspended and the audio clock stop while the page's clock runs on: before each tone the
  // output is started again where it stands still, and where the two clocks have drifted apart
  // the tone finds them again, so the music goes on in step with the pictures.
  const driftAllowed = 0.25;
  const findClocksAgain = () => {
    const audio = page.audio;
    if (!audio) return;
    if (audio.state !== 'running') audio.resume();
    if (page.audioOffset === undefined) return;
    const drift = performance.now() / 1000 + page.audioOffset - audio.currentTime;
    if (Math.abs(drift) > driftAllowed) page.audioOffset = undefined;
  };
  document.addEventListener('visibilitychange', findClocksAgain);
  document.addEventListener('resume', findClocksAgain);

  // For the page's tests: how far each tone's place on the audio clock lies from where the
  // page's clock puts it now, in seconds (the small lead tones are placed with, when in step).
  page.toneDrifts = [];
  const tone = page.tone.bind(page);
  page.tone = (wallStartMs, wallEndMs, frequency, startMs, endMs) => {
    findClocksAgain();
    tone(wallStartMs, wallEndMs, frequency, startMs, endMs);
    if (page.audio && page.audioOffset !== undefined) {
      page.toneDrifts.push(performance.now() / 1000 + page.audioOffset - page.audio.currentTime);
    }
  };
})();
