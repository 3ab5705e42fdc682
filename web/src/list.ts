// 构件表: a member list file checked in Web Workers on every core, tabled,
// and offered as the CSV table and the workbook of korvane-report --batch.
import writeXlsxFile from 'write-excel-file/browser';
import { loadEngine, type Layout } from './engine';

const kRowsPerChunk = 400;
const kShownRows = 2000;  // the table shows this many rows at a time, sorted
const kReading = '正在验算: %d 个构件';
const kDone = '完成: %d 个构件';
const kCancelled = '已取消';
const kNotAList = '不是构件表: %s';
const kCounts = ['满足', '不满足', '计算出错', '拒绝验算', '无满足截面'];

const $ = <T extends HTMLElement = HTMLElement>(id: string) => document.getElementById(id) as T;

type Row = [number, string, number, string, string, string, number, string];
type Cells = [number, string, ...(number | string | null)[]];

interface Run { workers: Worker[]; cancelled: boolean }
let current: Run | null = null;

function newWorker(): Worker {
  return new Worker(new URL('./list_worker.ts', import.meta.url), { type: 'module' });
}

function once(worker: Worker, type: string): Promise<any> {
  return new Promise((resolve, reject) => {
    const listen = (e: MessageEvent) => {
      if (e.data.type !== type) return;
      worker.removeEventListener('message', listen);
      resolve(e.data);
    };
    worker.addEventListener('message', listen);
    worker.addEventListener('error', (e) => reject(new Error(e.message)), { once: true });
  });
}

function fill(text: string, value: string | number) { return text.replace(/%[sd]/, String(value)); }

function stamp(): string {
  const d = new Date();
  const p = (n: number) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${p(d.getMonth() + 1)}-${p(d.getDate())} ${p(d.getHours())}:${p(d.getMinutes())}`;
}

// The workbook: the result sheet as the command line's (numbers with their
// formats, rows filled by status, the header frozen), and its summary.
async function workbook(layout: Layout, cells: Cells[], summary: [string, string | number, boolean][]) {
  const fillOf = (s: number) => layout.fills[s] ? `#${layout.fills[s].toString(16).padStart(6, '0').toUpperCase()}` : undefined;
  const header = layout.titles.map((t) => ({ value: t, fontWeight: 'bold' as const }));
  const rows = cells.map(([status, styles, ...values]) => values.map((v, i) => {
    const format = layout.formats[Number(styles[i])] || undefined;
    const backgroundColor = fillOf(status);
    if (v === null) return backgroundColor ? { value: '', backgroundColor } : null;
    return typeof v === 'number' ? { value: v, type: Number, format, backgroundColor }
      : { value: v, type: String, backgroundColor };
  }));
  const widths = layout.titles.map(() => ({} as { width?: number }));
  for (const w of layout.widths) for (let c = w.first; c <= w.last; ++c) widths[c] = { width: w.width };
  const summaryData = summary.map(([label, value, bold]) => [
    { value: label, fontWeight: bold ? 'bold' as const : undefined },
    typeof value === 'number' ? { value, type: Number } : { value, fontWeight: bold ? 'bold' as const : undefined }]);
  return writeXlsxFile([
    { data: [header, ...rows] as any, sheet: layout.tableSheet, columns: widths, stickyRowsCount: 1 },
    { data: summaryData as any, sheet: layout.summarySheet, columns: layout.summaryWidths.map((width) => ({ width })) },
  ]).toBlob();
}

function showTable(layout: Layout, rows: Row[], sortColumn: number, ascending: boolean) {
  const head = $('list-head');
  const keys = [0, 1, 3, 4, 6, 7];
  head.replaceChildren(...layout.displayTitles.map((t, i) => {
    const th = document.createElement('th');
    th.textContent = t + (i === sortColumn ? (ascending ? ' ▲' : ' ▼') : '');
    th.addEventListener('click', () => showTable(layout, rows, i, i === sortColumn ? !ascending : true));
    return th;
  }));
  const key = keys[sortColumn];
  const sorted = rows.slice().sort((a, b) => {
    const x = a[key], y = b[key];
    const c = typeof x === 'number' ? (x as number) - (y as number) : String(x).localeCompare(String(y), 'zh-CN');
    return ascending ? c : -c;
  });
  $('list-body').replaceChildren(...sorted.slice(0, kShownRows).map((r) => {
    const tr = document.createElement('tr');
    tr.className = `status-${r[2]}`;
    for (const i of [0, 1, 3, 4, 5, 7]) tr.insertCell().textContent = String(r[i]);
    return tr;
  }));
}

