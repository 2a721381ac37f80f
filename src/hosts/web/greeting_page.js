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

  // While the page is frozen (a phone's background, a hidden tab) the audio clock and the page's
  // clock need not run alike: the next tone finds the two again, and a suspended audio output is
  // started again.
  const resumeSound = () => {
    if (document.visibilityState !== 'visible' || !page.audio) return;
    page.audio.resume();
    page.audioOffset = undefined;
  };
  document.addEventListener('visibilitychange', resumeSound);
  document.addEventListener('resume', resumeSound);
  window.addEventListener('pageshow', resumeSound);

  // How far ahead of the audio clock each tone was placed, in seconds, for the page's tests.
  page.toneLeads = [];
  const tone = page.tone.bind(page);
  page.tone = (wallStartMs, wallEndMs, frequency, startMs, endMs) => {
    tone(wallStartMs, wallEndMs, frequency, startMs, endMs);
    if (page.audio && page.audioOffset !== undefined) {
      page.toneLeads.push(wallStartMs / 1000 + page.audioOffset - page.audio.currentTime);
    }
  };
})();
