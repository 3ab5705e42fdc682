// The print view of the calculation book (计算书): the PDF book's document,
// its words and numbers from the module (book/calculation_book.h), laid out
// for A4 by the browser's print dialog, where saving as PDF works
// everywhere.
import type { Book, BookCheck, WorkedCheck } from './engine';

// The bar's full width stands for this ratio; 1 is marked on it (the PDF
// book's bar).
const kBarFullRatio = 1.5;

function element(tag: string, text?: string, className?: string): HTMLElement {
  const e = document.createElement(tag);
  if (text !== undefined) e.textContent = text;
  if (className) e.className = className;
  return e;
}

function table(heads: string[], rows: (string | Node)[][]): HTMLTableElement {
  const t = document.createElement('table');
  const head = t.createTHead().insertRow();
  for (const h of heads) head.appendChild(element('th', h));
  const body = t.createTBody();
  for (const r of rows) {
    const row = body.insertRow();
    for (const cell of r) {
      const td = row.insertCell();
      if (typeof cell === 'string') td.textContent = cell; else td.appendChild(cell);
    }
  }
  return t;
}

const kSvg = 'http://www.w3.org/2000/svg';
function svg(tag: string, attributes: Record<string, string | number>, text?: string) {
  const e = document.createElementNS(kSvg, tag);
  for (const [k, v] of Object.entries(attributes)) e.setAttribute(k, String(v));
  if (text !== undefined) e.textContent = text;
  return e;
}

// The section to scale with its dimensions: an I (a rolled one with its root
// fillets), a box, a ring.
export function sectionSketch(section: Book['section']): SVGSVGElement {
  const root = svg('svg', { viewBox: '0 0 320 270', class: 'sketch' }) as SVGSVGElement;
  const n = (s: string) => { const v = Number(s.replace(',', '.')); return v > 0 ? v : 1; };
  const g = svg('g', { fill: '#d8d8d8', stroke: '#000', 'stroke-width': 1 });
  root.appendChild(g);
  const label = (x: number, y: number, text: string, anchor = 'middle') =>
    root.appendChild(svg('text', { x, y, 'font-size': 11, 'text-anchor': anchor }, text));
  if (section.shape === 'Tube') {
    const D = n(section.H), t = Math.min(n(section.tf), D / 2);
    const s = 190 / D, r = D * s / 2;
    g.appendChild(svg('circle', { cx: 160, cy: 125, r }));
    g.appendChild(svg('circle', { cx: 160, cy: 125, r: Math.max(r - t * s, 0.5), fill: '#fff' }));
    label(160, 250, `D = ${section.H.trim()} mm`);
    label(160, 125 - r + t * s + 14, `t = ${section.tf.trim()} mm`);
    return root;
  }
  const B = n(section.B), H = n(section.H), tf = Math.min(n(section.tf), H / 2);
  const tw = Math.min(n(section.tw), B);
  const s = Math.min(160 / B, 200 / H);
  const w = B * s, h = H * s, x0 = 160 - w / 2, y0 = 125 - h / 2;
  if (section.shape === 'Box') {
    g.appendChild(svg('rect', { x: x0, y: y0, width: w, height: h }));
    g.appendChild(svg('rect', { x: x0 + tw * s, y: y0 + tf * s, width: Math.max(w - 2 * tw * s, 0.5),
      height: Math.max(h - 2 * tf * s, 0.5), fill: '#fff' }));
  } else {
    const f = tf * s, web = tw * s, r = section.r ? n(section.r) * s : 0;
    const xl = 160 - web / 2, xr = 160 + web / 2;
    g.appendChild(svg('path', { d: [
      `M${x0},${y0}h${w}v${f}H${xr + r}`, r ? `a${r},${r} 0 0 0 ${-r},${r}` : '',
      `V${y0 + h - f - r}`, r ? `a${r},${r} 0 0 0 ${r},${r}` : '',
      `H${x0 + w}v${f}H${x0}v${-f}H${xl - r}`, r ? `a${r},${r} 0 0 0 ${r},${-r}` : '',
      `V${y0 + f + r}`, r ? `a${r},${r} 0 0 0 ${-r},${-r}` : '', `H${x0}Z`].join('') }));
  }
  // A rolled section is dimensioned as its catalogue is: h, b, t1, t2, r.
  const rolled = section.designation !== '';
  const [sB, sH, sTf, sTw] = rolled ? ['b', 'h', 't2', 't1'] : ['B', 'H', 'tf', 'tw'];
  label(160, y0 - 6, `${sB} = ${section.B.trim()} mm`);
  label(x0 + w + 4, 125, `${sH} = ${section.H.trim()} mm`, 'start');
  label(x0 - 4, y0 + 10, `${sTf} = ${section.tf.trim()} mm`, 'end');
  label(160 + tw * s / 2 + 4, 125 + 24, `${sTw} = ${section.tw.trim()} mm`, 'start');
  if (rolled) {
    label(160 + tw * s / 2 + 4, y0 + h - tf * s - 6, `r = ${section.r.trim()} mm`, 'start');
    label(160, 262, section.designation);
  }
  return root;
}

