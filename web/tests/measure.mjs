// Figures of the page on this machine (not a test): load to a usable form,
// one classic check (median of the 计算输出 click, report shown), 10,000
// members from a file with two workers, the page as transferred (gzip).
//   node tests/measure.mjs   (after bash scripts/web --build)
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { launch } from './browser.mjs';

const dist = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'dist');
const server = http.createServer((req, res) => {
  const name = new URL(req.url, 'http://x').pathname;
  const file = path.join(dist, name === '/' ? 'index.html' : name);
  if (!file.startsWith(dist) || !fs.existsSync(file)) { res.writeHead(404).end(); return; }
  const type = { '.wasm': 'application/wasm', '.js': 'text/javascript', '.html': 'text/html', '.css': 'text/css' }[path.extname(file)];
  res.writeHead(200, type ? { 'Content-Type': type } : {});
  fs.createReadStream(file).pipe(res);
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await launch();
const page = await browser.newPage();

const loads = [];
for (let i = 0; i < 5; ++i) {
  const t = Date.now();
  await page.goto(base);
  await page.waitForSelector('body[data-ready=true]');
  loads.push(Date.now() - t);
}
// 计算输出 clicked: the whole click (the check, the report shown, the
// address written) and the check alone (the page's korvane-check measure).
const [clicks, checks] = await page.evaluate(() => {
  const times = [];
  performance.clearMeasures();
  for (let i = 0; i < 200; ++i) {
    const t = performance.now();
    document.getElementById('run').click();
    times.push(performance.now() - t);
  }
  return [times, performance.getEntriesByName('korvane-check').map((e) => e.duration)];
});

const list = path.join(os.tmpdir(), 'korvane-10000.csv');
const kinds = ['0,540,500,10,20', '1,400,400,12,12', '2,400,0,0,10'];
const lines = ['id,kind,H,B,tw,tf,P'];
for (let i = 0; i < 10000; ++i) lines.push(`M${i},${kinds[i % 3]},${3000 + (i % 2000)}`);
fs.writeFileSync(list, lines.join('\n') + '\n');
await page.evaluateOnNewDocument(() => {
  Object.defineProperty(navigator, 'hardwareConcurrency', { get: () => 2 });
});
const lists = [], books = [];
for (let i = 0; i < 5; ++i) {
  await page.goto(base);
  await page.waitForSelector('body[data-ready=true]');
  // As a user reaches for the file button, the workers start.
  await page.hover('#list-file');
  await new Promise((r) => setTimeout(r, 1000));
  const t = Date.now();
  await (await page.$('#list-file')).uploadFile(list);
  await page.waitForSelector('body[data-list-tabled="10000"]', { timeout: 60000 });
  lists.push(Date.now() - t);
  await page.waitForFunction(() => document.querySelector('#download-xlsx').href, { timeout: 60000 });
  books.push(Date.now() - t);
}
await browser.close();
server.close();

let transferred = 0;
const walk = (dir) => { for (const f of fs.readdirSync(dir)) {
  const p = path.join(dir, f);
  if (fs.statSync(p).isDirectory()) walk(p);
  else if (!p.endsWith('.jpg')) transferred += zlib.gzipSync(fs.readFileSync(p), { level: 9 }).length;
} };
walk(dist);
const median = (a) => a.slice().sort((x, y) => x - y)[Math.floor(a.length / 2)];
console.log(`load to a usable form: median ${median(loads)} ms of ${loads.join(', ')}`);
console.log(`one classic check: median ${median(checks).toFixed(3)} ms; the click with the report shown: median ${median(clicks).toFixed(3)} ms`);
console.log(`10,000 members, two workers, checked and tabled: median ${median(lists)} ms of ${lists.join(', ')}; workbook ready: median ${median(books)} ms`);
console.log(`page as transferred (gzip -9, sketches excluded): ${(transferred / 1024).toFixed(0)} KiB`);
