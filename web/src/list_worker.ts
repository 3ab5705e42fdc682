// A worker of the member list: the reader (the file read by slices, its rows
// handed on in chunks) or a checker (a chunk's rows checked). Both run the
// command line's list rules in the engine's module.
import { loadEngine, type ListChecker, type ListReader } from './engine';

let reader: ListReader | null = null;
let checker: ListChecker | null = null;

self.onmessage = async (event: MessageEvent) => {
  const m = event.data;
  const engine = await loadEngine();
  if (m.type === 'open') {
    const file: File = m.file;
    const slices = new FileReaderSync();
    reader = new engine.ListReader(
      (offset, size) => new Uint8Array(slices.readAsArrayBuffer(file.slice(offset, offset + size))),
      file.size, m.rules, m.csvSeparator, 'auto');
    self.postMessage({ type: 'header', ...reader.open() });
  } else if (m.type === 'next') {
    const chunk = reader!.next(m.most);
    self.postMessage({ type: 'chunk', seq: m.seq, ...chunk },
      chunk.rows ? { transfer: [chunk.rows.buffer] } : undefined);
  } else if (m.type === 'checker') {
    checker = new engine.ListChecker(m.rules, m.decimalSeparator, m.csvSeparator, m.header);
  } else if (m.type === 'check') {
    const r = checker!.check(m.rows);
    self.postMessage({ type: 'checked', seq: m.seq, ...r }, { transfer: [r.csv.buffer] });
  }
};
