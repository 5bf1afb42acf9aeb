// The last step of the site's build, once the module, the pages and the
// pictures are in place: what rests on them.
//
//   - screen-loader.js with the module's sizes (for the progress of a load);
//   - screen-programs-wasm.js: the WebAssembly in base64, for the pages
//     opened from disk, which may load scripts but not fetch files;
//   - the app's icons (from four programs' pictures) and its manifest;
//   - the gallery (index.html) with the size of the download;
//   - sw.js, the service worker, with the list of the site's files and a
//     version made from their contents;
//   - the download: screen-programs.zip, the site in a folder
//     screen-programs.
//
// usage: node finish-site.mjs SITE PAGE_SOURCES GALLERY ICON_PROGRAM...
//        node finish-site.mjs --test-site FOLDER PAGE_SOURCES ICON_PROGRAM...
// GALLERY is the gallery with @DOWNLOAD_SIZE@ still to fill in. The tests'
// own site, with no gallery, gets no download and no module from disk.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, renameSync, rmSync, statSync,
  symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { deflateSync, inflateSync } from 'node:zlib';

const kModuleFiles = ['screen-programs.js', 'screen-programs.wasm'];
export const kDownload = 'screen-programs.zip';
const kDownloadFolder = 'screen-programs';
const kWasmScript = 'screen-programs-wasm.js';
const kServiceWorker = 'sw.js';
// Files the service worker does not keep: itself, the download, and what
// only a page opened from disk loads.
const kNotKept = new Set([kServiceWorker, kDownload, kWasmScript]);
const kIconSizes = [180, 192, 512];

// ---------------------------------------------------------------- loader ---

export function writeLoader(folder, pageSources) {
  const sizes = Object.fromEntries(kModuleFiles.map((file) =>
    [file, statSync(path.join(folder, file)).size]));
  const source = readFileSync(path.join(pageSources, 'screen-loader.js'), 'utf8');
  const line = 'const kModuleBytes = {};';
  if (!source.includes(line)) throw new Error(`screen-loader.js has no line "${line}"`);
  writeFileSync(path.join(folder, 'screen-loader.js'),
                source.replace(line, `const kModuleBytes = ${JSON.stringify(sizes)};`));
}

function writeWasmScript(site) {
  const wasm = readFileSync(path.join(site, 'screen-programs.wasm'));
  writeFileSync(path.join(site, kWasmScript),
                '// screen-programs.wasm in base64, for the pages opened from disk.\n' +
                `window.screenProgramsWasm = '${wasm.toString('base64')}';\n`);
}

// ----------------------------------------------------------------- icons ---

// The replayer's pictures: 8-bit RGB, each row unfiltered.
function readPicture(file) {
  const png = readFileSync(file);
  let at = 8;
  let width = 0;
  let height = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[9] !== 2 || body[12] !== 0) {
        throw new Error(`${file}: not 8-bit RGB`);
      }
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const rows = inflateSync(Buffer.concat(data));
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; ++y) {
    const row = y * (width * 3 + 1);
    if (rows[row] !== 0) throw new Error(`${file}: a filtered row`);
    rows.copy(rgb, y * width * 3, row + 1, row + 1 + width * 3);
  }
  return { width, height, rgb };
}

const kCrcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let crc = 0xffffffff;
  for (const byte of bytes) crc = kCrcTable[(crc ^ byte) & 0xff] ^ (crc >>> 8);
  return (crc ^ 0xffffffff) >>> 0;
}

function pngChunk(type, body) {
  const chunk = Buffer.alloc(12 + body.length);
  chunk.writeUInt32BE(body.length, 0);
  chunk.write(type, 4, 'latin1');
  body.copy(chunk, 8);
  chunk.writeUInt32BE(crc32(chunk.subarray(4, 8 + body.length)), 8 + body.length);
  return chunk;
}

function encodePng({ width, height, rgb }) {
  const rows = Buffer.alloc((width * 3 + 1) * height);
  const rowBytes = width * 3;
  for (let y = 0; y < height; ++y) {
    rgb.copy(rows, y * (rowBytes + 1) + 1, y * rowBytes, (y + 1) * rowBytes);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 2, 0, 0, 0], 8);
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
                        pngChunk('IHDR', header), pngChunk('IDAT', deflateSync(rows, { level: 9 })),
                        pngChunk('IEND', Buffer.alloc(0))]);
}

// `picture` scaled into the rectangle at (left, top), `width` x `height`,
// of `icon`: each pixel the mean of the pictures's pixels it covers.
function drawScaled(icon, picture, left, top, width, height) {
  for (let y = 0; y < height; ++y) {
    const y0 = Math.floor(y * picture.height / height);
    const y1 = Math.max(y0 + 1, Math.floor((y + 1) * picture.height / height));
    for (let x = 0; x < width; ++x) {
      const x0 = Math.floor(x * picture.width / width);
      const x1 = Math.max(x0 + 1, Math.floor((x + 1) * picture.width / width));
      const sum = [0, 0, 0];
      for (let sy = y0; sy < y1; ++sy) {
        for (let sx = x0; sx < x1; ++sx) {
          for (let c = 0; c < 3; ++c) sum[c] += picture.rgb[(sy * picture.width + sx) * 3 + c];
        }
      }
      const count = (y1 - y0) * (x1 - x0);
      const at = ((top + y) * icon.width + left + x) * 3;
      for (let c = 0; c < 3; ++c) icon.rgb[at + c] = Math.round(sum[c] / count);
    }
  }
}