async function checkList(file: File, rules: string, decimalSeparator: string) {
  current?.workers.forEach((w) => w.terminate());
  const run: Run = { workers: [], cancelled: false };
  current = run;
  const engine = await loadEngine();
  const csvSeparator = decimalSeparator === ',' ? ';' : ',';
  const reader = newWorker();
  run.workers.push(reader);
  reader.postMessage({ type: 'open', file, rules, csvSeparator });
  const opened = await once(reader, 'header');
  if (opened.error) {
    // Not a member list: the message, and nothing else changes.
    reader.terminate();
    $('list').hidden = false;
    $('list-message').textContent = fill(kNotAList, opened.error);
    return;
  }
  $('list').hidden = false;
  for (const id of ['download-csv', 'download-xlsx']) $<HTMLAnchorElement>(id).removeAttribute('href');
  $('list-head').replaceChildren();
  $('list-body').replaceChildren();
  const layout = engine.workbookLayout(rules);
  const cores = Math.max(1, navigator.hardwareConcurrency || 2);
  const checkers = Array.from({ length: cores }, () => {
    const w = newWorker();
    w.postMessage({ type: 'checker', rules, decimalSeparator, csvSeparator, header: opened.header });
    run.workers.push(w);
    return w;
  });

  const csvParts: Uint8Array[] = [engine.csvHeader(rules, csvSeparator, decimalSeparator)];
  const rows: Row[] = [];
  const cells: Cells[] = [];
  const counts = [0, 0, 0, 0, 0];
  const done = new Map<number, any>();
  let nextToWrite = 0, nextToRead = 0, readAll = false, failed: string | null = null;
  const idle = [...checkers];
  let inFlight = 0;

  await new Promise<void>((resolve) => {
    const pump = () => {
      if (run.cancelled || failed) return resolve();
      while (done.has(nextToWrite)) {
        const r = done.get(nextToWrite);
        done.delete(nextToWrite++);
        csvParts.push(r.csv);
        for (const row of JSON.parse(r.rows) as Row[]) rows.push(row);
        for (const c of JSON.parse(r.cells) as Cells[]) cells.push(c);
        r.counts.forEach((n: number, i: number) => { counts[i] += n; });
      }
      $('list-message').textContent = fill(kReading, rows.length);
      if (readAll && inFlight === 0 && done.size === 0) return resolve();
      if (!readAll && idle.length > 0 && !reading) {
        reading = true;
        reader.postMessage({ type: 'next', seq: nextToRead, most: kRowsPerChunk });
      }
    };
    let reading = false;
    reader.onmessage = (e) => {
      const chunk = e.data;
      reading = false;
      if (chunk.error) { failed = chunk.error; return pump(); }
      $<HTMLProgressElement>('list-progress').value = file.size ? chunk.bytesRead / file.size : 1;
      if (chunk.count > 0) {
        const worker = idle.shift()!;
        ++inFlight;
        worker.postMessage({ type: 'check', seq: nextToRead++, rows: chunk.rows }, [chunk.rows.buffer]);
      }
      if (chunk.done) readAll = true;
      pump();
    };
    for (const w of checkers)
      w.onmessage = (e) => { --inFlight; idle.push(w); done.set(e.data.seq, e.data); pump(); };
    $('list-cancel').onclick = () => { run.cancelled = true; run.workers.forEach((w) => w.terminate()); pump(); };
    pump();
  });
  run.workers.forEach((w) => w.terminate());
  if (run.cancelled) { $('list-message').textContent = kCancelled; return; }
  if (failed) { $('list-message').textContent = fill(kNotAList, failed); return; }
  $<HTMLProgressElement>('list-progress').value = 1;
  $('list-message').textContent = fill(kDone, rows.length) + ' (' +
    kCounts.map((c, i) => `${c} ${counts[i]}`).filter((_, i) => i < 4 || counts[i] > 0).join(', ') + ')';
  showTable(layout, rows, 0, true);
  const base = file.name.replace(/\.[^.]*$/, '');
  const csv = $<HTMLAnchorElement>('download-csv');
  csv.href = URL.createObjectURL(new Blob(csvParts as BlobPart[], { type: "text/csv" }));
  csv.download = `${base}-验算结果.csv`;
  const book = await workbook(layout, cells, engine.summaryRows(rules, counts, file.name, stamp()));
  const xlsx = $<HTMLAnchorElement>('download-xlsx');
  xlsx.href = URL.createObjectURL(book);
  xlsx.download = `${base}-验算结果.xlsx`;
}

export function setUpList(rules: () => string, separator: () => string) {
  const input = $<HTMLInputElement>('list-file');
  input.addEventListener('change', () => {
    if (input.files?.[0]) void checkList(input.files[0], rules(), separator());
  });
  const drop = $('list-drop');
  document.addEventListener('dragover', (e) => { e.preventDefault(); drop.classList.add('over'); });
  document.addEventListener('dragleave', () => drop.classList.remove('over'));
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    drop.classList.remove('over');
    const file = e.dataTransfer?.files?.[0];
    if (file) void checkList(file, rules(), separator());
  });
}
