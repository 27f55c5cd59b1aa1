// Plays the web build in Debian's headless Chromium as a phone player would: a 390x844 screen at
// device pixel ratio 3 with touch. Loads the page, accepts the policy, presses play, steers with
// touch drags, reaches the level summary, takes its rewarded doubling through the page's H5
// ad-placement API (a fake adBreak / adConfig this test puts in the page: one ad dismissed, one
// viewed), reloads and finds the progress kept, then loses the WebGL context and finds the game
// drawing again without a reload. Saves screenshots of the home screen and of play, fails on any
// console error, and reports the download sizes (gzip), the cold start to the first drawn frame
// and the frame time during play.
//
// Every wait is on the game's own state (its probe line and UI tree, read through the page), with
// generous limits: SwiftShader frames take 100-220 ms, so nothing here assumes a frame rate.
//   node tests/web/play-in-browser.mjs build/web/dist [shots folder]
import fs from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { downloadSizes, printSizes } from '../../scripts/download-sizes.mjs';
import { servePage } from './page-server.mjs';
import { imageStats } from './png-stats.mjs';

const dist = path.resolve(process.argv[2] || 'build/web/dist');
const shots = path.resolve(process.argv[3] || path.join(dist, '..', 'browser-test'));
const DownloadBudget = 2 * 1024 * 1024;
const Dpr = 3;
const Phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: Dpr, isMobile: true, hasTouch: true };
// Real-time limits for waits on the game; the waits themselves end on the game's state.
const LoadLimitMs = 60000;
const StepLimitMs = 60000;
const LevelLimitMs = 180000;
fs.mkdirSync(shots, { recursive: true });

let passed = 0, failed = 0;
function check(ok, what) {
  if (ok) ++passed; else { ++failed; console.log('FAILED: ' + what); }
}

function findChromium() {
  const candidates = [process.env.STILT_CHROMIUM, ...(process.env.PATH || '').split(':').map((d) => path.join(d, 'chromium'))];
  return candidates.find((file) => file && fs.existsSync(file));
}

// A stand-in for the ad-placement API a host page loads: adConfig answers onReady, every adBreak is
// logged, a reward break offers its ad and then ends as window.fakeAdOutcome says ('viewed' or
// 'dismissed'), a next break shows and ends. Runs in the page before the game's script.
function installFakeAdPlacementApi() {
  const breaks = window.fakeAdBreaks = [];
  window.fakeAdConfigs = 0;
  window.fakeAdOutcome = 'viewed';
  window.adConfig = (options) => {
    window.fakeAdConfigs++;
    if (options && typeof options.onReady === 'function') setTimeout(options.onReady, 0);
  };
  window.adBreak = (placement) => {
    const entry = { type: placement.type, name: placement.name, outcome: window.fakeAdOutcome, done: false };
    breaks.push(entry);
    const end = (status) => {
      if (placement.afterAd) placement.afterAd();
      entry.done = true;
      placement.adBreakDone({ breakType: placement.type, breakName: placement.name, breakStatus: status });
    };
    setTimeout(() => {
      if (placement.type !== 'reward') {
        if (placement.beforeAd) placement.beforeAd();
        setTimeout(() => end('viewed'), 200);
        return;
      }
      placement.beforeReward(() => {
        if (placement.beforeAd) placement.beforeAd();
        setTimeout(() => {
          if (entry.outcome === 'viewed') placement.adViewed(); else placement.adDismissed();
          end(entry.outcome);
        }, 300);
      });
    }, 0);
  };
}

// The UI tree the page shows its tests (UiDump's JSON, pixels with y up) and the run's probe line.
async function uiTree(page) {
  return page.evaluate(() => JSON.parse(UTF8ToString(Module._stilt_ui_tree())));
}
// What the page said and how the shown panels changed, printed when the test fails.
const consoleLines = [];
const panelChanges = [];
async function probe(page) {
  const state = await page.evaluate(() => JSON.parse(UTF8ToString(Module._stilt_probe())));
  const panels = state ? `${state.stage} ${state.panels.join(',')}` : 'no game';
  if (!panelChanges.length || panelChanges[panelChanges.length - 1].panels !== panels)
    panelChanges.push({ t: state ? state.t : null, panels });
  return state;
}
function findObject(node, name) {
  if (node.name === name) return node;
  for (const child of node.children || []) {
    const found = findObject(child, name);
    if (found) return found;
  }
  return null;
}
function findInTree(tree, name) {
  return tree.objects.map((root) => findObject(root, name)).find(Boolean) || null;
}

