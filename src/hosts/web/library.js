// The web host's calls into the page (see web_host.cpp); the page itself is in page.js.
mergeInto(LibraryManager.library, {
  jubilora_page_take_input: function (buffer, size) {
    const input = Module.page.takeInput();
    if (input === null) return 0;
    return stringToUTF8(input, buffer, size);
  },
  jubilora_page_wait: function (milliseconds, forKey) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.sleep(milliseconds, forKey !== 0, wakeUp);
    });
  },
  jubilora_page_wait_for_start: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.waitForStart(wakeUp);
    });
  },
  jubilora_page_present: function (pixels, width, height) {
    Module.page.present(HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height), width,
                        height);
  },
  jubilora_page_tone: function (wallStartMs, wallEndMs, frequencyHz, startMs, endMs) {
    Module.page.tone(wallStartMs, wallEndMs, frequencyHz, startMs, endMs);
  },
  jubilora_page_next_moment: function (keysTaken) {
    return Module.page.nextMoment(keysTaken);
  },
  jubilora_page_capture: function (pixels, width, height) {
    Module.page.capture(HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height));
  },
  jubilora_page_status: function (text) {
    Module.page.status(UTF8ToString(text));
  },
  jubilora_page_printout: function (stem, bytes, size) {
    Module.page.printout(UTF8ToString(stem), HEAPU8.slice(bytes, bytes + size));
  },
  jubilora_page_printed_page: function (name, grey, width, height, uprightRotation, a4) {
    Module.page.printedPage(UTF8ToString(name), HEAPU8.subarray(grey, grey + width * height),
                            width, height, uprightRotation, a4 !== 0);
  },
  jubilora_page_printout_done: function (status) {
    Module.page.printoutDone(UTF8ToString(status));
  },
  jubilora_page_keep_storage: function () {
    Module.page.keepStorage();
  },
  jubilora_page_recipient: function (buffer, size) {
    return stringToUTF8(Module.page.recipient(), buffer, size);
  },
  jubilora_page_ended: function (status) {
    Module.page.ended(status);
  },
  jubilora_page_greeting_disk_made: function (name, age) {
    Module.page.greetingDiskMade(UTF8ToString(name), UTF8ToString(age));
  },
  jubilora_page_diskette: function (drive, index) {
    Module.page.disketteChanged(String.fromCharCode(drive), index);
  },
});
