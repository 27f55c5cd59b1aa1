// The analytics collector of the web build in Debian's headless Chromium: the page is told of a
// collector on its own origin (window.stiltAnalyticsUrl) that refuses everything at first. The
// test plays until records are queued in localStorage, reloads the page (the page is gone with
// its records unsent), then lets the collector take records, and checks that every record queued
// before the reload reached it exactly once, that no record came twice, and that the queue empties.
//   node tests/web/collector-in-browser.mjs build/web/dist
import path from 'node:path';
import { findObject, launchChromium, uiTree } from './page-helpers.mjs';
import { servePage } from './page-server.mjs';

const dist = path.resolve(process.argv[2] || 'build/web/dist');
const Dpr = 3;
const QueueItem = 'StiltRunner/analytics-queue';

let passed = 0, failed = 0;
function check(ok, what) {
  if (ok) ++passed; else { ++failed; console.log('FAILED: ' + what); }
}

// A collector that answers 503 until told to accept; it counts every record it took by id.
const collector = { accepting: false, refusedPosts: 0, acceptedPosts: 0, taken: new Map(), badBodies: 0 };
function collect(request, response) {
  if (request.method !== 'POST') { response.writeHead(405).end(); return; }
  let body = '';
  request.setEncoding('utf8');
  request.on('data', (chunk) => { body += chunk; });
  request.on('end', () => {
    if (!collector.accepting) { ++collector.refusedPosts; response.writeHead(503).end(); return; }
    let records;
    try { records = JSON.parse(body); } catch { records = null; }
    if (!Array.isArray(records)) { ++collector.badBodies; response.writeHead(400).end(); return; }
    ++collector.acceptedPosts;
    for (const record of records) collector.taken.set(record.id, (collector.taken.get(record.id) || 0) + 1);
    response.writeHead(204).end();
  });
}

async function waitUntil(what, condition, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    if (await condition()) return true;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error('timed out waiting until ' + what);
}

async function tap(page, name) {
  let at = null;
  await waitUntil(name + ' is clickable', async () => {
    const tree = await uiTree(page);
    const found = tree.objects.map((root) => findObject(root, name)).find(Boolean);
    if (!found || !found.clickable) return false;
    const r = found.rect;
    at = { x: (r.x + r.w / 2) / Dpr, y: (tree.screen.h - (r.y + r.h / 2)) / Dpr };
    return true;
  });
  await page.touchscreen.tap(at.x, at.y);
}
async function queuedIds(page) {
  const text = await page.evaluate((item) => localStorage.getItem(item) || '', QueueItem);
  return text.split('\n').filter(Boolean).map((line) => JSON.parse(line).id);
}
async function started(page) {
  await page.waitForFunction(() => window.stiltTimings && window.stiltTimings.firstFrame, null, { timeout: 30000 });
}

const server = await servePage(dist, { '/collect': collect });
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await launchChromium();
const errors = [];
try {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: Dpr, isMobile: true, hasTouch: true });
  // The host page's word, set before the game starts, on every load of the page.
  await context.addInitScript((url) => { window.stiltAnalyticsUrl = url; }, origin + '/collect?key=s3cret');
  const page = await context.newPage();
  const consoleLines = [];
  page.on('console', (message) => {
    consoleLines.push(message.text());
    // The browser's own line for each refusal the test asked for is no fault of the page.
    const refusal = /^Failed to load resource: the server responded with a status of 503/.test(message.text());
    if (message.type() === 'error' && !refusal) errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(origin + '/');
  await started(page);

  // The day's record comes by itself; the home screen and a level started bring more.
  await tap(page, 'AcceptButton');
  await tap(page, 'PlayButton');
  await page.waitForTimeout(1500);
  await waitUntil('the collector refused a post', () => collector.refusedPosts >= 1);
  const before = await queuedIds(page);
  console.log(`queued before the reload: ${before.length} records; posts refused so far: ${collector.refusedPosts}`);
  check(before.length >= 2, `only ${before.length} records were queued before the reload`);
  check(new Set(before).size === before.length, 'the queue holds a record twice');

  // The page goes away with its records unsent; the next one finds them in localStorage.
  await page.reload();
  await started(page);
  const kept = await queuedIds(page);
  check(before.every((id) => kept.includes(id)), 'records queued before the reload were lost');
  await waitUntil('the reloaded page tried to send', () => collector.refusedPosts >= 2);

  collector.accepting = true;
  await waitUntil('the queue is empty', async () => (await queuedIds(page)).length === 0, 90000);
  await page.waitForTimeout(1500);
  const after = await queuedIds(page);
  console.log(`taken: ${collector.taken.size} records in ${collector.acceptedPosts} posts, ` +
    `${collector.refusedPosts} refused posts; left queued: ${after.length}`);
  for (const id of before) check(collector.taken.get(id) === 1, `record ${id} reached the collector ${collector.taken.get(id) || 0} times`);
  for (const [id, count] of collector.taken) check(count === 1, `record ${id} came ${count} times`);
  check(collector.badBodies === 0, 'a post was no JSON array');
  check(after.length === 0, `${after.length} records are still queued`);
  check(!consoleLines.some((line) => line.includes('s3cret')), 'the collector address key reached the console');
  await context.close();
} finally {
  await browser.close();
  server.close();
}
check(errors.length === 0, 'console errors: ' + errors.join(' | '));
console.log(`collector browser test: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
