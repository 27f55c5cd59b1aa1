// Plays the web build in Debian's headless Chromium as a phone player would: a 390x844 screen at
// device pixel ratio 3 with touch. Loads the page, accepts the policy, presses play, steers with
// touch drags, reaches the level summary and goes on, reloads and finds the progress kept. Saves
// screenshots of the home screen and of play, fails on any console error, and reports the download
// sizes (gzip), the cold start to the first drawn frame and the frame time during play.
//   node tests/web/play-in-browser.mjs build/web/dist [shots folder]
import fs from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { downloadSizes, printSizes } from '../../scripts/download-sizes.mjs';
import { servePage } from './page-server.mjs';

const dist = path.resolve(process.argv[2] || 'build/web/dist');
const shots = path.resolve(process.argv[3] || path.join(dist, '..', 'browser-test'));
const DownloadBudget = 2 * 1024 * 1024;
const Dpr = 3;
fs.mkdirSync(shots, { recursive: true });

let passed = 0, failed = 0;
function check(ok, what) {
  if (ok) ++passed; else { ++failed; console.log('FAILED: ' + what); }
}

function findChromium() {
  const candidates = [process.env.STILT_CHROMIUM, ...(process.env.PATH || '').split(':').map((d) => path.join(d, 'chromium'))];
  return candidates.find((file) => file && fs.existsSync(file));
}

// The UI tree the page shows its tests (UiDump's JSON, pixels with y up).
async function uiTree(page) {
  return page.evaluate(() => JSON.parse(UTF8ToString(Module._stilt_ui_tree())));
}
function findObject(node, name) {
  if (node.name === name) return node;
  for (const child of node.children || []) {
    const found = findObject(child, name);
    if (found) return found;
  }
  return null;
}
async function waitForClickable(page, name, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    const tree = await uiTree(page);
    for (const root of tree.objects) {
      const found = findObject(root, name);
      if (found && found.clickable) {
        const r = found.rect;
        // Pixels with y up to CSS pixels with y down.
        return { x: (r.x + r.w / 2) / Dpr, y: (tree.screen.h - (r.y + r.h / 2)) / Dpr };
      }
    }
    await page.waitForTimeout(100);
  }
  throw new Error(name + ' never became clickable');
}
async function tap(page, name) {
  const at = await waitForClickable(page, name);
  await page.touchscreen.tap(at.x, at.y);
}
async function drag(cdp, fromX, toX, y, steps = 8) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: fromX, y }] });
  for (let i = 1; i <= steps; ++i) {
    const x = fromX + ((toX - fromX) * i) / steps;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y }] });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}
async function frameTimes(page, milliseconds) {
  return page.evaluate((ms) => new Promise((resolve) => {
    const times = [];
    let last = performance.now();
    const end = last + ms;
    function frame(now) {
      times.push(now - last);
      last = now;
      if (now < end) requestAnimationFrame(frame); else resolve(times);
    }
    requestAnimationFrame(frame);
  }), milliseconds);
}
function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}
async function savedDocument(page) {
  return page.evaluate(() => localStorage.getItem('StiltRunner/prefs'));
}

const sizes = downloadSizes(dist);
printSizes(sizes);
check(sizes.total <= DownloadBudget, `the download is ${sizes.total} bytes gzipped, over the ${DownloadBudget} budget`);

const server = await servePage(dist);
const url = `http://127.0.0.1:${server.address().port}/`;
const executablePath = findChromium();
if (!executablePath) throw new Error('no chromium on PATH (set STILT_CHROMIUM)');
const browser = await chromium.launch({
  executablePath,
  // Chromium's sandbox cannot start as root; everyone else keeps it.
  chromiumSandbox: !(process.getuid && process.getuid() === 0),
  args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
});
const errors = [];
try {
  // Cold starts: each in a fresh context (no cache, no saves).
  const coldStarts = [];
  for (let i = 0; i < 5; ++i) {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: Dpr, isMobile: true, hasTouch: true });
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.stiltTimings && window.stiltTimings.firstFrame, null, { timeout: 30000 });
    coldStarts.push(await page.evaluate(() => window.stiltTimings.firstFrame));
    await context.close();
  }
  console.log('cold start to the first drawn frame, ms: median ' + median(coldStarts).toFixed(0) + ' of ' +
    coldStarts.map((t) => t.toFixed(0)).join(', '));

  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: Dpr, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(url);
  await page.waitForFunction(() => window.stiltTimings && window.stiltTimings.firstFrame, null, { timeout: 30000 });

  await tap(page, 'AcceptButton');
  await waitForClickable(page, 'PlayButton');
  await page.waitForTimeout(500);
  await page.screenshot({ path: path.join(shots, 'home.png') });
  await tap(page, 'PlayButton');

  const cdp = await context.newCDPSession(page);
  await page.waitForTimeout(1200);
  await drag(cdp, 195, 250, 600);
  await drag(cdp, 250, 160, 600);
  await page.screenshot({ path: path.join(shots, 'play.png') });
  const times = await frameTimes(page, 2000);
  console.log(`frame time during play, ms: median ${median(times).toFixed(1)}, ` +
    `slowest ${Math.max(...times).toFixed(1)} over ${times.length} frames`);
  await drag(cdp, 160, 200, 600);

  await tap(page, 'NextLevelButtonBasic');
  await waitForClickable(page, 'PlayButton');
  const before = await savedDocument(page);
  check(before && /"LevelIndex"|levelIndex/i.test(before), 'the saves are in localStorage after the level');

  await page.reload();
  await page.waitForFunction(() => window.stiltTimings && window.stiltTimings.firstFrame, null, { timeout: 30000 });
  // Kept: the policy is not asked again and the home screen offers the next level.
  await waitForClickable(page, 'PlayButton');
  const tree = await uiTree(page);
  const accept = tree.objects.map((root) => findObject(root, 'AcceptButton')).find(Boolean);
  check(!accept || !accept.clickable, 'the policy is asked again after a reload');
  check((await savedDocument(page)) === before, 'the saved document changed across the reload');
  const levelText = JSON.stringify(tree).match(/"text":"[^"]*2[^"]*"/);
  check(Boolean(levelText), 'the home screen does not show level 2 after the reload');
  await context.close();
} finally {
  await browser.close();
  server.close();
}
check(errors.length === 0, 'console errors: ' + errors.join(' | '));
console.log(`browser test: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
