// The video host's calls into the page's worker (see video_host.cpp); the worker itself is in
// video_worker.js, which hands the module its `film`.
mergeInto(LibraryManager.library, {
  jubilora_video_frame: function (planes, size, timestampUs, key) {
    Module.film.frame(HEAPU8.subarray(planes, planes + size), timestampUs, key !== 0);
  },
  jubilora_video_sound: function (samples, count) {
    Module.film.sound(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
  },
  jubilora_video_progress: function (frames) {
    Module.film.progress(frames);
  },
  jubilora_video_behind: function () {
    return Module.film.behind() ? 1 : 0;
  },
  jubilora_video_catch_up: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.film.catchUp().then(wakeUp);
    });
  },
  jubilora_video_begin: function (totalFrames, lengthUs, name) {
    Module.film.begin(totalFrames, lengthUs, UTF8ToString(name));
  },
  jubilora_video_end: function (lengthUs) {
    Module.film.end(lengthUs);
  },
  jubilora_video_failed: function (why) {
    Module.film.failed(UTF8ToString(why));
  },
});