function ratioBar(check: BookCheck): HTMLElement {
  const bar = element('div', undefined, 'bar');
  const fill = element('span');
  const share = check.ratio === null ? 0 : Math.min(Math.max(check.ratio / kBarFullRatio, 0), 1);
  fill.style.width = `${share * 100}%`;
  fill.style.background = check.satisfied ? 'rgb(46, 157, 68)' : 'rgb(214, 39, 40)';
  const one = element('i');
  one.style.left = `${100 / kBarFullRatio}%`;
  bar.append(fill, one);
  return bar;
}

function cell(text: string, className: string): HTMLElement {
  return element('td', text, className);
}

// The title block: the member, the date, the rules, the program, the verdict,
// and the fields to sign.
function titleBlock(book: Book): HTMLTableElement {
  const t = book.texts;
  const block = document.createElement('table');
  block.className = 'title-block';
  const columns = 2 * t.signatures.length;
  const row = (...cells: [string, string, number][]) => {
    const tr = block.insertRow();
    for (const [text, className, span] of cells) {
      const td = cell(text, className);
      (td as HTMLTableCellElement).colSpan = span;
      tr.appendChild(td);
    }
    return tr;
  };
  const half = columns / 2 - 1;
  row([t.memberLabel, 'label', 1], [book.memberId, '', half], [t.dateLabel, 'label', 1],
    [book.date, '', half]);
  row([t.rulesLabel, 'label', 1], [`${book.rules}：${book.edition}`, '', columns - 1]);
  row([t.programLabel, 'label', 1], [book.program, '', half], [t.verdictLabel, 'label', 1],
    [book.verdict, book.satisfied ? '' : 'fail', half]);
  const sign = block.insertRow();
  sign.className = 'sign';
  for (const field of t.signatures) sign.append(cell(field, 'label'), cell('', ''));
  return block;
}

// Every page's foot, in the PDF book's words.
function pageFoot(pattern: string): string {
  const [before, middle, after] = pattern.split(/%1|%2/);
  const q = (s: string) => JSON.stringify(s);
  return `@page { @bottom-center { content: ${q(before)} counter(page) ${q(middle)} ` +
    `counter(pages) ${q(after)}; } }`;
}

// A beam-column's check worked, kept on one page: its title with the
// clause, the formula, the values put in, the result.
function workedCheck(w: WorkedCheck): HTMLElement {
  const block = element('section', undefined, 'worked');
  block.append(element('h3', w.title), element('p', w.formula), element('p', w.values),
    element('p', w.result, w.satisfied ? 'result' : 'result fail'));
  return block;
}

export function showBook(book: Book) {
  const t = book.texts;
  const root = document.getElementById('book')!;
  root.replaceChildren();
  document.getElementById('book-page')!.textContent = pageFoot(t.pageNumber);
  root.appendChild(element('h1', t.title));
  root.appendChild(titleBlock(book));
  root.appendChild(element('h2', t.inputsHeading));
  const inputs = element('div', undefined, 'inputs');
  inputs.appendChild(table(t.inputColumns, book.inputs.map((i) => [i.name, i.symbol, i.value, i.unit])));
  const sketch = element('figure');
  sketch.append(element('figcaption', book.section.caption), sectionSketch(book.section));
  inputs.appendChild(sketch);
  root.appendChild(inputs);
  root.appendChild(element('h2', t.summaryHeading));
  const summary = table(t.summaryColumns, book.checks.map((c) => [c.name, c.clause, c.value,
    c.limit, c.ratioText, ratioBar(c), c.verdict]));
  summary.classList.add('summary');
  book.checks.forEach((c, i) => { if (!c.satisfied) summary.tBodies[0].rows[i].classList.add('fail'); });
  root.appendChild(summary);
  root.appendChild(element('p', book.conclusion, book.satisfied ? 'conclusion' : 'conclusion fail'));
  if (book.beamValues.length > 0) {
    root.appendChild(element('h2', t.beamValuesHeading));
    const values = table(t.beamValueColumns, book.beamValues.map((v) => [v.name, v.symbol, v.value, v.unit]));
    values.classList.add('beam-values');
    root.appendChild(values);
    root.appendChild(element('h2', t.beamChecksHeading));
    for (const w of book.workedChecks) root.appendChild(workedCheck(w));
  }
  root.appendChild(element('h2', t.reportHeading));
  root.appendChild(element('pre', book.report.join('\n'), 'report'));
  if (book.departures.length > 0) {
    root.appendChild(element('h2', t.departuresHeading));
    root.appendChild(element('pre', book.departures.join('\n'), 'report'));
  }
}
