// The browser edition end to end: the page served from 127.0.0.1 in headless Chromium plays
// the script the headless driver played and wrote out with raw clicks (raw.script), by real
// pointer and key events on the canvas. At each "shot" the canvas's client area must equal
// the driver's shot pixel for pixel; the sounds and songs must be asked for as the driver
// logged them; at the end "Play again" shows. With raw-reload.script beside the others, the
// page is then played again after "Play again" reloads it.
// The menu bar on the canvas must be the one the desktop draws (the driver's "frame" shots
// menubar.png and menubar-game.png): shut at the first shot, and, when the game is still on at
// the end, with its Game menu opened by Alt+G. Then Help > Index, chosen by Alt+H and I, must
// show the help panel as the desktop's help window shows it at its size (help.png), and Escape
// must close it.
// With --no-storage the browser refuses the page its storage: the game must play on with
// the one console line that says so, and nothing else on the console.
// With --phone the page is a phone's, 360 x 640 at 3 device pixels to the pixel, played by
// touch alone: taps, presses held, and names typed on the on-screen keyboard, that is into
// the page's text field, which must have the focus while a name is asked and lose it after.
// Characters the game cannot hold, typed there, must be dropped, and a Backspace must take
// back the last. At the end the phone turns sideways: the game must stay as it was, larger.
// With --offline the page is visited once, until its service worker holds every file of the
// site; then the browser's network is switched off and the page loaded again plays: every
// file, the title song's included, must come from the worker, and no request reach the server
// but the browser's own check for a new worker, which the DevTools' switch does not cover.
// Usage: node plays.js [--no-storage|--offline] [--phone] SITE_DIR HEADLESS_RUN_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const {PNG} = require('pngjs');
const {serve, launch, sleep} = require('./site');

