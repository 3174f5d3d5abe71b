// What the browser tests share: the site served from a folder on 127.0.0.1, and headless
// Chromium (Debian's) driven through the DevTools protocol.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const puppeteer = require('puppeteer-core');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.mp3': 'audio/mpeg', '.bin': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Serves the folder as a web server would, on a free port; resolves to {url, close, requests,
// serve, unplug}: the paths asked for, in order; serve(folder) to put another build in its
// place; unplug() to answer nothing from then on, as when the network is down.
function serve(folder) {
  let root = path.resolve(folder);
  let unplugged = false;
  const requests = [];
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    requests.push(name);
    if (unplugged) {
      req.socket.destroy();
      return;
    }
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((done) => server.close(done)),
    requests,
    serve: (other) => (root = path.resolve(other)),
    unplug: () => (unplugged = true),
  })));
}

// Chromium without a display, as root on a machine with no network but loopback.
function launch() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required'],
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

module.exports = {serve, launch, sleep};
