// The page in Chromium, as a user drives it: members typed in with the
// keyboard under both rule sets, a member list's CSV table and workbook, the
// address, the print view printed to PDF. Each against korvane-report.
//   node tests/browser_test.mjs KORVANE_REPORT
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import readXlsxFile from 'read-excel-file/node';
import { launch } from './browser.mjs';
import { execFileSync, kCases, nativeBatch, nativeRun } from './cases.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const dist = path.join(here, '..', 'dist');
const report = process.argv[2];
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-web-'));

// web/dist as a static host serves it.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.jpg': 'image/jpeg', '.svg': 'image/svg+xml' };
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const file = path.join(dist, name === '/' ? 'index.html' : name);
  if (!file.startsWith(dist) || !fs.existsSync(file)) { res.writeHead(404).end(); return; }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const base = `http://127.0.0.1:${server.address().port}/`;

const browser = await launch();
const page = await browser.newPage();
const ready = () => page.waitForSelector('body[data-ready=true]');

// A select moved to an option by the keyboard: Home, then ArrowDown.
async function choose(id, value) {
  const index = await page.$eval(`#${id}`, (s, v) => [...s.options].findIndex((o) => o.value === v), value);
  assert.ok(index >= 0, `${id} has ${value}`);
  await page.focus(`#${id}`);
  await page.keyboard.press('Home');
  for (let i = 0; i < index; ++i) await page.keyboard.press('ArrowDown');
  assert.equal(await page.$eval(`#${id}`, (s) => s.value), value);
}

async function type(id, text) {
  await page.click(`#${id}`, { clickCount: 3 });
  await page.keyboard.down('Control'); await page.keyboard.press('KeyA'); await page.keyboard.up('Control');
  if (text === '') await page.keyboard.press('Backspace'); else await page.keyboard.type(text);
}

async function pageRun() {
  await page.focus('#run');
  await page.keyboard.press('Enter');
  const error = await page.$eval('#error', (d) => d.open);
  const box = error ? await page.$eval('#error-text', (e) => e.textContent) : null;
  if (error) await page.keyboard.press('Enter');  // 确定 has the focus
  return { report: (await page.$eval('#report', (e) => e.value)).split('\n'),
    status: await page.$eval('#status', (e) => e.textContent), box };
}

// The window's keyboard order, from 计算输出 on, under each rule set.
for (const [query, order] of [
  ['rules=classic', ['run', 'id', 'fy', 'fa', 'tw', 'H', 'B', 'tf', 'kind', 'report', 'P', 'Lox', 'Loy', 'as', 'edge']],
  // The rolled H reads no edge: its list is disabled, out of the order.
  ['rules=gb50017-2017&kind=3', ['run', 'id', 'grade', 'f', 'kind', 'section', 'report', 'P', 'Lox', 'Loy', 'as', 'size',
    'Mx1', 'Mx2', 'My1', 'My2', 'bmx', 'btx', 'bmy', 'bty']],
]) {
  await page.goto(`${base}?${query}`);
  await ready();
  const dialog = await page.$eval('#error', (d) => d.open);
  if (dialog) await page.keyboard.press('Enter');
  await page.focus('#run');
  const seen = [];
  for (const _ of order) {
    seen.push(await page.evaluate(() => document.activeElement.id));
    await page.keyboard.press('Tab');
  }
  assert.deepEqual(seen, order, query);
}

// Typed members: each case from the page's defaults of its rule set.
for (const c of kCases) {
  await page.goto(base);
  await ready();
  await choose('rules', c.rules);
  await choose('sep', c.sep ?? '.');
  for (const [k, v] of Object.entries(c.fields)) {
    // The edge list is disabled for kinds that do not read it: the user
    // cannot choose it, and korvane-report ignores it.
    if (k === 'edge' && await page.$eval('#edge', (s) => s.disabled)) continue;
    if (k === 'kind' || k === 'edge') await choose(k, v); else await type(k, v);
  }
  const want = nativeRun(report, c);
  const got = await pageRun();
  const what = JSON.stringify(c);
  assert.deepEqual(got.report, want.report.length ? want.report : [''], what);
  if (want.box === null) assert.equal(got.status, want.status, what);
  assert.equal(got.box, want.box, what);
}

