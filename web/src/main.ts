// The page: the window's form, run by the engine's module, with the address
// holding the inputs, the print view of the calculation book and the member
// list.
import { loadEngine, type Engine, type Form, type Outcome } from './engine';
import { showBook } from './book';
import { setUpList, type ListSettings } from './list';

const $ = <T extends HTMLElement = HTMLInputElement>(id: string) =>
  document.getElementById(id) as T;

let engine: Engine;
// The window's texts (engine/form_texts.h).
let texts: Record<string, string>;
let form: Form;
// The last complete run, and the fields it ran with: the print view's.
let lastRun: { outcome: Outcome; fields: Record<string, string> } | null = null;
// The rule set of the verdict the status shows: a failed run after a change
// of rule set shows no verdict of the other.
let statusRules: string | null = null;

function rules(): string { return $<HTMLSelectElement>('rules').value; }
function separator(): string { return $<HTMLSelectElement>('sep').value; }
function kindIndex(): number { return Number($<HTMLSelectElement>('kind').value); }
function selectedKind() {
  return form.kinds.find((k) => k.index === kindIndex()) ?? form.kinds[0];
}
function readsSection(): boolean { return 'section' in selectedKind().inputs; }

// The rule set's inputs typed in boxes, as the input table lists them and
// named as korvane-report's options: those the page has a box for.
function textInputs(): string[] {
  return form.inputs.filter((i) => (i.place === 'text' || i.place === 'grade') &&
    document.getElementById(i.name) !== null).map((i) => i.name);
}
// The inputs that give a kind's size, of any kind of the rule set.
function dimensions(): Set<string> { return new Set(form.kinds.flatMap((k) => Object.keys(k.inputs))); }

// The browser's language decides the decimal separator, as the system's
// locale does the window's.
function languageSeparator(): string {
  try {
    const part = new Intl.NumberFormat(navigator.language).formatToParts(1.5)
      .find((p) => p.type === 'decimal');
    return part?.value === ',' ? ',' : '.';
  } catch {
    return '.';
  }
}

function fillSelect(select: HTMLSelectElement, items: { value: string; text: string }[]) {
  select.replaceChildren(...items.map(({ value, text }) => new Option(text, value)));
}

// The form of a rule set: its kinds, the strength boxes, the caption.
function buildForm(keepValues: boolean) {
  const previous = keepValues ? currentFields() : null;
  form = engine.form(rules());
  const gb2017 = rules() === 'gb50017-2017';
  document.title = gb2017 ? texts.gb2017Caption : texts.caption;
  fillSelect($<HTMLSelectElement>('kind'),
    form.kinds.map((k) => ({ value: String(k.index), text: k.name })));
  fillSelect($<HTMLSelectElement>('edge'), form.edges.map((e, i) => ({ value: String(i), text: e })));
  $('label-fy').textContent = gb2017 ? texts.grade : texts.yieldStrength;
  $('label-fa').textContent = gb2017 ? texts.designStrength : texts.designCompression;
  $('fy').hidden = gb2017;
  $('fa').hidden = gb2017;
  $('grade').hidden = !gb2017;
  $('size').hidden = !gb2017;
  $('f').hidden = !gb2017;
  $<HTMLLabelElement>('label-fy').htmlFor = gb2017 ? 'grade' : 'fy';
  $<HTMLLabelElement>('label-fa').htmlFor = gb2017 ? 'f' : 'fa';
  buildMoments();
  for (const name of textInputs()) $(name).value = form.defaults[name] ?? '';
  if (readsAnySection()) $('section').value = texts.defaultDesignation;
  if (previous) applyFields(previous);
  showKind();
}

function readsAnySection(): boolean { return dimensions().has('section'); }

