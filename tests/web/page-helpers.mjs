// What the browser tests share: Chromium found on PATH and started headless with a software GPU,
// and the UI tree the page shows its tests (UiDump's JSON, pixels with y up), searched by name.
import fs from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

export function findChromium() {
  const candidates = [process.env.STILT_CHROMIUM, ...(process.env.PATH || '').split(':').map((d) => path.join(d, 'chromium'))];
  return candidates.find((file) => file && fs.existsSync(file));
}

export async function launchChromium() {
  const executablePath = findChromium();
  if (!executablePath) throw new Error('no chromium on PATH (set STILT_CHROMIUM)');
  return chromium.launch({
    executablePath,
    // Chromium's sandbox cannot start as root; everyone else keeps it.
    chromiumSandbox: !(process.getuid && process.getuid() === 0),
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
  });
}

export async function uiTree(page) {
  return page.evaluate(() => JSON.parse(UTF8ToString(Module._stilt_ui_tree())));
}

export function findObject(node, name) {
  if (node.name === name) return node;
  for (const child of node.children || []) {
    const found = findObject(child, name);
    if (found) return found;
  }
  return null;
}