// 选择最轻截面 puts the section korvane-report --size chooses in the boxes
// and runs it.
for (const [kind, family] of [['3', 'rolled-h'], ['0', 'welded-i']]) {
  await page.goto(base);
  await ready();
  await choose('rules', 'gb50017-2017');
  await choose('kind', kind);
  await type('P', '3000');
  await page.focus('#size');
  await page.keyboard.press('Enter');
  const sized = execFileSync(report, ['--rules', 'gb50017-2017', '--size', family, '--P', '3000'])
    .toString().split('\n');
  const chosen = sized.find((l) => l.startsWith('选用截面: ')).slice('选用截面: '.length).split(',')[0];
  const fields = kind === '3' ? { kind, P: '3000', section: await page.$eval('#section', (e) => e.value) }
    : { kind, P: '3000', ...Object.fromEntries(await Promise.all(['B', 'H', 'tf', 'tw'].map(
      async (n) => [n, await page.$eval(`#${n}`, (e) => e.value)]))) };
  const text = kind === '3' ? fields.section : `H${fields.H}×${fields.B}×${fields.tw}×${fields.tf}`;
  assert.equal(text, chosen, `the ${family} section chosen`);
  assert.deepEqual((await page.$eval('#report', (e) => e.value)).split('\n'),
    nativeRun(report, { rules: 'gb50017-2017', fields }).report);
}

// The address reproduces a check, and is written after a run.
{
  const c = kCases[9];
  const query = new URLSearchParams({ rules: c.rules, ...c.fields });
  await page.goto(`${base}?${query}`);
  await ready();
  await page.waitForFunction(() => document.querySelector('#report').value !== '');
  assert.deepEqual((await page.$eval('#report', (e) => e.value)).split('\n'), nativeRun(report, c).report);
  await type('P', '1600');
  await pageRun();
  const address = new URL(page.url()).searchParams;
  assert.equal(address.get('P'), '1600');
  assert.equal(address.get('section'), c.fields.section);
}

// The form from the rule set: the title, the edge list by kind, the favicon.
for (const [rules, title, enabled] of [
  ['classic', '钢柱受压计算(VARDELO)v 2014-03-28', ['0']],
  ['gb50017-2017', 'Korvane 1.0 — GB 50017-2017', ['0']],
]) {
  await page.goto(`${base}?rules=${rules}&sep=.`);
  await ready();
  assert.equal(await page.title(), title);
  for (const kind of await page.$$eval('#kind option', (o) => o.map((x) => x.value))) {
    await choose('kind', kind);
    assert.equal(await page.$eval('#edge', (s) => s.disabled), !enabled.includes(kind),
      `${rules} kind ${kind}: the edge list`);
  }
  const icon = await page.$eval('link[rel=icon]', async (l) => {
    const r = await fetch(l.href);
    return [r.ok, r.headers.get('content-type')];
  });
  assert.deepEqual(icon, [true, 'image/svg+xml']);
}

