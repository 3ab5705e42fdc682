// 构件表: a member list file checked in Web Workers on every core, tabled,
// and offered as the CSV table and the workbook of korvane-report --batch.
import { loadEngine, type Layout, type ListRow } from './engine';

const kRowsPerChunk = 250;
const kShownRows = 2000;  // the table shows this many rows at a time, sorted
const kReading = '正在验算: %d 个构件';
const kDone = '完成: %d 个构件';
const kCancelled = '已取消';
const kNotAList = '不是构件表: %s';
const kFailed = '验算中断: %s';
// The form's settings that the list takes where its rows have no column of
// their own.
const kDefaults = '构件表缺省值 (表中无该列时采用): %s';
const kNoWorkbook = '超过 %d 个构件: 工作簿请用 korvane-report --batch FILE --out FILE.xlsx 生成';
const kMostWorkbookRows = 200000;

const $ = <T extends HTMLElement = HTMLElement>(id: string) => document.getElementById(id) as T;

interface Run { workers: Worker[]; cancelled: boolean }
let current: Run | null = null;

function newWorker(): Worker {
  const w = new Worker(new URL('./list_worker.ts', import.meta.url), { type: 'module' });
  w.postMessage({ type: 'load' });
  return w;
}

// Workers started before a list and kept between lists, each with the
// engine loaded: a list's time goes to its rows. A cancelled list's workers
// are ended and new ones started.
const spare: Worker[] = [];
function takeWorker(): Worker { return spare.pop() ?? newWorker(); }
function keepWorkers(workers: Worker[]) {
  for (const w of workers) { w.onmessage = null; w.onerror = null; w.onmessageerror = null; spare.push(w); }
}
function warmUp(count: number) { while (spare.length < count) spare.push(newWorker()); }
const kPoolSize = Math.max(1, navigator.hardwareConcurrency || 2) + 1;

// A worker's failure: its own report of a throw, or the browser's of a
// worker that died.
class WorkerFailure extends Error {}

function once(worker: Worker, type: string): Promise<any> {
  return new Promise((resolve, reject) => {
    const listen = (e: MessageEvent) => {
      if (e.data.type === 'failed') { stop(); reject(new WorkerFailure(e.data.message)); return; }
      if (e.data.type !== type) return;
      stop();
      resolve(e.data);
    };
    const fail = (e: ErrorEvent) => { stop(); reject(new WorkerFailure(e.message || e.type)); };
    // Both listeners go once the answer or the error came: a worker is
    // kept for the next list.
    const stop = () => {
      worker.removeEventListener('message', listen);
      worker.removeEventListener('error', fail);
    };
    worker.addEventListener('message', listen);
    worker.addEventListener('error', fail);
  });
}

function fill(text: string, value: string | number) { return text.replace(/%[sd]/, String(value)); }

