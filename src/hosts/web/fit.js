// The whole program's picture fitted to the room the page leaves it: the width in portrait, the
// height in landscape, at the monitor's 4:3. A whole number of device pixels for each picture
// pixel across keeps it sharp where that still fills most of the room; otherwise it fills the
// room, each picture pixel the nearest device pixels.

// The least share of the room a sharp picture may leave filled.
const kSharpFill = 0.9;

// The picture's size in CSS pixels for a room of `width` x `height` CSS pixels at `ratio` device
// pixels each.
function fittedPicture(width, height, ratio) {
  const scale = Math.max(0, Math.min((width * ratio) / 320, (height * ratio) / 240));
  const whole = Math.floor(scale);
  const chosen = whole >= 1 && whole >= kSharpFill * scale ? whole : scale;
  return {width: (320 * chosen) / ratio, height: (240 * chosen) / ratio, sharp: chosen === whole};
}

// The room is what the layout's other parts leave: everything beside the picture in landscape,
// below it in portrait.
function fitPicture(page) {
  const monitor = document.getElementById('monitor');
  const body = document.body;
  const style = getComputedStyle(body);
  const inner = (a, b) => parseFloat(style[a]) + parseFloat(style[b]);
  const roomHeight = body.clientHeight - inner('paddingTop', 'paddingBottom');
  let height = roomHeight;
  if (!matchMedia('(orientation: landscape)').matches) {
    for (const part of body.children) {
      if (part !== monitor && part.offsetParent !== null && getComputedStyle(part).position !== 'fixed') {
        height -= part.offsetHeight;
      }
    }
  }
  const fitted = fittedPicture(monitor.clientWidth, height, window.devicePixelRatio || 1);
  page.canvas.style.width = fitted.width + 'px';
  page.canvas.style.height = fitted.height + 'px';
  page.fitted = fitted;
}

// Refitted whenever the room changes: the window, the orientation, the parts around the picture.
function fitWholeProgram(page) {
  page.fitCanvas = () => fitPicture(page);
  const refit = () => page.fitCanvas();
  window.addEventListener('orientationchange', refit);
  const watched = new ResizeObserver(refit);
  watched.observe(document.body);
  for (const part of document.body.children) watched.observe(part);
  refit();
}