// The 弯矩 group under gb50017-2017, where the window has it (beside the
// section box, where the report box began), its boxes on the grid of
// engine/form_texts.h, each captioned by its input; the report box, the
// buttons, the status bar and the 其它参数 group move down as the window's
// do, and the sketch's frame grows by as much (style.css). Under classic
// there is none.
function buildMoments() {
  for (const e of document.querySelectorAll('#form .moment')) e.remove();
  const group = $<HTMLFieldSetElement>('moment-group');
  const l = form.momentLayout;
  group.hidden = form.moments.length === 0;
  $('form').classList.toggle('moments', !group.hidden);
  $('form').style.setProperty('--moment-shift', `${l.shift}px`);
  Object.assign(group.style, { left: `${l.left}px`, top: `${l.top}px`,
    width: `${l.width}px`, height: `${l.height}px` });
  const at = (e: HTMLElement, left: number, top: number, width: number) => {
    e.classList.add('at', 'moment');
    e.style.left = `${left}px`;
    e.style.top = `${top}px`;
    e.style.width = `${width}px`;
  };
  let after: Element = group;
  for (const box of form.moments) {
    const top = l.top + l.rowTop + l.rowPitch * box.row;
    const left = l.left + l.columnLeft[box.column];
    const label = document.createElement('label');
    label.id = `label-${box.name}`;
    label.htmlFor = box.name;
    label.textContent = box.caption;
    // Right-aligned, ending captionGap before its box, as the window's.
    const labelLeft = box.column === 0 ? l.left + 4 : l.left + l.columnLeft[0] + l.boxWidth + 4;
    at(label, labelLeft, top + 8, left - l.captionGap - labelLeft);
    label.style.textAlign = 'right';
    const input = document.createElement('input');
    input.id = box.name;
    input.placeholder = box.empty;
    at(input, left, top, l.boxWidth);
    after.after(label, input);
    after = input;
  }
}

function showKind() {
  const kind = selectedKind();
  for (const name of dimensions()) {
    if (name === 'section') continue;  // a designation with the catalogue's values
    const caption = kind.inputs[name];
    $(`label-${name}`).textContent = caption ?? '';
    $(`label-${name}`).hidden = caption === undefined;
    $(name).hidden = caption === undefined;
  }
  const section = readsSection();
  for (const id of ['label-section', 'section', 'catalogue']) $(id).hidden = !section;
  $<HTMLSelectElement>('edge').disabled = !kind.readsEdge;
  $<HTMLImageElement>('sketch-image').src = `./${kind.sketch}.jpg`;
  showCatalogueValues();
  showDesignStrength();
}

function showCatalogueValues() {
  const v = engine.catalogueValues($('section').value);
  const values = v === null ? [] : [v.h, v.b, v.t1, v.t2, v.r, v.A, v.Ix, v.Iy];
  $('catalogue').textContent = v === null ? texts.unknownDesignation
    : texts.catalogueValues.replace(/%([1-8])/g, (_, n) => values[Number(n) - 1]);
}

function showDesignStrength() {
  if (rules() !== 'gb50017-2017') return;
  const f = engine.designStrength($('grade').value, kindIndex(), $('tf').value, $('tw').value,
    readsSection() ? $('section').value : '', separator());
  $('f').value = f === null ? texts.noDesignStrength : String(f);
}

// The run's inputs, as the options of korvane-report take them.
// A dimension goes when the kind reads it, the edge when the kind reads it.
function currentFields(): Record<string, string> {
  const f: Record<string, string> = { rules: rules(), sep: separator(),
    kind: String(kindIndex()) };
  const kind = selectedKind(), sizes = dimensions();
  for (const name of textInputs())
    if (!sizes.has(name) || name in kind.inputs) f[name] = $(name).value;
  if (kind.readsEdge) f.edge = $<HTMLSelectElement>('edge').value;
  return f;
}

// Fields as the options take them: kind and edge by index or by text.
function applyFields(f: Record<string, string>) {
  const kind = form.kinds.find((k) => String(k.index) === f.kind || k.name === f.kind);
  if (kind) $<HTMLSelectElement>('kind').value = String(kind.index);
  const edge = form.edges.findIndex((e, i) => String(i) === f.edge || e === f.edge);
  if (edge >= 0) $<HTMLSelectElement>('edge').value = String(edge);
  for (const name of textInputs()) if (f[name] !== undefined) $(name).value = f[name];
}

function writeAddress() {
  const params = new URLSearchParams(currentFields());
  history.replaceState(null, '', `${location.pathname}?${params}`);
}

function showError(box: string) {
  $('error-text').textContent = box;
  const dialog = $<HTMLDialogElement>('error');
  if (!dialog.open) dialog.showModal();
  $('error-ok').focus();
}