// Under gb50017-2017 the 弯矩 group where the window has it: the moments on
// the left, the factors on the right (计算 while empty), a row of each in
// 24 px steps, each box captioned by its input; what lies below it moves
// down and the status bar stays at the form's foot. Under classic there is no
// group and the form keeps the window's size. (At the form's own scale.)
await page.setViewport({ width: 1280, height: 1024 });
for (const rules of ['classic', 'gb50017-2017']) {
  await page.goto(`${base}?rules=${rules}&sep=.`);
  await ready();
  const rect = (e) => { const r = e.getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom }; };
  const form = await page.$eval('#form', rect);
  const group = await page.$eval('#moment-group', (g) => ({ hidden: g.hidden,
    legend: g.querySelector('legend').textContent, ...(() => { const r = g.getBoundingClientRect();
      return { top: r.top, bottom: r.bottom, left: r.left, right: r.right }; })() }));
  const status = await page.$eval('#statusbar', rect);
  const boxes = await page.$$eval('#form input.moment', (list) => list.map((e) => {
    const r = e.getBoundingClientRect(), l = document.querySelector(`label[for="${e.id}"]`).getBoundingClientRect();
    return { name: e.id, left: r.left, top: r.top, right: r.right, bottom: r.bottom, empty: e.placeholder,
      caption: document.querySelector(`label[for="${e.id}"]`).textContent, labelRight: l.right,
      labelMiddle: (l.top + l.bottom) / 2 };
  }));
  if (rules === 'classic') {
    assert.deepEqual([group.hidden, boxes.length, form.bottom - form.top], [true, 0, 574]);
    continue;
  }
  assert.equal(group.hidden, false);
  assert.equal(group.legend, '弯矩');
  assert.deepEqual(boxes.map((b) => [b.name, b.caption, b.empty]), [
    ['Mx1', '弯矩Mx1 (kN·m)', ''], ['Mx2', '弯矩Mx2 (kN·m)', ''], ['My1', '弯矩My1 (kN·m)', ''],
    ['My2', '弯矩My2 (kN·m)', ''], ['bmx', 'βmx', '计算'], ['btx', 'βtx', '计算'], ['bmy', 'βmy', '计算'],
    ['bty', 'βty', '计算']]);
  for (let i = 0; i < 4; ++i) {
    const [m, f] = [boxes[i], boxes[i + 4]];
    assert.equal(m.top, f.top, `row ${i}`);
    assert.equal(m.top - boxes[0].top, 24 * i, `row ${i}`);
    assert.equal(m.left, boxes[0].left);
    assert.equal(f.left, boxes[4].left);
    assert.ok(m.right < f.left, `${m.name} left of ${f.name}`);
  }
  for (const b of boxes) {
    assert.ok(b.labelRight <= b.left && b.labelMiddle > b.top && b.labelMiddle < b.bottom, `${b.name}'s caption`);
    assert.ok(b.left > group.left && b.right < group.right && b.top > group.top && b.bottom < group.bottom, b.name);
  }
  // Where the window has it (ui/form201.h: 264, 112, 553 × 121), the report
  // box moved down by the window's 128 px below it, the status bar at the foot.
  const report = await page.$eval('#report', rect);
  assert.deepEqual([group.left - form.left - 1, group.top - form.top - 1,
    group.right - group.left, group.bottom - group.top], [264, 112, 553, 121]);
  assert.equal(report.top - form.top - 1, 112 + 128);
  assert.ok(group.bottom <= report.top && report.bottom <= status.top && status.bottom <= form.bottom,
    JSON.stringify({ form, group, report, status }));
}

// The moments in the address: a beam-column from it gives korvane-report's
// report, its boxes hold the texts, and a run writes them back; a change to
// classic leaves them out.
{
  const c = kCases.find((k) => k.fields.bty !== undefined);
  await page.goto(`${base}?${new URLSearchParams({ rules: c.rules, ...c.fields })}`);
  await ready();
  await page.waitForFunction(() => document.querySelector('#report').value !== '');
  assert.deepEqual((await page.$eval('#report', (e) => e.value)).split('\n'), nativeRun(report, c).report);
  for (const [name, text] of Object.entries(c.fields))
    assert.equal(await page.$eval(`#${name}`, (e) => e.value), text, name);
  await type('Mx2', '-150');
  await type('bty', '');
  await pageRun();
  const address = new URL(page.url()).searchParams;
  const changed = { ...c, fields: { ...c.fields, Mx2: '-150', bty: '' } };
  for (const [name, text] of Object.entries(changed.fields)) assert.equal(address.get(name), text, name);
  await page.goto(page.url());
  await ready();
  await page.waitForFunction(() => document.querySelector('#report').value !== '');
  assert.deepEqual((await page.$eval('#report', (e) => e.value)).split('\n'), nativeRun(report, changed).report);
  await choose('rules', 'classic');
  assert.ok(![...new URL(page.url()).searchParams.keys()].some((k) => /^(M[xy][12]|b[mt][xy])$/.test(k)),
    page.url());
}

