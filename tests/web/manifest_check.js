// The built site's web app manifest has what a browser needs to install the page: name,
// short_name, start_url and display "standalone", background_color and theme_color as CSS
// hex colours, and icons of 192x192 and 512x512 (type image/png) whose files are in the site
// and are PNGs of those pixel sizes. index.html links it and names the same theme colour.
// Exits 77 when there is no site (make web builds it) or no pngjs (scripts/setup web).
// Usage: node manifest_check.js SITE_DIR
'use strict';
const fs = require('fs');
const path = require('path');

const site = process.argv[2];
if (!site) {
  console.error('usage: node manifest_check.js SITE_DIR');
  process.exit(2);
}
const manifestFile = path.join(site, 'manifest.webmanifest');
if (!fs.existsSync(path.join(site, 'index.html'))) {
  console.log(`manifest: skipped: no site in ${site} (make web builds it)`);
  process.exit(77);
}
let PNG;
try {
  ({PNG} = require('pngjs'));
} catch (e) {
  console.log('manifest: skipped: no pngjs (scripts/setup web)');
  process.exit(77);
}

const faults = [];
const check = (ok, what) => ok || faults.push(what);
let manifest = {};
try {
  manifest = JSON.parse(fs.readFileSync(manifestFile, 'utf8'));
} catch (e) {
  faults.push(`no manifest to read: ${e.message}`);
}
for (const field of ['name', 'short_name', 'start_url'])
  check(typeof manifest[field] === 'string' && manifest[field].trim() !== '', `${field} is missing or empty`);
check(manifest.display === 'standalone', `display is ${JSON.stringify(manifest.display)}, not "standalone"`);
for (const field of ['background_color', 'theme_color'])
  check(/^#[0-9a-f]{6}$/i.test(manifest[field] || ''), `${field} is ${JSON.stringify(manifest[field])}, not a #rrggbb colour`);

const icons = Array.isArray(manifest.icons) ? manifest.icons : [];
for (const size of [192, 512]) {
  const icon = icons.find((i) => String(i.sizes).split(/\s+/).includes(`${size}x${size}`));
  if (!icon) {
    faults.push(`no icon of ${size}x${size}`);
    continue;
  }
  check(icon.type === 'image/png', `the ${size}x${size} icon's type is ${JSON.stringify(icon.type)}`);
  const file = path.join(site, new URL(icon.src, 'http://x/').pathname);
  try {
    const png = PNG.sync.read(fs.readFileSync(file));
    check(png.width === size && png.height === size, `${icon.src} is ${png.width}x${png.height}, not ${size}x${size}`);
  } catch (e) {
    faults.push(`${icon.src}: ${e.message}`);
  }
}

const index = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
check(/<link rel="manifest" href="manifest\.webmanifest">/.test(index), 'index.html does not link the manifest');
const theme = (index.match(/<meta name="theme-color" content="([^"]*)">/) || [])[1];
check(theme && theme.toLowerCase() === String(manifest.theme_color).toLowerCase(),
      `index.html's theme-color ${JSON.stringify(theme)} is not the manifest's`);

if (faults.length) {
  for (const f of faults) console.error(`manifest: FAIL: ${f}`);
  process.exit(1);
}
console.log(`manifest: ${manifest.name}: every required field, icons of 192 and 512 pixels, linked from index.html`);