function stamp(): string {
  const d = new Date();
  const p = (n: number) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${p(d.getMonth() + 1)}-${p(d.getDate())} ${p(d.getHours())}:${p(d.getMinutes())}`;
}

// The CSV table's bytes, gathered into a Blob every so often, which the
// browser may keep out of the page's memory.
class TableParts {
  private parts: BlobPart[] = [];
  private held: Blob;
  constructor(header: Uint8Array) { this.held = new Blob([header as BlobPart]); }
  push(bytes: Uint8Array) {
    this.parts.push(bytes as BlobPart);
    if (this.parts.length >= 64) this.flush();
  }
  blob(): Blob { this.flush(); return new Blob([this.held], { type: 'text/csv' }); }
  private flush() { this.held = new Blob([this.held, ...this.parts]); this.parts = []; }
}

// The rows as the table shows them, a column each; the texts that repeat
// (statuses, check names, messages) held once.
class Rows {
  private texts = new Map<string, string>();
  private once(s: string): string {
    const held = this.texts.get(s);
    if (held !== undefined) return held;
    if (this.texts.size < 10000) this.texts.set(s, s);
    return s;
  }
  line: number[] = []; id: string[] = []; status: number[] = []; statusText: string[] = [];
  governing: string[] = []; ratioText: string[] = []; ratio: number[] = []; message: string[] = [];
  get size() { return this.line.length; }
  add(rows: ListRow[]) {
    for (const r of rows) {
      this.line.push(r.line); this.id.push(r.id); this.status.push(r.status);
      this.statusText.push(this.once(r.statusText)); this.governing.push(this.once(r.governing));
      this.ratioText.push(r.ratioText); this.message.push(this.once(r.message));
      // Sorted by utilisation: a row with no governing check first, one whose
      // utilisation is no number last.
      this.ratio.push(r.ratio ?? (r.governing === '' ? -Infinity : Infinity));
    }
  }
}

function showTable(layout: Layout, rows: Rows, sortColumn: number, ascending: boolean) {
  const head = $('list-head');
  head.replaceChildren(...layout.displayTitles.map((t, i) => {
    const th = document.createElement('th');
    th.textContent = t + (i === sortColumn ? (ascending ? ' ▲' : ' ▼') : '');
    th.addEventListener('click', () => showTable(layout, rows, i, i === sortColumn ? !ascending : true));
    return th;
  }));
  // Sorted by row, id, status, governing check, utilisation or message.
  const keys: (number[] | string[])[] = [rows.line, rows.id, rows.status, rows.governing, rows.ratio,
    rows.message];
  const key = keys[sortColumn];
  const order = Array.from({ length: rows.size }, (_, i) => i);
  const collator = new Intl.Collator('zh-CN');
  order.sort((a, b) => {
    const x = key[a], y = key[b];
    const c = typeof x === 'number' ? x - (y as number) : collator.compare(x, y as string);
    return (ascending ? c : -c) || a - b;
  });
  $('list-body').replaceChildren(...order.slice(0, kShownRows).map((i) => {
    const tr = document.createElement('tr');
    tr.className = `status-${rows.status[i]}`;
    for (const text of [rows.line[i], rows.id[i], rows.statusText[i], rows.governing[i],
      rows.ratioText[i], rows.message[i]]) tr.insertCell().textContent = String(text);
    return tr;
  }));
}

// The settings a list is checked with: the form's, taken when it starts.
export interface ListSettings {
  rules: string;
  decimalSeparator: string;
  grade: string;  // '' where the rule set reads none
  shown: string;  // the settings as the line above the table shows them
}

// A new list starts from nothing: no message, table or links of the last.
function clearList() {
  for (const id of ['download-csv', 'download-xlsx']) {
    const a = $<HTMLAnchorElement>(id);
    a.removeAttribute('href');
    a.removeAttribute('download');
    a.removeAttribute('title');
  }
  $('list-head').replaceChildren();
  $('list-body').replaceChildren();
  $<HTMLProgressElement>('list-progress').value = 0;
  $('list-message').textContent = '';
  delete document.body.dataset.listTabled;
}

async function checkList(file: File, settings: ListSettings) {
  if (current) { current.cancelled = true; current.workers.forEach((w) => w.terminate()); }
  const run: Run = { workers: [], cancelled: false };
  current = run;
  clearList();
  $('list').hidden = false;
  $('list-defaults').textContent = fill(kDefaults, settings.shown);
  try {
    await checkRows(file, settings, run);
  } catch (e) {
    if (run.cancelled) return;
    // A worker that threw or died: the list ends with its message; its
    // workers are ended, fresh ones started for the next list.
    run.cancelled = true;
    run.workers.splice(0).forEach((w) => w.terminate());
    setTimeout(() => warmUp(kPoolSize), 0);
    $('list-message').textContent = fill(kFailed, e instanceof Error ? e.message : String(e));
  } finally {
    if (current === run) $('list-cancel').hidden = true;
  }
}

async function checkRows(file: File, settings: ListSettings, run: Run) {
  const { rules, decimalSeparator, grade } = settings;
  const engine = await loadEngine();
  const csvSeparator = decimalSeparator === ',' ? ';' : ',';
  const reader = takeWorker();
  run.workers.push(reader);
  reader.postMessage({ type: 'open', file, rules, csvSeparator });
  const opened = await once(reader, 'header');
  if (opened.error) {
    // Not a member list: the message, and no table.
    keepWorkers(run.workers.splice(0));
    $('list-message').textContent = fill(kNotAList, opened.error);
    return;
  }
  $('list-cancel').hidden = false;
  const layout = engine.workbookLayout(rules, opened.moments);
  const cores = Math.max(1, navigator.hardwareConcurrency || 2);
  const checkers = Array.from({ length: cores }, () => {
    const w = takeWorker();
    w.postMessage({ type: 'checker', rules, decimalSeparator, csvSeparator, grade,
      header: opened.header });
    run.workers.push(w);
    return w;
  });

  const csv = new TableParts(engine.csvHeader(rules, csvSeparator, decimalSeparator,
    opened.moments));
  const rows = new Rows();
  // The workbook's cells, a JSON text per chunk, up to a workbook's rows.
  const cellChunks: string[] = [];
  let workbookRows = 0;
  const counts = [0, 0, 0, 0, 0];
  const done = new Map<number, any>();
  const pending: { seq: number; rows: Uint8Array; count: number }[] = [];
  let nextToWrite = 0, nextToRead = 0, readAll = false, reading = false;
  let failed: string | null = null;
  const idle = [...checkers];
  let inFlight = 0;

  await new Promise<void>((resolve, reject) => {
    const pump = () => {
      if (run.cancelled || failed) return resolve();
      while (done.has(nextToWrite)) {
        const r = done.get(nextToWrite);
        done.delete(nextToWrite++);
        csv.push(r.csv);
        rows.add(JSON.parse(r.rows) as ListRow[]);
        workbookRows += r.count;
        if (workbookRows <= kMostWorkbookRows) cellChunks.push(r.cells);
        r.counts.forEach((n: number, i: number) => { counts[i] += n; });
      }
      $('list-message').textContent = fill(kReading, rows.size);
      while (idle.length > 0 && pending.length > 0) {
        const chunk = pending.shift()!;
        ++inFlight;
        idle.shift()!.postMessage({ type: 'check', ...chunk }, [chunk.rows.buffer]);
      }
      if (readAll && inFlight === 0 && pending.length === 0 && done.size === 0) return resolve();
      // Rows read ahead of the checkers, two chunks per checker at most: the
      // memory stays flat however long the list.
      if (!readAll && !reading && pending.length + inFlight < 2 * checkers.length) {
        reading = true;
        reader.postMessage({ type: 'next', most: kRowsPerChunk });
      }
    };
    // A worker that reports a throw, or dies, ends the list.
    const failure = (e: MessageEvent | ErrorEvent) => {
      if (run.cancelled) return;
      reject(new WorkerFailure(e instanceof ErrorEvent ? e.message || e.type : e.data.message));
    };
    reader.onmessage = (e) => {
      const chunk = e.data;
      if (chunk.type === 'failed') return failure(e);
      reading = false;
      if (chunk.error) { failed = chunk.error; return pump(); }
      $<HTMLProgressElement>('list-progress').value = file.size ? chunk.bytesRead / file.size : 1;
      if (chunk.count > 0) pending.push({ seq: nextToRead++, rows: chunk.rows, count: chunk.count });
      if (chunk.done) readAll = true;
      pump();
    };
    for (const w of [reader, ...checkers]) {
      w.onerror = failure;
      w.onmessageerror = () => reject(new WorkerFailure('messageerror'));
    }
    for (const w of checkers) {
      w.onmessage = (e) => {
        if (e.data.type === 'failed') return failure(e);
        --inFlight; idle.push(w); done.set(e.data.seq, e.data); pump();
      };
    }
    $('list-cancel').onclick = () => {
      run.cancelled = true;
      run.workers.forEach((w) => w.terminate());
      setTimeout(() => warmUp(kPoolSize), 0);
      pump();
    };
    pump();
  });
  $('list-cancel').hidden = true;
  if (!run.cancelled) keepWorkers(run.workers.splice(0));
  if (run.cancelled) { $('list-message').textContent = kCancelled; return; }
  if (failed) { $('list-message').textContent = fill(kNotAList, failed); return; }
  $<HTMLProgressElement>('list-progress').value = 1;
  $('list-message').textContent = fill(kDone, rows.size) + ' (' +
    layout.statusTexts.map((c, i) => `${c} ${counts[i]}`).filter((_, i) => i < 4 || counts[i] > 0)
      .join(', ') + ')';
  showTable(layout, rows, 0, true);
  const base = file.name.replace(/\.[^.]*$/, '');
  const csvLink = $<HTMLAnchorElement>('download-csv');
  csvLink.href = URL.createObjectURL(csv.blob());
  csvLink.download = `${base}-验算结果.csv`;
  document.body.dataset.listTabled = String(rows.size);
  const xlsx = $<HTMLAnchorElement>('download-xlsx');
  if (workbookRows > kMostWorkbookRows) {
    xlsx.title = fill(kNoWorkbook, kMostWorkbookRows);
    return;
  }
  // The workbook is written in a worker of its own: the table is usable
  // meanwhile.
  const writer = takeWorker();
  run.workers.push(writer);
  writer.postMessage({ type: 'workbook', layout, cellChunks,
    summary: engine.summaryRows(rules, counts, file.name, stamp(), grade) });
  const book = await once(writer, 'workbook');
  if (run.cancelled) return;
  keepWorkers(run.workers.splice(0));
  xlsx.href = URL.createObjectURL(book.blob);
  xlsx.download = `${base}-验算结果.xlsx`;
}

// settings(): the form's, read when a list starts.
export function setUpList(settings: () => ListSettings) {
  // The workers start when the user turns to the list, not with every
  // page; one starts a while after the page, so that its files are fetched
  // (and kept for offline use) while the network is there.
  setTimeout(() => warmUp(1), 2000);
  const warm = () => warmUp(kPoolSize);
  $('list-drop').addEventListener('pointerenter', warm, { once: true });
  $('list-file').addEventListener('focus', warm, { once: true });
  document.addEventListener('dragenter', warm, { once: true });
  const input = $<HTMLInputElement>('list-file');
  input.addEventListener('change', () => {
    if (input.files?.[0]) void checkList(input.files[0], settings());
  });
  const drop = $('list-drop');
  document.addEventListener('dragover', (e) => { e.preventDefault(); drop.classList.add('over'); });
  document.addEventListener('dragleave', () => drop.classList.remove('over'));
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    drop.classList.remove('over');
    const file = e.dataTransfer?.files?.[0];
    if (file) void checkList(file, settings());
  });
}
