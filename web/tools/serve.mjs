// A static file server for the built page, on 127.0.0.1 only: GET and HEAD of
// files under one folder, nothing else. What it sends is compressed (brotli,
// else gzip) when the browser accepts it; each file is compressed once, while
// it stays unchanged.
//   node serve.mjs FOLDER [PORT]   serves until stopped, and prints the address
import { createServer } from 'node:http';
import { createReadStream, promises as fs } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants as zlib, gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.woff2': 'font/woff2',
  '.txt': 'text/plain; charset=utf-8',
};

// Types not worth compressing again.
const COMPRESSED = new Set(['.woff2', '.png']);
const ENCODINGS = {
  br: (data) => brotliCompressSync(data, { params: { [zlib.BROTLI_PARAM_QUALITY]: 11 } }),
  gzip: (data) => gzipSync(data, { level: 9 }),
};

// The encoding to send in, from the request's Accept-Encoding; null for none.
function encodingFor(request, file) {
  if (COMPRESSED.has(path.extname(file))) return null;
  const accepted = (request.headers['accept-encoding'] || '')
    .split(',')
    .map((part) => part.trim().split(';'))
    .filter(([, q]) => !q || Number(q.trim().replace(/^q=/, '')) > 0)
    .map(([name]) => name.trim());
  return Object.keys(ENCODINGS).find((name) => accepted.includes(name)) || null;
}

// Resolves with { server, url } once it listens. Port 0 takes any free port;
// a port in use falls back to that when `fallback` is set.
export function serve(root, port = 0, { fallback = false } = {}) {
  const base = path.resolve(root);
  // Compressed files by encoding and path, with the time each was changed.
  const cache = new Map();
  const compressed = async (file, stat, encoding) => {
    const key = encoding + ' ' + file;
    const held = cache.get(key);
    if (held && held.mtimeMs === stat.mtimeMs && held.size === stat.size) return held.data;
    const data = ENCODINGS[encoding](await fs.readFile(file));
    cache.set(key, { mtimeMs: stat.mtimeMs, size: stat.size, data });
    return data;
  };
  const server = createServer(async (request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let file;
    try {
      const { pathname } = new URL(request.url, 'http://127.0.0.1');
      file = path.resolve(base, '.' + decodeURIComponent(pathname));
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (file !== base && !file.startsWith(base + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      let stat = await fs.stat(file);
      if (stat.isDirectory()) {
        file = path.join(file, 'index.html');
        stat = await fs.stat(file);
      }
      if (!stat.isFile()) throw new Error('not a file');
      const headers = {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        Vary: 'Accept-Encoding',
      };
      const encoding = encodingFor(request, file);
      if (encoding) {
        const data = await compressed(file, stat, encoding);
        response.writeHead(200, { ...headers, 'Content-Encoding': encoding, 'Content-Length': data.length });
        response.end(request.method === 'HEAD' ? undefined : data);
        return;
      }
      response.writeHead(200, { ...headers, 'Content-Length': stat.size });
      if (request.method === 'HEAD') response.end();
      else createReadStream(file).pipe(response);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', (error) => {
      if (fallback && error.code === 'EADDRINUSE' && port !== 0) {
        resolve(serve(root, 0));
      } else {
        reject(error);
      }
    });
    server.listen(port, '127.0.0.1', () => {
      resolve({ server, url: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [root, port] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const { url } = await serve(root, Number(port || 0), { fallback: true });
  console.log(`Serving ${path.resolve(root)} at ${url} (Ctrl-C stops)`);
}
