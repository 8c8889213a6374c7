// A static server for the page on 127.0.0.1 that counts what it sends: while recording, each
// response with its body's size and that size compressed with gzip -9 (what a compressing server
// sends at most). Answers revalidations (If-Modified-Since) with 304, as a plain file server does.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.json': 'application/json',
  '.png': 'image/png', '.css': 'text/css', '.ico': 'image/x-icon', '.ttf': 'font/ttf',
};

export class PageServer {
  constructor(root) {
    this.root = root;
    this.recording = false;
    this.sent = [];
    this.gzipOf = new Map();  // path + mtime -> compressed size, as the page's files are big
    this.sockets = new Set();
    this.server = http.createServer((request, response) => this.answer(request, response));
    this.server.on('connection', (socket) => {
      this.sockets.add(socket);
      socket.on('close', () => this.sockets.delete(socket));
    });
  }

  listen() {
    return new Promise((resolve, reject) => {
      this.server.once('error', reject);
      this.server.listen(0, '127.0.0.1', () => resolve(`http://127.0.0.1:${this.server.address().port}`));
    });
  }

  close() {
    if (!this.server.listening) return Promise.resolve();
    const closed = new Promise((resolve) => this.server.close(() => resolve()));
    for (const socket of this.sockets) socket.destroy();
    return closed;
  }

  record(on) {
    if (on) this.sent = [];
    this.recording = on;
  }
  responses() {
    return this.sent;
  }
  downloadGzip() {
    return this.sent.reduce((sum, r) => sum + r.gzip, 0);
  }

  // The file behind a URL path, inside the root only.
  file(urlPath) {
    let decoded;
    try {
      decoded = decodeURIComponent(urlPath);
    } catch {
      return null;
    }
    const file = path.resolve(this.root, '.' + path.posix.normalize('/' + decoded));
    if (file !== this.root && !file.startsWith(this.root + path.sep)) return null;
    try {
      const stat = fs.statSync(file);
      return stat.isFile() ? {file, stat} : null;
    } catch {
      return null;
    }
  }

  // Width and height of a PNG the server has, or null.
  pngSize(urlPath) {
    const found = this.file(urlPath);
    if (!found) return null;
    const head = fs.readFileSync(found.file).subarray(0, 24);
    if (head.length < 24 || head.toString('latin1', 1, 4) !== 'PNG') return null;
    return [head.readUInt32BE(16), head.readUInt32BE(20)];
  }

  answer(request, response) {
    const urlPath = new URL(request.url, 'http://127.0.0.1').pathname;
    const found = request.method === 'GET' || request.method === 'HEAD' ? this.file(urlPath) : null;
    if (!found) {
      response.writeHead(404, {'Content-Type': 'text/plain'});
      response.end('not found\n');
      this.note(urlPath, 404, Buffer.from('not found\n'));
      return;
    }
    const modified = found.stat.mtime.toUTCString();
    const since = request.headers['if-modified-since'];
    if (since && Math.floor(found.stat.mtimeMs / 1000) <= Math.floor(Date.parse(since) / 1000)) {
      response.writeHead(304, {'Last-Modified': modified, 'Cache-Control': 'no-cache'});
      response.end();
      this.note(urlPath, 304, Buffer.alloc(0));
      return;
    }
    const body = fs.readFileSync(found.file);
    response.writeHead(200, {
      'Content-Type': kTypes[path.extname(found.file)] || 'application/octet-stream',
      'Content-Length': body.length,
      'Last-Modified': modified,
      'Cache-Control': 'no-cache',
    });
    response.end(request.method === 'HEAD' ? undefined : body);
    this.note(urlPath, 200, body, `${found.file}:${found.stat.mtimeMs}`);
  }

  note(urlPath, status, body, key) {
    if (!this.recording) return;
    let gzip = 0;
    if (body.length) {
      gzip = key && this.gzipOf.get(key);
      if (!gzip) {
        gzip = zlib.gzipSync(body, {level: 9}).length;
        if (key) this.gzipOf.set(key, gzip);
      }
    }
    this.sent.push({path: urlPath, status, bytes: body.length, gzip});
  }
}
