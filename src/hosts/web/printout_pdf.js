// A printout's pages in the page: one PDF of them all, as the native program keeps beside its
// printer bytes, and each page laid out at its true size for the browser's print dialogue.

// A sheet's size in points (1/72 inch) and for the print layout.
function printoutSheet(a4) {
  return a4 ? {points: ['595.276', '841.89'], css: ['210mm', '297mm'], name: 'A4'}
            : {points: ['612', '792'], css: ['8.5in', '11in'], name: 'letter'};
}

// The picture's grey bytes compressed for /FlateDecode, or null where the browser has no
// CompressionStream: the picture is then stored as it is.
async function printoutDeflate(bytes) {
  if (typeof CompressionStream !== 'function') return null;
  const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate'));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

// The pages [{grey, width, height, uprightRotation, a4}] as one PDF document: each picture fills
// a page of its sheet's size and carries the turn that shows it upright in a viewer, while the
// page prints as the printer put it on paper.
async function printoutPdf(pages) {
  const encoder = new TextEncoder();
  const parts = [];
  const offsets = [];
  let length = 0;
  const put = (part) => {
    const bytes = typeof part === 'string' ? encoder.encode(part) : part;
    parts.push(bytes);
    length += bytes.length;
  };
  const object = (body) => {
    offsets.push(length);
    put(offsets.length + ' 0 obj\n');
    for (const part of body) put(part);
    put('\nendobj\n');
  };
  const stream = (dictionary, data) => {
    const bytes = typeof data === 'string' ? encoder.encode(data) : data;
    object(['<< ' + dictionary + ' /Length ' + bytes.length + ' >>\nstream\n', bytes,
            '\nendstream']);
  };

  put('%PDF-1.4\n');
  put(new Uint8Array([0x25, 0xe2, 0xe3, 0xcf, 0xd3, 0x0a]));
  // Objects: 1 the catalogue, 2 the page tree, then for each page its page, contents and picture.
  const firstPage = 3;
  const perPage = 3;
  object(['<< /Type /Catalog /Pages 2 0 R >>']);
  const kids = pages.map((page, i) => (firstPage + perPage * i) + ' 0 R ').join('');
  object(['<< /Type /Pages /Kids [ ' + kids + '] /Count ' + pages.length + ' >>']);
  for (let i = 0; i < pages.length; ++i) {
    const page = pages[i];
    const number = firstPage + perPage * i;
    const [width, height] = printoutSheet(page.a4).points;
    object(['<< /Type /Page /Parent 2 0 R /MediaBox [ 0 0 ' + width + ' ' + height +
            ' ] /Rotate ' + page.uprightRotation + ' /Resources << /XObject << /Page ' +
            (number + 2) + ' 0 R >> >> /Contents ' + (number + 1) + ' 0 R >>']);
    stream('', 'q ' + width + ' 0 0 ' + height + ' 0 0 cm /Page Do Q');
    const deflated = await printoutDeflate(page.grey);
    // Interpolate false: each dot stays sharp however far the reader zooms in.
    stream('/Type /XObject /Subtype /Image /Width ' + page.width + ' /Height ' + page.height +
           ' /ColorSpace /DeviceGray /BitsPerComponent 8 /Interpolate false' +
           (deflated ? ' /Filter /FlateDecode' : ''), deflated || page.grey);
  }
  const xref = length;
  let table = 'xref\n0 ' + (offsets.length + 1) + '\n0000000000 65535 f \n';
  for (const offset of offsets) table += String(offset).padStart(10, '0') + ' 00000 n \n';
  put(table + 'trailer\n<< /Size ' + (offsets.length + 1) + ' /Root 1 0 R >>\nstartxref\n' +
      xref + '\n%%EOF\n');

  const pdf = new Uint8Array(length);
  let at = 0;
  for (const part of parts) {
    pdf.set(part, at);
    at += part.length;
  }
  return pdf;
}

// A page as it lies on the paper, printed at its sheet's size with no margins, so that a card's
// folds fall where the printer put them. A new printout replaces the last one's pages.
function layPrintedPage(canvas, a4) {
  const sheet = printoutSheet(a4);
  canvas.className = 'printed-page';
  canvas.style.width = sheet.css[0];
  canvas.style.height = sheet.css[1];
  let size = document.getElementById('printed-sheet');
  if (!size) {
    size = document.createElement('style');
    size.id = 'printed-sheet';
    document.head.appendChild(size);
  }
  size.textContent = '@page { size: ' + sheet.name + ' portrait; margin: 0; }';
  document.getElementById('printed').appendChild(canvas);
}
