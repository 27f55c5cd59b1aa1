// What the browser downloads, in gzip -9 bytes as a server would send it: the script, the wasm and
// the data package, each file packed into the data package on its own, and the total. The one
// place this is worked out: `bash scripts/web size` prints it, the browser test checks the total.
//   node scripts/download-sizes.mjs [build/web/dist]
import fs from 'node:fs';
import path from 'node:path';
import url from 'node:url';
import zlib from 'node:zlib';

export const DownloadParts = ['stilt-runner.wasm', 'stilt-runner.js', 'stilt-runner.data'];

function gzipped(bytes) {
  return zlib.gzipSync(bytes, { level: 9 }).length;
}

// The files of the data package as the loader in the script lists them: name and byte range.
function packagedFiles(script) {
  const files = [];
  const record = /"filename":\s*"([^"]+)",\s*"start":\s*(\d+),\s*"end":\s*(\d+)/g;
  for (let m; (m = record.exec(script));) files.push({ name: m[1], start: Number(m[2]), end: Number(m[3]) });
  return files;
}

// { parts: {file: gzip bytes}, total, packaged: [{name, bytes, gzip}] (largest first) }
export function downloadSizes(dist) {
  const parts = {};
  for (const part of DownloadParts) parts[part] = gzipped(fs.readFileSync(path.join(dist, part)));
  const total = Object.values(parts).reduce((a, b) => a + b, 0);
  const data = fs.readFileSync(path.join(dist, 'stilt-runner.data'));
  const packaged = packagedFiles(fs.readFileSync(path.join(dist, 'stilt-runner.js'), 'utf8')).map((f) => {
    const bytes = data.subarray(f.start, f.end);
    return { name: f.name, bytes: bytes.length, gzip: gzipped(bytes) };
  });
  packaged.sort((a, b) => b.gzip - a.gzip);
  return { parts, total, packaged };
}

function kilobytes(bytes) {
  return (bytes / 1024).toFixed(1).padStart(8) + ' KiB';
}

export function printSizes(sizes, log = console.log) {
  log('download, gzip -9:');
  for (const [part, bytes] of Object.entries(sizes.parts)) log(kilobytes(bytes) + '  ' + part);
  log(kilobytes(sizes.total) + '  total');
  // Folders first (the data package's top level), then the largest files.
  const folders = {};
  for (const f of sizes.packaged) {
    const folder = f.name.split('/').slice(0, 2).join('/');
    folders[folder] = (folders[folder] || 0) + f.gzip;
  }
  log('data package, each file gzipped on its own:');
  for (const [folder, bytes] of Object.entries(folders).sort((a, b) => b[1] - a[1]))
    log(kilobytes(bytes) + '  ' + folder + '/');
  for (const f of sizes.packaged.slice(0, 8)) log(kilobytes(f.gzip) + '  ' + f.name + ' (' + f.bytes + ' bytes)');
}

if (process.argv[1] && path.resolve(process.argv[1]) === url.fileURLToPath(import.meta.url))
  printSizes(downloadSizes(path.resolve(process.argv[2] || 'build/web/dist')));