// Polls `read` until `ok` holds; on running out of time, says what was awaited and the last state.
async function waitFor(page, what, read, ok, limitMs = StepLimitMs) {
  const end = Date.now() + limitMs;
  let last;
  while (Date.now() < end) {
    last = await read(page);
    if (ok(last)) return last;
    await page.waitForTimeout(50);
  }
  const summary = last && last.stage !== undefined ? { t: last.t, stage: last.stage, z: last.z, panels: last.panels }
    : last && last.objects ? { time: last.time, frame: last.frame } : last;
  throw new Error(`${what}: not within ${limitMs / 1000} s (last state ${JSON.stringify(summary)})`);
}
async function waitForState(page, what, ok, limitMs) {
  return waitFor(page, what, probe, (state) => state !== null && ok(state), limitMs);
}
// Game time, not real time: a slow frame rate stretches the wait instead of shortening the game's.
async function waitGameSeconds(page, seconds) {
  const start = (await waitForState(page, 'the game runs', () => true)).t;
  await waitForState(page, `${seconds} s of game time`, (state) => state.t >= start + seconds);
}
async function waitForClickable(page, name, limitMs) {
  const tree = await waitFor(page, `${name} becomes clickable`, uiTree, (t) => {
    const found = findInTree(t, name);
    return Boolean(found && found.clickable);
  }, limitMs);
  const r = findInTree(tree, name).rect;
  // Pixels with y up to CSS pixels with y down.
  return { x: (r.x + r.w / 2) / Dpr, y: (tree.screen.h - (r.y + r.h / 2)) / Dpr };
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
async function firstFrame(page) {
  await page.waitForFunction(() => window.stiltTimings && window.stiltTimings.firstFrame, null, { timeout: LoadLimitMs });
}
async function savedDocument(page) {
  return page.evaluate(() => localStorage.getItem('StiltRunner/prefs'));
}
// The balance in the saves: the CurrencySavable element of the savable set the document holds.
function savedCurrency(document) {
  const found = /CurrencySavable, StiltRunner\\",\s*(?:\\n\s*)*\\"Value\\": (-?\d+)/.exec(document || '');
  return found ? Number(found[1]) : null;
}
async function adBreaks(page) {
  return page.evaluate(() => window.fakeAdBreaks.map((entry) => ({ ...entry })));
}
async function messageShown(page) {
  return page.evaluate(() => {
    const box = document.getElementById('message');
    return box.hidden ? '' : box.textContent;
  });
}
function newPhone(browser, errors) {
  return browser.newContext(Phone).then(async (context) => {
    const page = await context.newPage();
    page.on('console', (message) => {
      if (message.type() === 'error') errors.push(message.text());
      consoleLines.push(`${message.type()}: ${message.text()}`);
      if (consoleLines.length > 60) consoleLines.shift();
    });
    page.on('pageerror', (error) => errors.push(String(error)));
    return { context, page };
  });
}

// Plays the first level to its summary; a lost run is revived through a rewarded ad and goes on.
async function playToSummary(page, cdp) {
  await waitForState(page, 'the level starts', (state) => state.stage === 'Play');
  // Out to one side and back, as a player tries the controls, with game time between the drags.
  await drag(cdp, 195, 250, 600);
  await waitGameSeconds(page, 0.4);
  await drag(cdp, 250, 160, 600);
  await waitGameSeconds(page, 0.4);
  await page.screenshot({ path: path.join(shots, 'play.png') });
  const times = await frameTimes(page, 2000);
  console.log(`frame time during play, ms: median ${median(times).toFixed(1)}, ` +
    `slowest ${Math.max(...times).toFixed(1)} over ${times.length} frames`);
  await drag(cdp, 160, 200, 600);
  for (let revives = 0; ; ++revives) {
    const end = await waitForState(page, 'the level ends',
      (state) => state.panels.includes('LevelSummaryPanel') || state.panels.includes('RevivePanel'), LevelLimitMs);
    if (end.panels.includes('LevelSummaryPanel')) return;
    check(revives < 3, 'the first level is lost again and again');
    if (revives >= 3) throw new Error('the first level cannot be beaten with these drags');
    await page.evaluate(() => { window.fakeAdOutcome = 'viewed'; });
    await tap(page, 'ReviveButton');
    await waitForState(page, 'the revive brings the run back', (state) => state.stage === 'Play');
  }
}

// The summary's rewarded doubling through the page's API: dismissed first (nothing paid, the
// buttons come back), then viewed (the level's coins paid once more, the summary ends by itself).
async function doubleThroughPageAds(page) {
  await waitForClickable(page, 'MultiplyCurrencyButton');
  const paid = savedCurrency(await savedDocument(page));
  check(paid !== null && paid > 0, `the summary paid nothing into the saves (${paid})`);
  const breaksBefore = (await adBreaks(page)).length;

  await page.evaluate(() => { window.fakeAdOutcome = 'dismissed'; });
  await tap(page, 'MultiplyCurrencyButton');
  const dismissed = await waitFor(page, 'the dismissed ad break ends', adBreaks,
    (list) => list.length > breaksBefore && list[list.length - 1].done);
  const asked = dismissed[dismissed.length - 1];
  check(asked.type === 'reward' && asked.name === 'MultiplyCurrency',
    `the doubling asked the page for ${JSON.stringify(asked)}, not a reward break named MultiplyCurrency`);
  await waitForClickable(page, 'MultiplyCurrencyButton');
  check(savedCurrency(await savedDocument(page)) === paid, 'a dismissed rewarded ad still paid the doubling');
  check((await probe(page)).panels.includes('LevelSummaryPanel'), 'a dismissed rewarded ad closed the summary');

  await page.evaluate(() => { window.fakeAdOutcome = 'viewed'; });
  await tap(page, 'MultiplyCurrencyButton');
  await waitForClickable(page, 'PlayButton');
  check(savedCurrency(await savedDocument(page)) === 2 * paid,
    `a viewed rewarded ad did not pay the level's coins again: ${paid} became ${savedCurrency(await savedDocument(page))}`);
}

// Loses the WebGL context (WEBGL_lose_context), checks the page says so and the game waits, gives
// it back and checks the game draws and plays on without reloading the page.
async function loseAndRestoreContext(page) {
  const before = imageStats(await page.screenshot());
  await page.evaluate(() => {
    window.stiltSamePage = true;
    const gl = document.getElementById('canvas').getContext('webgl2');
    window.stiltLoseContext = gl.getExtension('WEBGL_lose_context');
    window.stiltLoseContext.loseContext();
  });
  await waitFor(page, 'the page says the graphics were lost', messageShown, (text) => /graphics/i.test(text));
  const frozenAt = (await probe(page)).frame;
  await page.waitForTimeout(500); // real time on purpose: no game frame may run in it
  check((await probe(page)).frame === frozenAt, 'the game ran frames without a WebGL context');

  await page.evaluate(() => window.stiltLoseContext.restoreContext());
  await waitFor(page, 'the message goes once the graphics are back', messageShown, (text) => text === '');
  await waitForState(page, 'the game runs again', (state) => state.frame >= frozenAt + 5);
  check(await page.evaluate(() => window.stiltSamePage === true), 'the page reloaded to get its graphics back');
  await waitForClickable(page, 'PlayButton');
  const after = imageStats(await page.screenshot());
  console.log(`screen before the lost context ${JSON.stringify(before)}, after it came back ${JSON.stringify(after)}`);
  check(after.colours >= Math.min(20, before.colours) && after.meanLuma > 0.5 * before.meanLuma,
    'the screen is dark or flat after the context came back');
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
  // Cold starts: each in a fresh context (no cache, no saves), without the page's ad API.
  const coldStarts = [];
  for (let i = 0; i < 5; ++i) {
    const { context, page } = await newPhone(browser, errors);
    await page.goto(url);
    await firstFrame(page);
    coldStarts.push(await page.evaluate(() => window.stiltTimings.firstFrame));
    await context.close();
  }
  console.log('cold start to the first drawn frame, ms: median ' + median(coldStarts).toFixed(0) + ' of ' +
    coldStarts.map((t) => t.toFixed(0)).join(', '));

  const { context, page } = await newPhone(browser, errors);
  await context.addInitScript(installFakeAdPlacementApi);
  await page.goto(url);
  await firstFrame(page);
  await waitFor(page, 'the game configures the page\'s ad API', (p) => p.evaluate(() => window.fakeAdConfigs), (n) => n > 0);

  await tap(page, 'AcceptButton');
  await waitForClickable(page, 'PlayButton');
  await waitGameSeconds(page, 0.5); // the home screen's entrance settles
  await page.screenshot({ path: path.join(shots, 'home.png') });
  await tap(page, 'PlayButton');
  const cdp = await context.newCDPSession(page);
  await playToSummary(page, cdp);
  await doubleThroughPageAds(page);

  const before = await savedDocument(page);
  check(before && /LevelIndexSavable, StiltRunner\\",\s*(?:\\n\s*)*\\"Value\\": 1\b/.test(before),
    'the saves in localStorage do not hold the next level after the summary');
  await page.reload();
  await firstFrame(page);
  // Kept: the policy is not asked again and the home screen offers the next level.
  await waitForClickable(page, 'PlayButton');
  const tree = await uiTree(page);
  const accept = findInTree(tree, 'AcceptButton');
  check(!accept || !accept.clickable, 'the policy is asked again after a reload');
  check((await savedDocument(page)) === before, 'the saved document changed across the reload');
  const levelText = JSON.stringify(tree).match(/"text":"[^"]*2[^"]*"/);
  check(Boolean(levelText), 'the home screen does not show level 2 after the reload');

  await loseAndRestoreContext(page);
  await context.close();
} catch (error) {
  console.log('the page said, last:\n  ' + consoleLines.join('\n  '));
  console.log('the shown panels, by game time:\n  ' + panelChanges.map((c) => `${c.t} ${c.panels}`).join('\n  '));
  throw error;
} finally {
  await browser.close();
  server.close();
}
check(errors.length === 0, 'console errors: ' + errors.join(' | '));
console.log(`browser test: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
