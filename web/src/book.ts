// The print view of the calculation book (计算书): what the PDF book holds,
// laid out for A4 by the browser's print dialog, where saving as PDF works
// everywhere.
import type { Book, Check } from './engine';

const kTitle = '钢柱受压计算书';
const kInputsTitle = '一、输入参数';
const kSketchTitle = '二、截面简图';
const kSummaryTitle = '三、验算汇总';
const kDeparturesTitle = '四、与 GB 50017-2017 的差异';
const kReportTitle = '五、计算过程';
const kInputHeads = ['参数', '符号', '数值', '单位'];
const kSummaryHeads = ['验算项目', '条文', '计算值', '限值', '利用率', '结论'];
const kDepartureHeads = ['条文', '既有计算方法', 'GB 50017-2017'];
const kSatisfied = '满足';
const kNotSatisfied = '不满足';
const kVerdictSatisfied = '验算结论: 构件满足要求';
const kVerdictNotSatisfied = '验算结论: 构件不满足要求';
const kSignatures = ['计算', '校核', '审核', '审定'];
const kProgram = 'Korvane (网页版) 1.0';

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

function ratioBar(check: Check): HTMLElement {
  const ratio = typeof check.ratio === 'number' ? check.ratio : Infinity;
  const bar = element('div', undefined, 'bar');
  const fill = element('span');
  fill.style.width = `${Math.min(Math.max(ratio, 0), 1) * 100}%`;
  fill.style.background = check.satisfied ? 'rgb(46, 157, 68)' : 'rgb(214, 39, 40)';
  bar.appendChild(fill);
  const cell = element('div');
  cell.append(bar, typeof check.ratio === 'number' ? check.ratio.toFixed(3) : check.ratio);
  return cell;
}

const number = (v: number | string) => typeof v === 'number' ? String(Number(v.toPrecision(6))) : v;

export function showBook(book: Book, report: string[], checks: Check[]) {
  const root = document.getElementById('book')!;
  root.replaceChildren();
  root.appendChild(element('h1', kTitle));
  root.appendChild(table(['构件编号', '规则', '日期', '程序'],
    [[book.memberId, `${book.rulesTitle}: ${book.edition}`, book.date, kProgram]]));
  root.appendChild(element('h2', kInputsTitle));
  root.appendChild(table(kInputHeads, book.inputs.map((i) => [i.name, i.symbol, i.value, i.unit])));
  root.appendChild(element('h2', kSketchTitle));
  root.appendChild(element('p', book.section.kindText));
  root.appendChild(sectionSketch(book.section));
  root.appendChild(element('h2', kSummaryTitle));
  root.appendChild(table(kSummaryHeads, checks.map((c) => [c.name, c.clause, number(c.value),
    number(c.limit), ratioBar(c), c.satisfied ? kSatisfied : kNotSatisfied])));
  root.appendChild(element('p', book.satisfied ? kVerdictSatisfied : kVerdictNotSatisfied));
  if (book.departures.length > 0) {
    root.appendChild(element('h2', kDeparturesTitle));
    root.appendChild(table(kDepartureHeads, book.departures.map((d) => [d.clause, d.classic, d.code])));
  }
  root.appendChild(element('h2', kReportTitle));
  root.appendChild(element('pre', report.join('\n'), 'report'));
  const signatures = table(kSignatures, [kSignatures.map(() => '')]);
  signatures.classList.add('signatures');
  root.appendChild(signatures);
}
