// The whole program's page, once the page is set up: fitted to the screen, kept for use with no
// network, and, unless it plays a greeting from a link, keys by touch and a way to send a made
// greeting on.
fitWholeProgram(Module.page);
keepSiteOffline(Module.page);
if (!Module.page.fromLink) {
  showTouchKeys(Module.page);
  Module.page.sendPanel = new JubiloraSendPanel(Module.page);
}
