// A new build of the page replaces the old one whole, and leaves the player's files alone.
// The site is visited until its service worker is active; then a changed build (its title
// song's bytes changed, so its worker's version too) is served in its place. A page opened
// while the new worker waits must still get the old build's song; once every page has closed,
// the next visit must have the new build's song, the new worker's cache as the page's only
// one, and the settings file the first visit wrote still in the browser's storage.
// Exits 77 when there is no site or no browser test tools.
// Usage: node update.js SITE_DIR
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');

const site = process.argv[2];
if (!site) {
  console.error('usage: node update.js SITE_DIR');
  process.exit(2);
}
if (!fs.existsSync(path.join(site, 'sw.js'))) {
  console.log(`web: skipped: no site in ${site} (make web builds it)`);
  process.exit(77);
}
let serve, launch, sleep;
try {
  ({serve, launch, sleep} = require('./site'));
} catch (e) {
  console.log('web: skipped: no browser test tools (scripts/setup web)');
  process.exit(77);
}
const SETTINGS = '/storage/brackle/start.jub';

function fail(what) {
  throw new Error(what);
}

// The site again with the title song's bytes changed, its worker written anew as the build does.
function changedBuild() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'brackle-update-'));
  for (const name of fs.readdirSync(site)) fs.copyFileSync(path.join(site, name), path.join(dir, name));
  fs.appendFileSync(path.join(dir, 'midi.mp3'), Buffer.alloc(128));
  const web = path.join(__dirname, '..', '..', 'platform', 'web');
  execFileSync('cmake', [`-DSITE=${dir}`, `-DTEMPLATE=${path.join(web, 'sw.js.in')}`, '-P', path.join(web, 'site_version.cmake')]);
  return dir;
}

const version = (dir) => fs.readFileSync(path.join(dir, 'sw.js'), 'utf8').match(/^const CACHE = PREFIX \+ '(\w+)';$/m)[1];

// Opens the page; resolves to the page, once a service worker controls it or is active.
async function visit(browser, url, problems) {
  const page = await browser.newPage();
  page.on('console', (m) => m.type() === 'log' || problems.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  await page.goto(url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  return page;
}

const songBytes = (page) => page.evaluate(() => fetch('midi.mp3').then((r) => r.arrayBuffer()).then((b) => b.byteLength));

// The files IndexedDB holds for the player's folder.
const storedFiles = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const open = indexedDB.open('/storage');
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const keys = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
    keys.onsuccess = () => resolve(keys.result);
    keys.onerror = () => reject(keys.error);
  };
}));

async function main() {
  const next = changedBuild();
  const oldSong = fs.statSync(path.join(site, 'midi.mp3')).size, newSong = oldSong + 128;
  const server = await serve(site);
  const browser = await launch();
  const problems = [];
  try {
    const first = await visit(browser, server.url, problems);
    // The game writes its settings file at its start.
    await first.waitForFunction(() => performance.getEntriesByName('brackle-first-frame').length > 0, {timeout: 20000});
    let files = [];
    for (let tries = 0; tries < 50 && !files.includes(SETTINGS); ++tries, await sleep(200)) files = await storedFiles(first);
    if (!files.includes(SETTINGS)) fail(`the first visit left no ${SETTINGS} (the storage holds ${files.join(' ') || 'nothing'})`);
    await first.close();

    server.serve(next);
    const second = await visit(browser, server.url, problems);
    // Its navigation made the browser fetch the worker again: the new one installs, and waits.
    const waited = await second.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return registration && registration.waiting !== null;
    }, {timeout: 30000}).then(() => true, () => false);
    if (!waited) fail('the changed build\'s worker never installed');
    if ((await songBytes(second)) !== oldSong) fail('a page of the old build got the new build\'s song');
    console.log('web: while the new build waits, a page of the old one gets the old one\'s song');
    await second.close();

    const third = await visit(browser, server.url, problems);
    const names = await third.evaluate(() => caches.keys());
    const want = names.filter((n) => n.endsWith(` ${version(next)}`));
    if (names.length !== 1 || want.length !== 1) fail(`the caches are ${JSON.stringify(names)}, not the new build's alone`);
    if ((await songBytes(third)) !== newSong) fail('the next visit did not get the new build\'s song');
    if (!(await storedFiles(third)).includes(SETTINGS)) fail(`${SETTINGS} is gone after the update`);
    console.log(`web: once the old pages closed, the new build's cache is the only one, and ${SETTINGS} is still there`);
    if (problems.length) fail(`the console had: ${problems.join(' | ')}`);
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(next, {recursive: true, force: true});
  }
}

main().catch((e) => {
  console.error(`web: FAIL: ${e.message}`);
  process.exitCode = 1;
});
