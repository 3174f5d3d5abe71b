// Benchmarks of the browser edition, not tests: what the page transfers, compressed as a web
// server sends it; its start in headless Chromium; and the CPU its renderer takes while the
// title screen idles. Prints figures and exits 0 unless it cannot measure.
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
  console.log('file                 raw         gzip -6     brotli -11');
  for (const name of fs.readdirSync(site).sort()) {
    const bytes = fs.readFileSync(path.join(site, name));
    const g = zlib.gzipSync(bytes, {level: 6}).length;
    const b = zlib.brotliCompressSync(bytes, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11}}).length;
    raw += bytes.length, gzip += g, brotli += b;
    console.log(`${name.padEnd(16)} ${kB(bytes.length)} ${kB(g)} ${kB(b)}`);
  }
  console.log(`${'all'.padEnd(16)} ${kB(raw)} ${kB(gzip)} ${kB(brotli)}`);
}

// CPU ticks (user + system) of every renderer process of the browser.
function rendererTicks(browserPid) {
  let ticks = 0;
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
          ticks += Number(fields[11]) + Number(fields[12]);
        }
      } catch (e) {
      }
      walk(child);
    }
  };
  walk(browserPid);
  return ticks;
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
  const server = await serve(site);
  const browser = await launch();
  try {
    // Each start in a fresh context, with nothing cached.
    const splash = [], first = [];
    for (let i = 0; i < runs; ++i) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setCacheEnabled(false);
      await page.setViewport({width: 1000, height: 950});
      await page.goto(server.url);
      await page.waitForFunction(() => performance.getEntriesByName('brackle-first-frame').length > 0, {timeout: 20000});
      const [s, f] = await page.evaluate(() => ['brackle-splash', 'brackle-first-frame'].map(
          (n) => (performance.getEntriesByName(n)[0] || {startTime: NaN}).startTime));
      splash.push(s), first.push(f);
      await context.close();
    }
    console.log(`start, from navigation: splash ${splash.map(Math.round).join(' ')} ms (median ${Math.round(median(splash))}),` +
                ` first frame ${first.map(Math.round).join(' ')} ms (median ${Math.round(median(first))})`);

    // Idle on the title, first before any gesture (no sound may play), then with the title song,
    // which starts at the first click (on the scorecard, where a click does nothing).
    const page = await browser.newPage();
    await page.setViewport({width: 1000, height: 950});
    await page.goto(server.url);
    await page.waitForFunction(() => performance.getEntriesByName('brackle-first-frame').length > 0, {timeout: 20000});
    await sleep(6000);  // the opening's sequence is over: the title idles
    const pid = browser.process().pid;
    const measure = async () => {
      const t0 = rendererTicks(pid), start = Date.now();
      await sleep(idle * 1000);
      return (100 * (rendererTicks(pid) - t0) * TICK_MS) / (Date.now() - start);
    };
    const off = await measure();
    const box = await page.evaluate(() => {
      const r = document.getElementById('brackle').getBoundingClientRect();
      return [r.left, r.top, r.width / 480];
    });
    await page.mouse.click(box[0] + 100 * box[2], box[1] + 150 * box[2]);
    await page.waitForFunction(() => Module.brackleAudio.state().song !== null, {timeout: 20000});
    await sleep(1000);
    const on = await measure();
    console.log(`renderer CPU over ${idle} s of the title: song off ${off.toFixed(1)} %, song on ${on.toFixed(1)} % of one core`);
    if (benchDir) await motion(browser);
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((e) => {
  console.error(`bench: ${e.message}`);
  process.exitCode = 1;
});