// A narrow window scales the form: the run button stays on screen and runs.
{
  await page.setViewport({ width: 480, height: 700 });
  await page.goto(`${base}?rules=classic`);
  await ready();
  const box = await page.$eval('#run', (b) => { const r = b.getBoundingClientRect();
    return { right: r.right, bottom: r.bottom, width: innerWidth }; });
  assert.ok(box.right <= box.width, `the run button within ${box.width} px: ${box.right}`);
  await page.click('#run');
  assert.ok((await page.$eval('#report', (e) => e.value)).length > 0);
  await page.setViewport({ width: 1280, height: 1024 });
}

// A failed run after a change of rule set, and any under gb50017-2017,
// shows 计算出错 and no earlier verdict; within classic the last status stays.
for (const [steps, status] of [
  [[['classic', '4500'], ['gb50017-2017', 'abc']], '计算出错'],
  [[['classic', '4500'], ['gb50017-2017', '4500'], ['gb50017-2017', 'abc']], '计算出错'],
  [[['gb50017-2017', '4500'], ['classic', 'abc']], '计算出错'],
  [[['classic', '4500'], ['classic', 'abc']], null],
]) {
  await page.goto(base);
  await ready();
  let first = null;
  for (const [rules, P] of steps) {
    if (await page.$eval('#rules', (s) => s.value) !== rules) await choose('rules', rules);
    await type('P', P);
    const got = await pageRun();
    first ??= got.status;
    if (P === 'abc') {
      assert.ok(got.box !== null, 'the failed run shows its error');
      assert.equal(got.status, status ?? first, JSON.stringify(steps));
    }
  }
}

// The print view, printed by Chromium under each rule set: every report line,
// the PDF book's title, fields to sign and sections numbered without a gap,
// the summary's numbers as the PDF book rounds them; no summary row split,
// no page of the verdict or signatures alone. A beam-column's book has its
// own title, 三 its classes and coefficients and 四 each check worked, as
// korvane-report --pdf writes them, each check on one page.
const kAxialBook = ['钢构件轴心受压验算计算书', ['一、计算参数', '二、验算汇总', '三、计算过程']];
const kBeamBook = ['钢构件压弯验算计算书', ['一、计算参数', '二、验算汇总', '三、压弯构件参数',
  '四、压弯构件验算', '五、计算过程']];
// A PDF's text by page, without the page's foot and a later page's head
// (the title with （续）), whitespace removed.
const pdfPages = (file) => execFileSync('pdftotext', ['-layout', file, '-']).toString().split('\f')
  .map((t) => t.split('\n').filter((l) => !/第\s*\d+\s*页\s*\/\s*共\s*\d+\s*页|（续）/.test(l)).join('')
    .replace(/\s+/g, '')).filter((t) => t !== '');