const args = process.argv.slice(2);
const flags = new Set();
while (args.length && args[0].startsWith('--')) flags.add(args.shift());
const noStorage = flags.has('--no-storage'), phone = flags.has('--phone'), offline = flags.has('--offline');
const [site, run] = args;
if (!site || !run) {
  console.error('usage: node plays.js [--no-storage|--offline] [--phone] SITE_DIR HEADLESS_RUN_DIR');
  process.exit(2);
}
const PHONE = {width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const STORAGE_REFUSED = /^brackle: the browser keeps no storage for this page/;
const FRAME_W = 480, MENU_H = 20, CLIENT_H = 428;
const KEYS = {Return: 'Enter', Escape: 'Escape', Tab: 'Tab', BackSpace: 'Backspace', Delete: 'Delete',
              Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp', Down: 'ArrowDown', Home: 'Home', End: 'End'};

// The access keys of each menu item by its command id, from the resource script: Alt with the
// menu's letter, then the item's letter.
const MENU_KEYS = (() => {
  const resources = path.join(__dirname, '..', '..', 'resources');
  const ids = {};
  for (const m of fs.readFileSync(path.join(resources, 'ids.h'), 'utf8').matchAll(/#define (\w+)\s+(\d+)/g))
    ids[m[1]] = m[2];
  const keys = {};
  let popup = null;
  for (const line of fs.readFileSync(path.join(resources, 'brackle.rc'), 'utf8').split('\n')) {
    const p = line.match(/^\s*POPUP "[^&]*&(\w)/);
    if (p) popup = p[1].toLowerCase();
    const item = line.match(/^\s*MENUITEM "[^&]*&(\w)[^"]*",\s*(\w+)/);
    if (item && popup && ids[item[2]]) keys[ids[item[2]]] = [{alt: popup}, item[1].toLowerCase()];
  }
  return keys;
})();

function fail(what) {
  console.error(`web: FAIL: ${what}`);
  process.exitCode = 1;
  throw new Error(what);
}

// Rows of the canvas as RGBA bytes: the client area unless told. Read from a copy, so that the
// page's own canvas is never read back (the browser warns of that when it happens often).
async function clientPixels(page, top = MENU_H, h = CLIENT_H) {
  return Buffer.from(await page.evaluate((top, w, h) => {
    const copy = document.createElement('canvas');
    copy.width = w;
    copy.height = h;
    const context = copy.getContext('2d', {willReadFrequently: true});
    context.drawImage(document.getElementById('brackle'), 0, top, w, h, 0, 0, w, h);
    return Array.from(context.getImageData(0, 0, w, h).data);
  }, top, FRAME_W, h));
}

// How many of the pixels picked (by their RGBA offsets) differ.
function differingAt(rgba, png, offsets) {
  let n = 0;
  for (const i of offsets)
    if (rgba[i] !== png.data[i] || rgba[i + 1] !== png.data[i + 1] || rgba[i + 2] !== png.data[i + 2]) ++n;
  return n;
}

// Compares pixels of the whole canvas with the driver's frame until they match (the page may
// not have drawn yet), at most 5 s.
async function frameMatches(page, what, png, offsets) {
  let d = -1;
  for (let tries = 0; tries < 25 && d !== 0; ++tries) {
    if (tries) await sleep(200);
    d = differingAt(await clientPixels(page, 0, MENU_H + CLIENT_H), png, offsets);
  }
  if (d !== 0) fail(`${what}: ${d} pixels differ from the desktop's`);
  console.log(`web: ${what} as the desktop draws it`);
}

// The menu bar's rows, and with the menu open, the pixels it changes.
function menuBarOffsets(shut, open) {
  const out = [];
  for (let i = 0; i < shut.data.length; i += 4)
    if (i < FRAME_W * MENU_H * 4 ||
        (open && (open.data[i] !== shut.data[i] || open.data[i + 1] !== shut.data[i + 1] ||
                  open.data[i + 2] !== shut.data[i + 2])))
      out.push(i);
  return out;
}

function differing(rgba, png) {
  let n = 0;
  for (let i = 0; i < png.data.length; i += 4)
    if (rgba[i] !== png.data[i] || rgba[i + 1] !== png.data[i + 1] || rgba[i + 2] !== png.data[i + 2]) ++n;
  return n;
}

function savePng(rgba, file) {
  const png = new PNG({width: FRAME_W, height: CLIENT_H});
  rgba.copy(png.data);
  fs.writeFileSync(file, PNG.sync.write(png));
}

// The sounds and soundtrack commands of a log, without their times. A song that ends starts
// again: the commands that answer its end are left out, since the browser's songs end on the
// page's clock and the driver's only when its script says so.
function soundTrace(lines) {
  const trace = [];
  let answering = false;
  for (const line of lines.map((l) => l.replace(/^t=\d+ /, ''))) {
    if (line === 'songend') answering = true;
    else if (/^mci /.test(line) && !answering) trace.push(line);
    else if (/^sound /.test(line)) {
      answering = false;
      trace.push(line);
    } else if (!/^mci /.test(line)) answering = false;
  }
  return trace;
}

const menuShut = PNG.sync.read(fs.readFileSync(path.join(run, 'menubar.png')));
const menuOpen = PNG.sync.read(fs.readFileSync(path.join(run, 'menubar-game.png')));
let barChecked = false;

async function canvasBox(page) {
  return page.evaluate(() => {
    const r = document.getElementById('brackle').getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, zoom: r.width / 480};
  });
}

const fieldFocused = (page) => page.evaluate(() => document.activeElement && document.activeElement.id === 'brackle-type');

// A name typed on a phone's keyboard: each character committed into the page's text field as
// the keyboard commits it, a flag the game's code page has not, and a wrong letter taken back.
async function typeOnPhone(page, text) {
  await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'brackle-type',
                             {timeout: 5000}).catch(() => fail('the text field has no focus while a name is asked'));
  const split = text.indexOf(' ') < 0 ? text.length : text.indexOf(' ');
  for (const [i, ch] of [...text].entries()) {
    if (i === split) await page.keyboard.sendCharacter('\u26f3');
    if (i === text.length - 1) {
      await page.keyboard.sendCharacter('x');
      await sleep(50);
      await page.keyboard.press('Backspace');
    }
    await page.keyboard.sendCharacter(ch);
    await sleep(20);
  }
  const value = await page.$eval('#brackle-type', (f) => f.value);
  if (value !== text) fail(`the text field holds "${value}", not "${text}"`);
  console.log(`web: "${text}" typed on the on-screen keyboard, its flag dropped`);
}

// A finger on the page, through the DevTools protocol as the phone's screen reports it: at
// fractions of a CSS pixel (puppeteer's own touches round them, which a phone does not).
async function touch(page, type, point) {
  if (!page.touchSession) page.touchSession = await page.createCDPSession();
  await page.touchSession.send('Input.dispatchTouchEvent',
                               {type, touchPoints: point ? [{x: point[0], y: point[1], id: 1}] : []});
}

// Plays a raw script on the page: real pointer and key events on the canvas (touches with
// --phone); at each shot the canvas's client area must equal the driver's. Returns the
// script's lines.
async function play(page, script) {
  const at = async (x, y) => {
    const box = await canvasBox(page);
    return [box.left + (Number(x) + 0.5) * box.zoom, box.top + (Number(y) + MENU_H + 0.5) * box.zoom];
  };
  const lines = fs.readFileSync(script, 'utf8').split('\n');
  // The script's opening waits count from the game's start, as the driver's clock does, not
  // from the first frame, which a busy machine delays: the first input must not come late.
  let opening = 0;
  for (const line of lines) {
    const words = line.trim().split(/\s+/);
    if (opening !== null && words[0] && words[0] !== 'wait') {
      const since = await page.evaluate(() => performance.now() - performance.getEntriesByName('brackle-splash')[0].startTime);
      await sleep(Math.max(0, opening - since));
      opening = null;
    }
    switch (words[0]) {
      case '': case undefined: break;
      case 'wait':
        if (opening !== null) opening += Number(words[1]);
        else await sleep(Number(words[1]));
        break;
      case 'click':
        if (phone) {
          await touch(page, 'touchStart', await at(words[1], words[2]));
          await touch(page, 'touchEnd');
          break;
        }
        await page.mouse.move(...await at(words[1], words[2]));
        await page.mouse.down();
        await page.mouse.up();
        break;
      case 'press':
        if (phone) await touch(page, 'touchStart', await at(words[1], words[2]));
        else await page.mouse.move(...await at(words[1], words[2])), await page.mouse.down();
        break;
      case 'move':
        if (phone) await touch(page, 'touchMove', await at(words[1], words[2]));
        else await page.mouse.move(...await at(words[1], words[2]));
        break;
      case 'release':
        if (phone) await touch(page, 'touchEnd');
        else await page.mouse.move(...await at(words[1], words[2])), await page.mouse.up();
        break;
      case 'key': await page.keyboard.press(KEYS[words[1]] || words[1]); break;
      case 'type':
        if (phone) await typeOnPhone(page, line.replace(/^\s*type /, ''));
        else await page.keyboard.type(line.replace(/^\s*type /, ''), {delay: 20});
        break;
      case 'menu':
        // By the menu's access keys, as a player without a mouse opens it.
        for (const key of MENU_KEYS[words[1]] || fail(`no menu item ${words[1]}`)) {
          if (key.alt) {
            await page.keyboard.down('Alt');
            await page.keyboard.press(key.alt);
            await page.keyboard.up('Alt');
          } else {
            await page.keyboard.press(key);
          }
          await sleep(100);
        }
        break;
      case 'shot': {
        const want = PNG.sync.read(fs.readFileSync(path.join(run, words[1])));
        let d = -1;
        for (let tries = 0; tries < 25; ++tries) {
          const got = await clientPixels(page);
          d = differing(got, want);
          if (d === 0) break;
          if (tries === 24) savePng(got, path.join(run, `web-${words[1]}`));
          await sleep(200);
        }
        if (d !== 0) fail(`${words[1]}: ${d} pixels differ from the headless driver's (web-${words[1]} kept in ${run})`);
        console.log(`web: ${words[1]} matches the headless driver's pixel for pixel`);
        // For the documents: the whole page as the player sees it at each shot.
        if (process.env.BRACKLE_PAGE_SHOTS) await page.screenshot({path: path.join(process.env.BRACKLE_PAGE_SHOTS, `page-${words[1]}`)});
        // The menu bar is checked at a shot, where the script waits anyway: the game's opening
        // runs on the page's clock, and a check before the script would move the first click.
        if (!barChecked) await frameMatches(page, 'the menu bar', menuShut, menuBarOffsets(menuShut, null));
        barChecked = true;
        break;
      }
      default: fail(`unknown script command: ${line}`);
    }
  }
  return lines;
}

// After the game on the phone: its keyboard is away, the frame fills the width at a whole
// zoom of device pixels, and turned sideways the game shows the same at the zoom that fits.
async function turnThePhone(page, lines) {
  if (await fieldFocused(page)) fail('the text field kept the focus after the name was asked');
  const zoomOf = async () => (await canvasBox(page)).width * PHONE.deviceScaleFactor / FRAME_W;
  const last = lines.filter((l) => /^shot /.test(l.trim())).pop().trim().split(/\s+/)[1];
  const want = PNG.sync.read(fs.readFileSync(path.join(run, last)));
  const upright = await zoomOf();
  await page.setViewport({...PHONE, width: PHONE.height, height: PHONE.width});
  await sleep(500);
  const sideways = await zoomOf();
  if (process.env.BRACKLE_PAGE_SHOTS) await page.screenshot({path: path.join(process.env.BRACKLE_PAGE_SHOTS, `sideways-${last}`)});
  const d = differing(await clientPixels(page), want);
  if (d !== 0) fail(`turned sideways, ${d} pixels of ${last} differ`);
  if (upright !== 2 || sideways !== 2) fail(`the frame's zoom is ${upright} upright and ${sideways} sideways, not 2 and 2`);
  console.log(`web: turned sideways, the game shows ${last} as before, at zoom ${sideways} as upright`);
}

async function firstFrame(page) {
  await page.waitForFunction(() => performance.getEntriesByName('brackle-first-frame').length > 0, {timeout: 20000});
}

// The first visit, until the service worker is active with every file of the site (but itself)
// in its cache; then the network goes off, and the server answers nothing more. Forgets the
// responses seen so far; resolves to the number of requests the server had by then.
async function visitAndGoOffline(page, server, responses) {
  await page.goto(server.url);
  const files = fs.readdirSync(site).filter((n) => n !== 'sw.js' && fs.statSync(path.join(site, n)).isFile());
  const missing = await page.evaluate(async (files) => {
    await navigator.serviceWorker.ready;
    const out = [];
    for (const f of files) if (!(await caches.match(f))) out.push(f);
    return out;
  }, files);
  if (missing.length) fail(`the service worker did not cache ${missing.join(', ')}`);
  console.log(`web: the service worker holds the ${files.length} files of the site`);
  // The worker has a network of its own.
  const worker = await page.browser().waitForTarget((t) => t.type() === 'service_worker' && t.url().startsWith(server.url));
  const session = await worker.createCDPSession();
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions', {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  await page.setOfflineMode(true);
  server.unplug();
  responses.length = 0;
  return server.requests.length;
}

async function main() {
  const server = await serve(site);
  const browser = await launch();
  const log = [], problems = [];
  try {
    const page = await browser.newPage();
    page.on('console', (m) => {
      if (m.type() === 'log') log.push(m.text());
      else problems.push(`${m.type()}: ${m.text()}`);
    });
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
    const responses = [];
    page.on('response', (r) => r.url().startsWith(server.url) && responses.push(r));
    const served = offline ? await visitAndGoOffline(page, server, responses) : 0;
    // Storage refused as a private window or a full quota refuses it: opening a database fails.
    if (noStorage)
      await page.evaluateOnNewDocument(() => {
        IDBFactory.prototype.open = () => {
          throw new DOMException('The user denied permission to access the database.', 'SecurityError');
        };
      });
    await page.setViewport(phone ? PHONE : {width: 1000, height: 950});
    await page.goto(`${server.url}?trace`);
    await firstFrame(page);
    const lines = await play(page, path.join(run, 'raw.script'));
    const exited = /^click 420 16\s*$/.test(lines.filter((l) => l.trim()).pop());
    if (phone) await turnThePhone(page, lines);
    if (exited) {
      await page.waitForSelector('#again:not([hidden])', {timeout: 10000}).catch(() => fail('no "Play again" after Exit'));
      console.log('web: Exit shows "Play again"');
    }

    if (!exited && !phone) {
      await page.keyboard.down('Alt');
      await page.keyboard.press('g');
      await page.keyboard.up('Alt');
      await frameMatches(page, 'the Game menu opened by Alt+G', menuOpen, menuBarOffsets(menuShut, menuOpen));
      await page.keyboard.press('Escape');
      await frameMatches(page, 'the menu bar shut again by Escape', menuShut, menuBarOffsets(menuShut, null));

      const help = PNG.sync.read(fs.readFileSync(path.join(run, 'help.png')));
      await page.keyboard.down('Alt');
      await page.keyboard.press('h');
      await page.keyboard.up('Alt');
      await page.keyboard.press('i');
      await page.waitForSelector('#help:not([hidden])', {timeout: 5000}).catch(() => fail('no help panel'));
      let d = -1;
      for (let tries = 0; tries < 25 && d !== 0; ++tries) {
        if (tries) await sleep(200);
        const got = await page.evaluate(() => {
          const c = document.getElementById('brackle-help');
          const copy = document.createElement('canvas');
          copy.width = c.width;
          copy.height = c.height;
          const context = copy.getContext('2d', {willReadFrequently: true});
          context.drawImage(c, 0, 0);
          return {w: c.width, h: c.height, px: Array.from(context.getImageData(0, 0, c.width, c.height).data)};
        });
        d = got.w === help.width && got.h === help.height ? differing(Buffer.from(got.px), help) : -1;
      }
      if (d !== 0) fail(d < 0 ? 'the help panel is not 560 x 520' : `the help panel: ${d} pixels differ from the desktop's`);
      console.log("web: Help > Index shows the help panel as the desktop's help window");
      await page.keyboard.press('Escape');
      await page.waitForSelector('#help[hidden]', {timeout: 5000}).catch(() => fail('Escape left the help panel open'));
      console.log('web: Escape closes the help panel');
    }

    const want = soundTrace(fs.readFileSync(path.join(run, 'output'), 'utf8').split('\n'));
    const got = soundTrace(log);
    // A run that stops at a shot may have asked for more since.
    if (!exited) got.length = Math.min(got.length, want.length);
    if (JSON.stringify(got) !== JSON.stringify(want)) {
      const at = want.findIndex((l, i) => l !== got[i]);
      fail(`the sounds differ from the headless driver's at request ${at + 1}: "${got[at]}", expected "${want[at]}"`);
    }
    console.log(`web: ${got.length} sound and soundtrack requests as the headless driver made them`);
    // Every song the page was asked to play was fetched and decoded by the browser.
    const songs = await page.waitForFunction(() => {
      const trace = Module.brackleAudio.trace.map((l) => l.replace(/^\d+ /, ''));
      const asked = new Set(trace.filter((l) => /^song \S+\.mp3 \d+$/.test(l)).map((l) => l.split(' ')[1]));
      const decoded = trace.filter((l) => /^decoded /.test(l)).map((l) => l.split(' ')[1]);
      return asked.size && [...asked].every((url) => decoded.includes(url)) && [...asked];
    }, {timeout: 15000}).then((h) => h.jsonValue()).catch(() => fail('the songs asked for were not decoded'));
    console.log(`web: the browser decoded ${songs.join(' and ')}`);
    // "Play again" starts a fresh game, which reads the settings file from the browser's storage.
    const reload = path.join(run, 'raw-reload.script');
    if (exited && fs.existsSync(reload)) {
      await Promise.all([page.waitForNavigation(), page.click('#again')]);
      await firstFrame(page);
      await play(page, reload);
      console.log('web: after "Play again" the game shows what the last one saved');
    }
    if (offline) {
      // The title song too, which this game left before it started.
      const bytes = await page.evaluate(() => fetch('midi.mp3').then((r) => r.arrayBuffer()).then((b) => b.byteLength));
      const song = responses.find((r) => r.url().endsWith('/midi.mp3'));
      if (!song || !song.fromServiceWorker() || bytes !== fs.statSync(path.join(site, 'midi.mp3')).size)
        fail('the title song did not come whole from the service worker');
      const other = responses.filter((r) => !r.fromServiceWorker()).map((r) => r.url());
      if (other.length) fail(`not from the service worker: ${other.join(' ')}`);
      const reached = server.requests.slice(served).filter((r) => r !== '/sw.js');
      if (reached.length) fail(`offline, the server was still asked for ${reached.join(' ')}`);
      console.log(`web: offline, the service worker answered all ${responses.length} requests, the title song's included`);
    }
    const refusals = problems.filter((p) => STORAGE_REFUSED.test(p.replace(/^warn(ing)?: /, '')));
    if (noStorage && refusals.length !== 1) fail(`${refusals.length} console lines said that storage was refused`);
    const others = problems.filter((p) => !refusals.includes(p));
    if (others.length) fail(`the console had: ${others.join(' | ')}`);
    if (noStorage) console.log('web: with storage refused, the game played on and said so once');
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((e) => {
  if (!process.exitCode) {
    console.error(`web: FAIL: ${e.message}`);
    process.exitCode = 1;
  }
});
