// The static server of scripts/web.sh serve (serve.mjs), as a browser meets
// it: the site's files gzipped where that helps, kept by the browser and
// validated (304 for an unchanged file), and an unknown page answered with
// a page that links the gallery.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { request } from 'node:http';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { gunzipSync } from 'node:zlib';

import { serveSite, siteFolder } from './harness.mjs';

let site;
before(async () => { site = await serveSite(); });
after(() => site.server.close());

// GET (or another method) of `page`: { status, headers, body (a Buffer) }.
function get(page, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    request(site.url(page), { method, headers }, (response) => {
      const parts = [];
      response.on('data', (part) => parts.push(part));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers,
                                         body: Buffer.concat(parts) }));
    }).on('error', reject).end();
  });
}

test('files go gzipped to a browser that takes it, as they are where that does not help', async () => {
  const cases = [
    // page, gzipped when asked for, type
    ['screen-programs.wasm', true, 'application/wasm'],
    ['screen-programs.js', true, 'text/javascript; charset=utf-8'],
    ['index.html', true, 'text/html; charset=utf-8'],
    ['manifest.webmanifest', true, 'application/manifest+json'],
    ['pictures/kelvaro.png', false, 'image/png'],
    ['screen-programs.zip', false, 'application/zip'],
  ];
  for (const [page, compressed, type] of cases) {
    const file = readFileSync(path.join(siteFolder, page));
    const asked = await get(page, { 'Accept-Encoding': 'gzip, deflate, br' });
    assert.equal(asked.status, 200, page);
    assert.equal(asked.headers['content-type'], type, page);
    assert.equal(asked.headers['content-encoding'], compressed ? 'gzip' : undefined, page);
    assert.deepEqual(compressed ? gunzipSync(asked.body) : asked.body, file, page);
    const plain = await get(page);
    assert.equal(plain.headers['content-encoding'], undefined, page);
    assert.deepEqual(plain.body, file, page);
  }
  const wasm = await get('screen-programs.wasm', { 'Accept-Encoding': 'gzip' });
  assert.ok(wasm.body.length < readFileSync(path.join(siteFolder, 'screen-programs.wasm')).length / 2);
});

test('the browser keeps a file and asks whether it changed', async () => {
  for (const encoding of ['gzip', 'identity']) {
    const first = await get('screen-programs.wasm', { 'Accept-Encoding': encoding });
    assert.equal(first.headers['cache-control'], 'no-cache');
    assert.ok(first.headers.etag, 'an ETag');
    const again = await get('screen-programs.wasm', { 'Accept-Encoding': encoding,
                                                      'If-None-Match': first.headers.etag });
    assert.equal(again.status, 304, encoding);
    assert.equal(again.body.length, 0);
  }
  // The ETag of the gzipped file is not the plain one's.
  const gzipped = await get('index.html', { 'Accept-Encoding': 'gzip' });
  const plain = await get('index.html', { 'If-None-Match': gzipped.headers.etag });
  assert.equal(plain.status, 200);
});

test('an unknown page gets a page that links the gallery', async () => {
  for (const page of ['nosuch.html', 'pictures/nosuch.png', '..%2f..%2fetc%2fpasswd']) {
    const answer = await get(page);
    assert.equal(answer.status, 404, page);
    assert.equal(answer.headers['content-type'], 'text/html; charset=utf-8');
    assert.match(answer.body.toString(), /<a href="\/index.html">All programs<\/a>/, page);
  }
  const head = await get('nosuch.html', {}, 'HEAD');
  assert.equal(head.status, 404);
});