// The collection's icon: four programs' screens, two by two, on black.
function writeIcons(site, programs) {
  const pictures = programs.map((name) => readPicture(path.join(site, 'pictures', `${name}.png`)));
  mkdirSync(path.join(site, 'icons'), { recursive: true });
  for (const size of kIconSizes) {
    const icon = { width: size, height: size, rgb: Buffer.alloc(size * size * 3) };
    const gap = Math.max(2, Math.round(size / 64));
    const cellWidth = Math.floor((size - 3 * gap) / 2);
    const cellHeight = Math.round(cellWidth * 3 / 4);
    const top = Math.floor((size - 2 * cellHeight - gap) / 2);
    pictures.forEach((picture, i) => {
      drawScaled(icon, picture, gap + (i % 2) * (cellWidth + gap),
                 top + Math.floor(i / 2) * (cellHeight + gap), cellWidth, cellHeight);
    });
    writeFileSync(path.join(site, 'icons', `icon-${size}.png`), encodePng(icon));
  }
}

function writeManifest(site) {
  const manifest = {
    name: 'Screen programs',
    short_name: 'Screen programs',
    description: 'Small programs for learning and play: simulations, two games and ' +
                 'demonstrations of mathematics and physics.',
    lang: 'en',
    start_url: 'index.html',
    scope: './',
    display: 'standalone',
    background_color: '#000000',
    theme_color: '#000000',
    icons: kIconSizes.filter((size) => size !== 180).map((size) =>
      ({ src: `icons/icon-${size}.png`, sizes: `${size}x${size}`, type: 'image/png' })),
  };
  writeFileSync(path.join(site, 'manifest.webmanifest'), `${JSON.stringify(manifest, null, 2)}\n`);
}

// ---------------------------------------------------- the service worker ---

// The site's files, from its top: every file but those in kNotKept.
function siteFiles(site, folder = '') {
  const files = [];
  for (const entry of readdirSync(path.join(site, folder), { withFileTypes: true })) {
    const name = folder === '' ? entry.name : `${folder}/${entry.name}`;
    if (entry.isDirectory()) files.push(...siteFiles(site, name));
    else if (!kNotKept.has(name)) files.push(name);
  }
  return files.sort();
}

// Writes sw.js from its template (PAGE_SOURCES/sw.js.in) for the site as it
// is; returns the version.
export function writeServiceWorker(site, pageSources) {
  const files = siteFiles(site);
  const hash = createHash('sha256');
  for (const file of files) {
    hash.update(`${file}\0`);
    hash.update(readFileSync(path.join(site, file)));
  }
  const version = hash.digest('hex').slice(0, 16);
  const template = readFileSync(path.join(pageSources, 'sw.js.in'), 'utf8');
  writeFileSync(path.join(site, kServiceWorker), template
    .replace('@SITE_VERSION@', version)
    .replace('@SITE_FILES@', JSON.stringify(files, null, 2)));
  return version;
}

// ------------------------------------------------------------- download ---

const sizeText = (bytes) => `${(bytes / (1024 * 1024)).toFixed(1)} MB`;

function zipSite(site) {
  const scratch = mkdtempSync(path.join(tmpdir(), 'site-zip-'));
  try {
    symlinkSync(site, path.join(scratch, kDownloadFolder));
    const zip = path.join(scratch, kDownload);
    try {
      execFileSync('zip', ['-q', '-r', '-9', '-X', zip, kDownloadFolder,
                           '-x', `${kDownloadFolder}/${kDownload}`], { cwd: scratch });
    } catch (error) {
      if (error.code === 'ENOENT') throw new Error('making the download needs zip (Debian\'s zip)');
      throw error;
    }
    renameSync(zip, path.join(site, kDownload));
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
  return statSync(path.join(site, kDownload)).size;
}

// The gallery names the size of the download, which holds the gallery (and
// the service worker, made from it): made again until the size it names
// is the size the download has.
function writeGalleryAndDownload(site, gallery, pageSources) {
  const template = readFileSync(gallery, 'utf8');
  let named = sizeText(0);
  for (let round = 0; round < 5; ++round) {
    writeFileSync(path.join(site, 'index.html'), template.replace('@DOWNLOAD_SIZE@', named));
    writeServiceWorker(site, pageSources);
    const size = sizeText(zipSite(site));
    if (size === named) return;
    named = size;
  }
  throw new Error('the size of the download does not settle');
}

// ------------------------------------------------------------------ main ---

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  if (args[0] === '--test-site' && args.length >= 4) {
    const [, folder, pageSources, ...iconPrograms] = args;
    writeLoader(folder, pageSources);
    writeIcons(folder, iconPrograms);
    writeManifest(folder);
    writeServiceWorker(folder, pageSources);
  } else if (args.length >= 4 && !args[0].startsWith('--')) {
    const [site, pageSources, gallery, ...iconPrograms] = args;
    writeLoader(site, pageSources);
    writeWasmScript(site);
    writeIcons(site, iconPrograms);
    writeManifest(site);
    writeGalleryAndDownload(site, gallery, pageSources);
  } else {
    console.error('usage: node finish-site.mjs SITE PAGE_SOURCES GALLERY ICON_PROGRAM...\n' +
                  '       node finish-site.mjs --test-site FOLDER PAGE_SOURCES ICON_PROGRAM...');
    process.exit(2);
  }
}
