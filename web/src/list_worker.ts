// A worker of the member list: the reader (the file read by slices, its rows
// handed on in chunks) or a checker (a chunk's rows checked). Both run the
// command line's list rules in the engine's module.
import writeXlsxFile, { type Feature } from 'write-excel-file/universal';
import {
  getCellAddress, getOrderOfSiblings, getSelfClosingTagMarkup,
  insertElementMarkupAccordingToOrderOfSiblings,
} from 'write-excel-file/utility';
import { loadEngine, type Layout, type ListChecker, type ListReader } from './engine';

let reader: ListReader | null = null;
let checker: ListChecker | null = null;

// A failure of any step (a throw, the module's abort) goes back to the page
// as {type: 'failed', message}: a throw inside this async handler would
// reach no one.
self.onmessage = async (event: MessageEvent) => {
  try {
    await handle(event.data);
  } catch (e) {
    self.postMessage({ type: 'failed', message: e instanceof Error ? e.message : String(e) });
  }
};

async function handle(m: any) {
  const engine = await loadEngine();
  if (m.type === 'load') return;  // the engine is loaded, ready for a list
  if (m.type === 'open') {
    const file: File = m.file;
    const slices = new FileReaderSync();
    reader?.delete();  // the last list's
    reader = new engine.ListReader(
      (offset, size) => new Uint8Array(slices.readAsArrayBuffer(file.slice(offset, offset + size))),
      file.size, m.rules, m.csvSeparator, 'auto');
    self.postMessage({ type: 'header', ...reader.open() });
  } else if (m.type === 'next') {
    const chunk = reader!.next(m.most);
    self.postMessage({ type: 'chunk', seq: m.seq, ...chunk },
      chunk.rows ? { transfer: [chunk.rows.buffer] } : undefined);
  } else if (m.type === 'checker') {
    checker?.delete();
    checker = new engine.ListChecker(m.rules, m.decimalSeparator, m.csvSeparator, m.grade,
      m.header);
  } else if (m.type === 'workbook') {
    self.postMessage({ type: 'workbook', blob: await workbook(m.layout, m.cellChunks, m.summary) });
  } else if (m.type === 'check') {
    const r = checker!.check(m.rows);
    self.postMessage({ type: 'checked', seq: m.seq, count: m.count, ...r }, { transfer: [r.csv.buffer] });
  }
}

type Cells = [number, string, ...(number | string | null)[]];

// An autofilter over the first sheet's `rows` × `columns` (the header row
// included), as the command line's workbook has (batch/xlsx_table.cpp).
function autofilter(rows: number, columns: number): Feature<Blob> {
  const sheet = 'xl/worksheets/sheet{id}.xml';
  return { files: { transform: { [sheet]: {
    transform: (xml: string, _options: unknown, { sheetIndex }: { sheetIndex: number }) =>
      sheetIndex !== 0 ? xml : insertElementMarkupAccordingToOrderOfSiblings(xml,
        getSelfClosingTagMarkup('autoFilter',
          { ref: `${getCellAddress(0, 0)}:${getCellAddress(rows - 1, columns - 1)}` }),
        getOrderOfSiblings(sheet, 'worksheet')!, 'worksheet'),
  } } } };
}

// The workbook: the result sheet as the command line's (numbers with their
// formats, rows filled by status, the header frozen), and its summary.
async function workbook(layout: Layout, chunks: string[], summary: [string, string | number, boolean][]) {
  const fillOf = (s: number) =>
    layout.fills[s] ? `#${layout.fills[s].toString(16).padStart(6, '0').toUpperCase()}` : undefined;
  const bold = 'bold' as const;
  const data: unknown[][] = [layout.titles.map((t) => ({ value: t, fontWeight: bold }))];
  for (const chunk of chunks) {
    for (const [status, styles, ...values] of JSON.parse(chunk) as Cells[]) {
      const backgroundColor = fillOf(status);
      data.push(values.map((v, i) => {
        const format = layout.formats[Number(styles[i])] || undefined;
        if (v === null) return backgroundColor ? { value: '', backgroundColor } : null;
        return typeof v === 'number' ? { value: v, type: Number, format, backgroundColor }
          : { value: v, type: String, backgroundColor };
      }));
    }
  }
  const widths = layout.titles.map(() => ({} as { width?: number }));
  for (const w of layout.widths) for (let c = w.first; c <= w.last; ++c) widths[c] = { width: w.width };
  const summaryData = summary.map(([label, value, isBold]) => [
    { value: label, fontWeight: isBold ? bold : undefined },
    typeof value === 'number' ? { value, type: Number } : { value, fontWeight: isBold ? bold : undefined }]);
  return writeXlsxFile([
    { data: data as any, sheet: layout.tableSheet, columns: widths, stickyRowsCount: 1 },
    { data: summaryData as any, sheet: layout.summarySheet,
      columns: layout.summaryWidths.map((width) => ({ width })) },
  ], { features: [autofilter(data.length, layout.titles.length)] }).toBlob();
}
