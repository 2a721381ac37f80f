// What sends a greeting on once a greeting disk is made in the page: its greeting page, shared
// or saved, and a link to this site that plays it. Each way is one button of the panel's
// actions; addSendAction adds another.

// Where the recipient goes in the greeting page template the site keeps beside the program: the
// name alone (in the title and the words before the tap) and the name and age for the program.
const kGreetingTemplate = 'GREETING.HTM';
const kRecipientMarker = '{{JUBILORA RECIPIENT: NAME,AGE}}';
const kRecipientNameMarker = '{{JUBILORA RECIPIENT NAME}}';

// `bytes` with every `marker` replaced by `text`, and how many there were.
function replaceEvery(bytes, marker, text) {
  const wanted = new TextEncoder().encode(marker);
  const put = new TextEncoder().encode(text);
  const pieces = [];
  let from = 0;
  let found = 0;
  search: for (let at = 0; at + wanted.length <= bytes.length; ++at) {
    for (let i = 0; i < wanted.length; ++i) {
      if (bytes[at + i] !== wanted[i]) continue search;
    }
    pieces.push(bytes.subarray(from, at), put);
    from = at + wanted.length;
    at = from - 1;
    ++found;
  }
  pieces.push(bytes.subarray(from));
  const joined = new Uint8Array(pieces.reduce((sum, piece) => sum + piece.length, 0));
  let length = 0;
  for (const piece of pieces) {
    joined.set(piece, length);
    length += piece.length;
  }
  return {bytes: joined, found};
}

// The template with the recipient written in place of its markers, byte for byte as the native
// program writes it (the name needs no escaping: the details form lets only capitals through);
// null when the template has no place for the recipient.
function fillGreetingPage(template, name, age) {
  const named = replaceEvery(template, kRecipientNameMarker, name);
  const filled = replaceEvery(named.bytes, kRecipientMarker, name + ',' + age);
  return filled.found > 0 ? filled.bytes : null;
}

// The site's address with the recipient in its fragment.
function greetingLink(name, age) {
  const site = new URL(location.href);
  site.hash = new URLSearchParams({for: name, age: age}).toString();
  return site.href;
}

class JubiloraSendPanel {
  constructor(page) {
    this.page = page;
    this.panel = document.createElement('section');
    this.panel.id = 'send';
    this.panel.hidden = true;
    this.title = document.createElement('h2');
    this.actions = document.createElement('div');
    this.actions.id = 'send-actions';
    this.link = document.createElement('input');
    this.link.id = 'greeting-link';
    this.link.readOnly = true;
    this.link.hidden = true;
    this.panel.append(this.title, this.actions, this.link);
    document.body.appendChild(this.panel);
    this.addAction('Save the greeting page', 'save-page', () => this.savePage());
    this.addAction('Share', 'share-page', () => this.sharePage());
    this.addAction('Copy the greeting link', 'copy-link', () => this.copyLink());
    document.addEventListener('jubilora-greeting-disk',
                              (event) => this.offer(event.detail.name, event.detail.age));
  }

  addAction(label, id, act) {
    const button = document.createElement('button');
    button.type = 'button';
    button.id = id;
    button.textContent = label;
    button.addEventListener('click', () => act().catch((error) => this.page.status(String(error))));
    this.actions.appendChild(button);
    return button;
  }

  offer(name, age) {
    // The video maker is a script of its own, loaded after this one, in the served site only.
    if (window.jubiloraVideo && !this.videoAction) {
      this.videoAction = this.addAction('Save as video', 'send-video', async () =>
        window.jubiloraVideo.openFor(this.recipient.name, this.recipient.age));
    }
    this.recipient = {name, age};
    this.title.textContent = 'Send the greeting for ' + name;
    this.link.hidden = true;
    this.panel.hidden = false;
    this.page.fitCanvas();
  }

  async greetingPageFile() {
    const response = await fetch(kGreetingTemplate);
    if (!response.ok) throw new Error('The greeting page template is missing from this site');
    const filled = fillGreetingPage(new Uint8Array(await response.arrayBuffer()),
                                    this.recipient.name, this.recipient.age);
    if (!filled) throw new Error('The greeting page template has no place for the recipient');
    return new File([filled], kGreetingTemplate, {type: 'text/html'});
  }

  async savePage() {
    const file = await this.greetingPageFile();
    this.page.download(file.name, file);
    this.page.status('Saved ' + file.name + ': it plays the greeting in any browser');
  }

  // Phones share the file itself to a messenger or mail; elsewhere it is downloaded.
  async sharePage() {
    const file = await this.greetingPageFile();
    const shared = {files: [file], title: 'A birthday greeting for ' + this.recipient.name};
    if (navigator.canShare && navigator.canShare(shared)) {
      try {
        await navigator.share(shared);
      } catch (error) {
        if (error.name !== 'AbortError') throw error;
      }
      return;
    }
    this.page.download(file.name, file);
    this.page.status('This browser cannot share files: ' + file.name + ' is downloaded instead');
  }

  // The link goes to the clipboard where the browser allows it, and is shown to copy by hand.
  async copyLink() {
    const link = greetingLink(this.recipient.name, this.recipient.age);
    this.link.value = link;
    this.link.hidden = false;
    try {
      await navigator.clipboard.writeText(link);
      this.page.status('The greeting link is copied');
    } catch (refused) {
      this.link.select();
      this.page.status('Copy the greeting link from the field below');
    }
  }
}