// 计算输出: the report, the status of a complete run, the error box of a
// failed one (which leaves the lines written and the last status).
function run() {
  const fields = currentFields();
  performance.mark('korvane-run');
  const outcome = engine.checkMember(fields);
  $<HTMLTextAreaElement>('report').value = outcome.report.join('\n');
  writeAddress();
  if (outcome.completed) {
    $('status').textContent = outcome.status;
    statusRules = fields.rules;
    lastRun = { outcome, fields };
    $<HTMLButtonElement>('print-book').disabled = false;
  } else if (fields.rules === 'gb50017-2017' || statusRules !== fields.rules) {
    // Under gb50017-2017 no earlier verdict stands beside a failed run; the
    // classic page keeps the window's way (the last status stays) within a
    // rule set.
    $('status').textContent = texts.failedStatus;
    statusRules = fields.rules;
    lastRun = null;
    $<HTMLButtonElement>('print-book').disabled = true;
  }
  performance.measure('korvane-check', 'korvane-run');
  if (outcome.error) showError(outcome.error.box);
}

// 选择最轻截面: the lightest section of the kind's family that passes, put
// in the boxes, then run.
function size() {
  const sized = engine.sizeMember(currentFields());
  if (sized.error !== undefined) {
    showError(sized.error);
    return;
  }
  for (const [name, text] of Object.entries(sized.boxes ?? {})) $(name).value = text;
  showCatalogueValues();
  showDesignStrength();
  run();
}

// A member list's defaults: the form's rule set, separator and grade, as
// korvane-report takes them from its options.
function listSettings(): ListSettings {
  const gb2017 = rules() === 'gb50017-2017';
  const grade = gb2017 ? $('grade').value : '';
  const rulesText = $<HTMLSelectElement>('rules').selectedOptions[0].text;
  const shown = [`规则 ${rulesText}`, `小数点 ${separator()}`];
  if (gb2017) shown.push(`${texts.grade} ${grade}`);
  return { rules: rules(), decimalSeparator: separator(), grade, shown: shown.join('；') };
}

// The form keeps the window's pixel layout; on a narrower window it is
// scaled to fit, so that every box and the run button stay on screen.
const kFormWidth = 835;  // with its border
const kLeastScale = 0.5;
function fitForm() {
  const room = document.documentElement.clientWidth - 16;  // the body's padding
  const scale = Math.max(kLeastScale, Math.min(1, room / kFormWidth));
  $('form').style.zoom = scale === 1 ? '' : String(scale);
}

async function start() {
  fitForm();
  window.addEventListener('resize', fitForm);
  engine = await loadEngine();
  texts = engine.formTexts();
  for (const e of document.querySelectorAll<HTMLElement>('[data-text]'))
    e.textContent = texts[e.dataset.text!];
  const address = new URLSearchParams(location.search);
  const fields = Object.fromEntries(address.entries());
  $<HTMLSelectElement>('rules').value =
    fields.rules === 'gb50017-2017' ? 'gb50017-2017' : 'classic';
  $<HTMLSelectElement>('sep').value =
    fields.sep === ',' || fields.sep === '.' ? fields.sep : languageSeparator();
  buildForm(false);
  statusRules = rules();
  applyFields(fields);
  showKind();

  // A new rule set shows nothing of the last one's run.
  $('rules').addEventListener('change', () => {
    buildForm(true);
    lastRun = null;
    statusRules = null;
    $('status').textContent = '';
    $<HTMLTextAreaElement>('report').value = '';
    $<HTMLButtonElement>('print-book').disabled = true;
    writeAddress();
  });
  $('sep').addEventListener('change', () => { showDesignStrength(); writeAddress(); });
  $('kind').addEventListener('change', showKind);
  for (const id of ['grade', 'tf', 'tw']) $(id).addEventListener('input', showDesignStrength);
  $('section').addEventListener('input', () => { showCatalogueValues(); showDesignStrength(); });
  $('run').addEventListener('click', run);
  $('size').addEventListener('click', size);
  $('print-book').addEventListener('click', () => {
    const book = lastRun ? engine.book(lastRun.fields) : null;
    if (book) showBook(book);
    window.print();
  });
  const list = engine.catalogue();
  $('sections').replaceChildren(...list.map((s) => {
    const o = document.createElement('option');
    o.value = s.designation;
    if (s.alias) o.label = `${s.designation}  ${s.alias}`;
    return o;
  }));
  setUpList(listSettings);
  document.body.dataset.ready = 'true';
  // Offline once loaded: the service worker keeps what the page fetched.
  // (Only over http://localhost or https://; a file:// page has none.)
  if ('serviceWorker' in navigator && isSecureContext)
    navigator.serviceWorker.register('./sw.js').catch(() => {});
  $('run').focus();
  if (form.inputs.some((i) => address.has(i.name))) run();
}

start().catch((e: unknown) => showError(String(e)));