for (const [query, [title, headings], words] of [
  ['rules=classic&kind=1', [kAxialBook[0], [...kAxialBook[1], '四、与 GB 50017-2017 的差异']], []],
  ['rules=gb50017-2017&kind=0', kAxialBook, []],
  ['rules=gb50017-2017&kind=3&section=H300x300x10x15&P=1500', kAxialBook, []],
  // Beam-columns: the new checks in the summary, the classes, coefficients
  // and each check's formula with its numbers in the calculation.
  ['rules=gb50017-2017&kind=0&P=2000&Mx1=300&Mx2=-100&My1=50&bty=0.8', kBeamBook,
    ['宽厚比等级', '截面塑性发展系数', '受弯整体稳定系数', '欧拉临界力', '压弯强度', 'x 轴压弯稳定', 'y 轴压弯稳定']],
  ['rules=gb50017-2017&kind=1&B=400&H=400&tw=12&tf=12&P=3000&Lox=30000&Loy=30000&Mx1=100&My1=20',
    kBeamBook, ['构件不能保持稳定']],
  ['rules=gb50017-2017&kind=2&H=325&tf=8&P=600&Mx1=40&My2=30&bmx=0.9', kBeamBook, ['压弯强度']],
  ['rules=gb50017-2017&kind=3&section=H400x400x13x21&P=2500&Mx1=250.5&Mx2=-80', kBeamBook, ['H400×400×13×21']],
]) {
  await page.goto(`${base}?${query}`);
  await ready();
  await page.waitForFunction(() => !document.querySelector('#print-book').disabled);
  const lines = (await page.$eval('#report', (e) => e.value)).split('\n');
  await page.evaluate(() => { window.print = () => {}; document.querySelector('#print-book').click(); });
  const pdf = path.join(work, 'book.pdf');
  fs.writeFileSync(pdf, await page.pdf({ format: 'A4', preferCSSPageSize: true }));
  if (process.env.KORVANE_BOOK_PNG)  // to look at every page
    execFileSync('pdftoppm', ['-png', '-r', '60', pdf, path.join(process.env.KORVANE_BOOK_PNG, query.replace(/\W+/g, '-'))]);
  const pages = pdfPages(pdf);
  const text = pages.join('');
  for (const line of lines) assert.ok(text.includes(line.replace(/\s+/g, '')), `book holds "${line}"`);
  for (const w of [title, '设计', '校对', '审核', ...headings, ...words])
    assert.ok(text.includes(w.replace(/\s+/g, '')), `${query}: the book has ${w}`);
  assert.equal(await page.$eval('#book h1', (e) => e.textContent), title, query);
  assert.deepEqual(await page.$$eval('#book h2', (list) => list.map((e) => e.textContent)), headings, query);
  const book = await page.evaluate(() => [...document.querySelectorAll('#book .summary tbody tr')]
    .map((tr) => [...tr.cells].map((td) => td.textContent)));
  assert.ok(book.length > 0);
  // The summary has korvane-report's checks, each with its clause.
  const address = new URLSearchParams(query);
  const member = { rules: address.get('rules'),
    fields: Object.fromEntries([...address].filter(([k]) => k !== 'rules')) };
  assert.deepEqual(book.map((row) => row[1]), nativeRun(report, member).checks.map((k) => k.clause ?? '—'), query);
  for (const row of book) {
    for (const number of row.slice(2, 5)) assert.match(number, /^(-?\d+\.\d{2,3}|—)$/, `${query}: ${row}`);
    assert.ok(pages.some((p) => p.includes(row.join('').replace(/\s+/g, ''))), `${query}: row "${row}" on one page`);
  }
  const conclusion = await page.$eval('#book .conclusion', (e) => e.textContent.replace(/\s+/g, ''));
  const alone = pages.find((p) => p.includes(conclusion));
  assert.ok(alone.includes(book.at(-1).join('').replace(/\s+/g, '')), `${query}: the verdict stays with the summary`);
  if (title !== kBeamBook[0]) continue;
  // Sections 三 and 四 say what the PDF book says, word for word.
  const native = path.join(work, 'native-book.pdf');
  const args = ['--rules', member.rules, '--pdf', native];
  for (const [k, v] of Object.entries(member.fields)) args.push(`--${k}=${v}`);
  fs.rmSync(native, { force: true });
  const made = spawnSync(report, args, { env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
  assert.ok(made.status <= 1 && fs.existsSync(native), `${query}: korvane-report --pdf`);
  // (The page repeats a table's header on each page it spans, the PDF book
  // writes it once.)
  const between = (t) => t.slice(t.indexOf('三、压弯构件参数'), t.indexOf('五、计算过程'))
    .replaceAll('参数符号数值单位', '');
  const beam = between(text);
  assert.ok(beam.length > 0 && beam.includes('四、压弯构件验算'), query);
  assert.equal(beam, between(pdfPages(native).join('')), `${query}: 三 and 四 are the PDF book's`);
  const worked = await page.$$eval('#book .worked', (list) => list.map((e) => e.textContent.replace(/\s+/g, '')));
  assert.ok(worked.length >= 4, query);
  for (const w of worked) assert.ok(pages.some((p) => p.includes(w)), `${query}: "${w}" on one page`);
}

// A member list: the CSV table byte for byte, the workbook's cells.
{
  const utf8 = path.join(work, 'members.csv'), gbk = path.join(work, 'members-gbk.csv');
  fs.writeFileSync(utf8, fs.readFileSync(path.join(here, '../../docs/members.csv')));
  fs.writeFileSync(gbk, execFileSync('iconv', ['-f', 'UTF-8', '-t', 'GBK', utf8]));
  // A list with the moment columns: beam-columns of every kind, a row
  // refused beyond S4, one with zero moments; under classic a row with a
  // moment is refused in its row only.
  const moments = path.join(work, 'members-moments.csv');
  const rows = [
    'id,kind,B,H,tw,tf,section,P,Lox,Loy,Mx1,Mx2,My1,My2,bmx,btx,bmy,bty',
    'C1,0,500,540,10,20,,2000,7000,3500,300,-100,50,,,,,0.8',
    'C2,1,500,500,14,14,,3000,7000,3500,,,150,-150,,,,',
    'C3,2,,325,,8,,600,7000,3500,40,,,30,0.9,,,',
    'C4,3,,,,,H400x400x13x21,2500,7000,3500,250.5,-80,,,,,,',
    'C5,4,,219,,8,,400,4000,4000,30,30,,,,1.2,,',
    'C6,0,500,1000,6,20,,2000,7000,3500,100,,,,,,,',
    'C7,0,500,540,10,20,,2000,7000,3500,0,0,,,,,,',
    'C8,1,400,400,12,12,,3000,30000,30000,100,,20,,,,,',
  ];
  fs.writeFileSync(moments, rows.join('\n') + '\n');
  // Classic refuses a section column: the list without it and its rolled H.
  const classicMoments = path.join(work, 'members-moments-classic.csv');
  fs.writeFileSync(classicMoments, rows.filter((r) => !r.startsWith('C4,'))
    .map((r) => r.split(',').filter((_, i) => i !== 6).join(',')).join('\n') + '\n');
  for (const [rules, list] of [['classic', utf8], ['gb50017-2017', utf8], ['classic', gbk],
    ['gb50017-2017', moments], ['classic', classicMoments]]) {
    await page.goto(`${base}?rules=${rules}&sep=.`);
    await ready();
    await (await page.$('#list-file')).uploadFile(list);
    await page.waitForFunction(() => document.querySelector('#download-xlsx').href, { timeout: 60000 });
    const fetchBytes = (id) => page.$eval(`#${id}`, async (a) =>
      Array.from(new Uint8Array(await (await fetch(a.href)).arrayBuffer())));
    const csv = Buffer.from(await fetchBytes('download-csv'));
    const want = nativeBatch(report, rules, list);
    assert.ok(want.status <= 2);
    assert.ok(csv.equals(want.stdout), `the ${rules} CSV table is korvane-report's`);
    if (list === moments) {
      // On screen, a stability whose 1 − 0.8N/N'E ≤ 0 has no utilisation
      // to show (C8); every other utilisation has three decimals.
      const shown = Object.fromEntries(await page.$$eval('#list-body tr', (list) =>
        list.map((tr) => [tr.cells[1].textContent, tr.cells[4].textContent])));
      assert.equal(shown.C8, '—');
      for (const id of ['C1', 'C2', 'C3', 'C4', 'C5', 'C7']) assert.match(shown[id], /^\d+\.\d{3}$/, id);
    }
    if (list === gbk) continue;
    const xlsx = path.join(work, `page-${rules}.xlsx`), native = path.join(work, `native-${rules}.xlsx`);
    fs.writeFileSync(xlsx, Buffer.from(await fetchBytes('download-xlsx')));
    nativeBatch(report, rules, list, native);
    // Every sheet, by name: [[name, rows], ...].
    const sheets = async (file) => (await readXlsxFile(file)).map(({ sheet, data }) => [sheet, data]);
    const [got, expected] = [await sheets(xlsx), await sheets(native)];
    // The date of the run differs; everything else is the same. The command
    // line's libxlsxwriter stores 16 significant digits, the page every
    // digit of the double (the CSV tables, equal to the byte, hold the same
    // doubles): numbers agree within the 16th digit.
    for (const s of [got, expected]) for (const row of s[1][1]) if (row[0] === '日期') row[1] = '';
    got.forEach(([, rows], s) => rows.forEach((row, r) => row.forEach((v, c) => {
      const w = expected[s][1][r][c];
      if (typeof v === 'number' && typeof w === 'number' && Math.abs(v - w) <= 1e-15 * Math.abs(w))
        row[c] = w;
    })));
    assert.deepEqual(got, expected, `the ${rules} workbook holds korvane-report's cells`);
  }
  // A long list is cancelled: its message, and no table to download.
  const long = path.join(work, 'long.csv');
  fs.writeFileSync(long, 'id,P\n' + Array.from({ length: 300000 }, (_, i) => `M${i},${3000 + i % 997}`).join('\n'));
  await page.goto(base);
  await ready();
  await (await page.$('#list-file')).uploadFile(long);
  await page.waitForFunction(() => document.querySelector('#list-progress').value > 0);
  await page.click('#list-cancel');
  await page.waitForFunction(() => document.querySelector('#list-message').textContent === '已取消');
  assert.equal(await page.$eval('#download-csv', (a) => a.hasAttribute('href')), false);

  // The form's rule set, separator and grade are the list's defaults, shown
  // above the table: rows with no grade column are checked as Q345, as
  // korvane-report --grade Q345 checks them. The table shows utilisation with
  // three decimals, its message column wraps, the workbook has the command
  // line's autofilter.
  await page.goto(`${base}?rules=gb50017-2017&sep=.&grade=Q345`);
  await ready();
  await (await page.$('#list-file')).uploadFile(utf8);
  await page.waitForFunction(() => document.querySelector('#download-xlsx').href, { timeout: 60000 });
  assert.equal(await page.$eval('#list-defaults', (e) => e.textContent),
    '构件表缺省值 (表中无该列时采用): 规则 GB 50017-2017；小数点 .；钢材牌号 Q345');
  const fetchBytes = (id) => page.$eval(`#${id}`, async (a) =>
    Array.from(new Uint8Array(await (await fetch(a.href)).arrayBuffer())));
  const withGrade = nativeBatch(report, 'gb50017-2017', utf8, undefined,
    ['--grade', 'Q345']);
  assert.ok(Buffer.from(await fetchBytes('download-csv')).equals(withGrade.stdout),
    'the list checked with the form\'s grade');
  const shown = await page.$$eval('#list-body tr', (trs) => trs.map((tr) => tr.cells[4].textContent));
  assert.ok(shown.length > 0 && shown.every((t) => t === '' || /^\d+\.\d{3}$/.test(t)), `utilisation ${shown}`);
  assert.equal(await page.$eval('#list-body tr td:last-child', (td) => getComputedStyle(td).whiteSpace), 'normal');
  const xlsx = path.join(work, 'page-grade.xlsx'), native = path.join(work, 'native-grade.xlsx');
  fs.writeFileSync(xlsx, Buffer.from(await fetchBytes('download-xlsx')));
  nativeBatch(report, 'gb50017-2017', utf8, native, ['--grade', 'Q345']);
  const summary = async (file) => (await readXlsxFile(file))[1].data.filter((r) => r[0] !== '日期');
  assert.deepEqual(await summary(xlsx), await summary(native), 'the summary names the form\'s grade');
  const autofilter = (file) => execFileSync('unzip', ['-p', file, 'xl/worksheets/sheet1.xml']).toString()
    .match(/<autoFilter [^>]*>/)?.[0];
  assert.ok(autofilter(native));
  assert.equal(autofilter(xlsx), autofilter(native));

  // A file that is no member list: its message, and nothing of the last
  // list's table or links.
  const bad = path.join(work, 'bad.csv');
  fs.writeFileSync(bad, 'id,height\nL1,540\n');
  assert.ok(await page.$eval('#list-body', (b) => b.rows.length > 0));
  await (await page.$('#list-file')).uploadFile(bad);
  await page.waitForFunction(() => /height/.test(document.querySelector('#list-message').textContent));
  for (const id of ['download-csv', 'download-xlsx'])
    assert.equal(await page.$eval(`#${id}`, (a) => a.hasAttribute('href')), false, id);
  assert.equal(await page.$eval('#list-body', (b) => b.rows.length), 0);

  // A checker that fails, by a throw in its handler or by dying, ends the
  // list with a message and clears 取消.
  for (const how of ['throws', 'dies']) {
    await page.goto(base);
    await ready();
    await page.evaluate((how) => {
      const post = Worker.prototype.postMessage;
      Worker.prototype.postMessage = function (m, transfer) {
        // A checker that was never made throws at its first chunk.
        if (m?.type === 'checker' && how === 'throws') return;
        if (m?.type === 'check' && how === 'dies') {
          setTimeout(() => this.dispatchEvent(new ErrorEvent('error', { message: 'worker died' })), 0);
          return;
        }
        return post.call(this, m, transfer);
      };
    }, how);
    await (await page.$('#list-file')).uploadFile(utf8);
    await page.waitForFunction(() => /^验算中断: /.test(document.querySelector('#list-message').textContent),
      { timeout: 20000 });
    assert.equal(await page.$eval('#list-cancel', (b) => b.hidden), true, how);
  }
}

// Offline once loaded: with the network gone, the page loads again from what
// its service worker kept, checks a member and a list.
{
  await page.goto(base);
  await ready();
  await page.evaluate(() => navigator.serviceWorker.ready);
  await new Promise((r) => setTimeout(r, 4000));  // the worker started after the page
  await page.setOfflineMode(true);
  const c = kCases[1];
  await page.goto(`${base}?${new URLSearchParams({ rules: c.rules, ...c.fields })}`);
  await ready();
  await page.waitForFunction(() => document.querySelector('#report').value !== '');
  assert.deepEqual((await page.$eval('#report', (e) => e.value)).split('\n'), nativeRun(report, c).report);
  await (await page.$('#list-file')).uploadFile(path.join(work, 'members.csv'));
  await page.waitForFunction(() => document.querySelector('#download-csv').href, { timeout: 60000 });
  await page.setOfflineMode(false);
  // Kept by path: no address with a query, and as many files after more
  // addresses as before.
  const kept = () => page.evaluate(async () =>
    (await (await caches.open('korvane-page')).keys()).map((r) => r.url));
  const before = await kept();
  for (const P of ['1000', '2000']) {
    await page.goto(`${base}?rules=classic&P=${P}`);
    await ready();
  }
  await new Promise((r) => setTimeout(r, 500));
  const after = await kept();
  assert.ok(after.every((u) => !u.includes('?')), `kept by path: ${after}`);
  assert.equal(after.length, before.length);
}

await browser.close();
server.close();
fs.rmSync(work, { recursive: true, force: true });
console.log(`browser_test: ${kCases.length} typed members, sizing, the address, the print view, lists and the page offline match korvane-report`);
