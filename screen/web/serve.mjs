// Serves a folder as a plain static web server would, on 127.0.0.1: no
// special headers, so the site is tried as a school's web space serves it.
// What such a server commonly does, it does too: text and the WebAssembly
// go gzipped to a browser that takes it; every answer may be kept by the
// browser, which asks again each time whether it has changed (an ETag, 304
// when it has not); an unknown page gets a page that links the gallery.
// usage: node serve.mjs FOLDER [PORT]   (PORT 0: any free port)
// Prints the address once it listens.
import { promises as fs } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';
import { promisify } from 'node:util';
import { gzip } from 'node:zlib';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.zip': 'application/zip',
};
// Already compressed: sent as they are.
const kCompressed = new Set(['.png', '.zip']);

const notFoundPage = (pathname) => `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>No such page</title>
<link rel="stylesheet" href="/screen-page.css"></head>
<body class="gallery"><h1>No such page</h1>
<p>There is no page ${escapeHtml(pathname)} here. <a href="/index.html">All programs</a> are
in the gallery.</p></body></html>
`;
const escapeHtml = (text) => text.replace(/[&<>"]/g, (c) => `&#${c.charCodeAt(0)};`);

// The files gzipped, by path, as long as they stay as they were.
const gzipped = new Map();
async function gzippedFile(file, tag) {
  const kept = gzipped.get(file);
  if (kept && kept.tag === tag) return kept.body;
  const body = await promisify(gzip)(await fs.readFile(file), { level: 9 });
  gzipped.set(file, { tag, body });
  return body;
}

// The request handler for `folder`.
export function siteHandler(folder) {
  const root = path.resolve(folder);
  return async (request, response) => {
    let file;
    let stat;
    const url = new URL(request.url, 'http://localhost');
    try {
      file = path.join(root, decodeURIComponent(url.pathname));
      if (file !== root && !file.startsWith(root + path.sep)) throw new Error('outside');
      stat = await fs.stat(file);
      if (stat.isDirectory()) {
        file = path.join(file, 'index.html');
        stat = await fs.stat(file);
      }
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/html; charset=utf-8' });
      response.end(request.method === 'HEAD' ? undefined : notFoundPage(url.pathname));
      return;
    }
    const extension = path.extname(file);
    const compress = !kCompressed.has(extension) &&
                     /\bgzip\b/.test(request.headers['accept-encoding'] || '');
    const version = `${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}`;
    const tag = `"${version}${compress ? '-gz' : ''}"`;
    const headers = {
      'Content-Type': kTypes[extension] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'ETag': tag,
      'Last-Modified': stat.mtime.toUTCString(),
      'Vary': 'Accept-Encoding',
    };
    if (request.headers['if-none-match'] === tag) {
      response.writeHead(304, headers);
      response.end();
      return;
    }
    try {
      const body = compress ? await gzippedFile(file, tag) : await fs.readFile(file);
      if (compress) headers['Content-Encoding'] = 'gzip';
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch (error) {
      response.writeHead(500, { 'Content-Type': 'text/plain; charset=utf-8' });
      response.end(`Cannot read ${url.pathname}: ${error.message}\n`);
    }
  };
}

// Serves `folder` (or answers with `handler`) on `port` of `host`.
export function serve(folder, port = 0, host = '127.0.0.1', handler = siteHandler(folder)) {
  const server = createServer(handler);
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, port = '8000'] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  serve(folder, Number(port)).then(
    (server) => {
      const { address, port: bound } = server.address();
      console.log(`Serving ${path.resolve(folder)} at http://${address}:${bound}/`);
    },
    (error) => {
      console.error(`cannot serve on port ${port}: ${error.message}`);
      process.exit(1);
    });
}
