// Benchmarks of the browser edition, not tests: what the page transfers, compressed as a web
// server sends it; its start in headless Chromium, on a first visit and on a second one that
// the service worker answers, and what that second visit still fetches from the network; and
// the CPU its renderer takes while the title screen idles. Prints figures and exits 0 unless
// it cannot measure.
// With BENCH_DIR (the web build's bench/), also the motion benchmark, run in the browser.
// Usage: node bench.js SITE_DIR [RUNS (default 5)] [IDLE_SECONDS (default 10)] [BENCH_DIR]
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {serve, launch, sleep} = require('./site');

const [site, runsArg, idleArg, benchDir] = process.argv.slice(2);
if (!site) {
  console.error('usage: node bench.js SITE_DIR [RUNS] [IDLE_SECONDS]');
  process.exit(2);
}
const runs = Number(runsArg || 5), idle = Number(idleArg || 10);
const TICK_MS = 10;  // /proc counts CPU time in clock ticks of 10 ms

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const kB = (n) => (n / 1024).toFixed(1).padStart(8) + ' KiB';

function sizes() {
  let gzip = 0, brotli = 0, raw = 0;
  console.log('file                     raw         gzip -6     brotli -11');
  for (const name of fs.readdirSync(site).sort()) {
    const bytes = fs.readFileSync(path.join(site, name));
    const g = zlib.gzipSync(bytes, {level: 6}).length;
    const b = zlib.brotliCompressSync(bytes, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11}}).length;
    raw += bytes.length, gzip += g, brotli += b;
    console.log(`${name.padEnd(20)} ${kB(bytes.length)} ${kB(g)} ${kB(b)}`);
  }
  console.log(`${'all'.padEnd(20)} ${kB(raw)} ${kB(gzip)} ${kB(brotli)}`);
}

// The browser's renderer processes: {pid: [CPU ticks (user + system), resident kB]}.
function renderers(browserPid) {
  const found = {};
  const walk = (pid) => {
    let children = [];
    try {
      children = fs.readFileSync(`/proc/${pid}/task/${pid}/children`, 'utf8').trim().split(/\s+/).filter(Boolean);
    } catch (e) {
      return;
    }
    for (const child of children) {
      try {
        if (fs.readFileSync(`/proc/${child}/cmdline`, 'utf8').includes('--type=renderer')) {
          const stat = fs.readFileSync(`/proc/${child}/stat`, 'utf8');
          const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
          const rss = Number((fs.readFileSync(`/proc/${child}/status`, 'utf8').match(/VmRSS:\s+(\d+)/) || [0, 0])[1]);
          found[child] = [Number(fields[11]) + Number(fields[12]), rss];
        }
      } catch (e) {
      }
      walk(child);
    }
  };
  walk(browserPid);
  return found;
}

// The % of one core the renderer process takes over seconds: the one given, else the one
// that holds the most memory (the page's, with the game's heap in it).
async function rendererCpu(browserPid, seconds, pid) {
  const before = renderers(browserPid);
  pid = pid || Object.keys(before).sort((a, b) => before[b][1] - before[a][1])[0];
  const start = Date.now();
  await sleep(seconds * 1000);
  const after = renderers(browserPid);
  if (!before[pid] || !after[pid]) throw new Error('the page\'s renderer process went away');
  return {pid, percent: (100 * (after[pid][0] - before[pid][0]) * TICK_MS) / (Date.now() - start)};
}

// The page's performance marks of its start, in ms from the navigation.
const startMarks = (page) => page.evaluate(() => ['brackle-splash', 'brackle-first-frame'].map(
    (n) => (performance.getEntriesByName(n)[0] || {startTime: NaN}).startTime));
// Where a start's time goes, in ms from the navigation: the page, its program's two files in
// hand, the page parsed (after the program's JavaScript ran and its code was compiled), the
// splash and the first frame.
const STEPS = ['index.html', 'brackle.js', 'brackle.wasm', 'parsed', 'splash', 'first frame'];
const startSteps = (page) => page.evaluate(() => {
  const end = (file) => (performance.getEntriesByType('resource').find((e) => e.name.endsWith('/' + file)) || {}).responseEnd;
  const navigation = performance.getEntriesByType('navigation')[0];
  return [navigation.responseEnd, end('brackle.js'), end('brackle.wasm'), navigation.domInteractive,
          ...['brackle-splash', 'brackle-first-frame'].map((n) => performance.getEntriesByName(n)[0].startTime)];
});
const firstFrame = (page) =>
  page.waitForFunction(() => performance.getEntriesByName('brackle-first-frame').length > 0, {timeout: 20000});

// Counts what the page and its service worker fetch from the network from now on, by URL: the
// encoded bytes of the responses that neither the worker nor the browser's caches answered.
// A worker's fetch that falls through to the network shows only in the worker's own events.
async function networkBytes(page, worker) {
  const bytes = new Map();
  for (const target of [page.target(), worker]) {
    const session = await target.createCDPSession();
    const network = new Map(), fromCache = new Set();
    session.on('Network.responseReceived', (e) => {
      const r = e.response;
      if (!r.fromServiceWorker && !r.fromDiskCache && !r.fromPrefetchCache) network.set(e.requestId, r.url);
    });
    session.on('Network.requestServedFromCache', (e) => fromCache.add(e.requestId));
    session.on('Network.loadingFinished', (e) => {
      const url = network.get(e.requestId);
      if (url && !fromCache.has(e.requestId)) bytes.set(url, (bytes.get(url) || 0) + e.encodedDataLength);
    });
    await session.send('Network.enable');
  }
  return bytes;
}

// The motion benchmark's lines, as the page prints them.
async function motion(browser) {
  const server = await serve(benchDir);
  try {
    const page = await browser.newPage();
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    await page.goto(server.url);
    for (let waited = 0; !lines.some((l) => /putt/.test(l)) && waited < 120000; waited += 200) await sleep(200);
    for (const line of lines) console.log(`in the browser: ${line}`);
    await page.close();
  } finally {
    await server.close();
  }
}

async function main() {
  sizes();
  // A site of an older build has no service worker, and so no second visit to measure.
  const worker = fs.existsSync(path.join(site, 'sw.js'));
  const server = await serve(site);
  const browser = await launch();
  try {
    // Each first visit in a fresh context, with nothing cached; then, once the service worker
    // is active, a second visit in a new tab of the same context.
    const splash = [], first = [], again = [], steps = [];
    for (let i = 0; i < runs; ++i) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setCacheEnabled(false);
      await page.setViewport({width: 1000, height: 950});
      await page.goto(server.url);
      await firstFrame(page);
      const [s, f] = await startMarks(page);
      splash.push(s), first.push(f);
      if (worker) await page.evaluate(() => navigator.serviceWorker.ready);
      await page.close();
      if (worker) {
        const second = await context.newPage();
        await second.setViewport({width: 1000, height: 950});
        // The first second visit also counts what it fetches, its title song included.
        const bytes = i === 0 &&
          await networkBytes(second, await browser.waitForTarget((t) => t.type() === 'service_worker' && t.browserContext() === context));
        const asked = server.requests.length;
        await second.goto(server.url);
        await firstFrame(second);
        steps.push(await startSteps(second));
        again.push(steps[steps.length - 1][STEPS.length - 1]);
        if (bytes) {
          await second.waitForFunction(() => performance.getEntriesByType('resource').some((e) => /\/midi\.mp3$/.test(e.name)),
                                       {timeout: 20000});
          await sleep(1000);
          const total = [...bytes.values()].reduce((a, b) => a + b, 0);
          console.log(`second visit, bytes from the network as the page and its worker saw them: ${total}` +
                      [...bytes].map(([url, n]) => `\n  ${url} ${n}`).join(''));
          const reached = server.requests.slice(asked);
          console.log(`second visit, requests that reached the server: ${reached.length}` +
                      reached.map((name) => `\n  ${name} (${fs.statSync(path.join(site, name === '/' ? 'index.html' : name)).size} bytes of body)`).join(''));
        }
      }
      await context.close();
    }
    console.log(`start, from navigation: splash ${splash.map(Math.round).join(' ')} ms (median ${Math.round(median(splash))}),` +
                ` first frame ${first.map(Math.round).join(' ')} ms (median ${Math.round(median(first))})`);
    if (again.length)
      console.log(`second visit, from the service worker's cache: first frame ${again.map(Math.round).join(' ')} ms` +
                  ` (median ${Math.round(median(again))}); medians of its steps: ` +
                  STEPS.map((step, k) => `${step} ${Math.round(median(steps.map((s) => s[k])))}`).join(', '));
  } finally {
    await browser.close();
  }
  // Idle on the title, first before any gesture (no sound may play), then with the title song,
  // which starts at the first click (on the scorecard, where a click does nothing). In a
  // browser of its own, with the page in its first tab, so that the page's is the only renderer
  // process at work; first that tab blank, for what the browser itself takes.
  const idler = await launch();
  try {
    const page = (await idler.pages())[0];
    await page.setViewport({width: 1000, height: 950});
    const browserPid = idler.process().pid;
    await sleep(5000);
    const blank = (await rendererCpu(browserPid, idle)).percent;
    await page.goto(server.url);
    await page.waitForFunction(() => performance.getEntriesByName('brackle-first-frame').length > 0, {timeout: 20000});
    // The opening's sequence is over and the browser has compiled the program's hot code
    // again in the background: the title idles.
    await sleep(20000);
    const {pid, percent: off} = await rendererCpu(browserPid, idle);
    const box = await page.evaluate(() => {
      const r = document.getElementById('brackle').getBoundingClientRect();
      return [r.left, r.top, r.width / 480];
    });
    await page.mouse.click(box[0] + 100 * box[2], box[1] + 150 * box[2]);
    await page.waitForFunction(() => Module.brackleAudio.state().song !== null, {timeout: 20000});
    await sleep(5000);
    const on = (await rendererCpu(browserPid, idle, pid)).percent;
    console.log(`renderer CPU over ${idle} s of the title: song off ${off.toFixed(1)} %, song on ${on.toFixed(1)} % of one core` +
                ` (a blank tab: ${blank.toFixed(1)} %)`);
  } finally {
    await idler.close();
  }
  if (benchDir) {
    const browser = await launch();
    try {
      await motion(browser);
    } finally {
      await browser.close();
    }
  }
  await server.close();
}

main().catch((e) => {
  console.error(`bench: ${e.message}`);
  process.exitCode = 1;
});
