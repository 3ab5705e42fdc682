// The page: the window's form, run by the engine's module, with the address
// holding the inputs, the print view of the calculation book and the member
// list.
import { loadEngine, type Engine, type Form, type Outcome } from './engine';
import { showBook } from './book';
import { setUpList } from './list';

const kFormCaption = '钢柱受压计算(VARDELO)v 2014-03-28';
const kGb2017CaptionSuffix = ' — GB 50017-2017';
const kClassicStrengthCaptions = ['构件强度fy', '抗压强度fa'];
const kGb2017StrengthCaptions = ['钢材牌号', '设计强度f'];
const kNoDesignStrength = '—';
const kUnknownDesignation = '型号不在 GB/T 11263-2024 中';
const kDefaultDesignation = 'H400×400×13×21';

// The inputs the address holds, named as korvane-report's options.
const kTextInputs = ['id', 'H', 'B', 'tw', 'tf', 'fy', 'fa', 'P', 'Lox', 'Loy', 'as', 'grade',
  'section'];
const kDimensions = ['B', 'H', 'tf', 'tw'];

const $ = <T extends HTMLElement = HTMLInputElement>(id: string) =>
  document.getElementById(id) as T;

let engine: Engine;
let form: Form;
// The last complete run, and the fields it ran with: the print view's.
let lastRun: { outcome: Outcome; fields: Record<string, string> } | null = null;

function rules(): string { return $<HTMLSelectElement>('rules').value; }
function separator(): string { return $<HTMLSelectElement>('sep').value; }
function kindIndex(): number { return Number($<HTMLSelectElement>('kind').value); }
function selectedKind() {
  return form.kinds.find((k) => k.index === kindIndex()) ?? form.kinds[0];
}
function readsSection(): boolean { return 'section' in selectedKind().inputs; }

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
  document.title = kFormCaption + (gb2017 ? kGb2017CaptionSuffix : '');
  fillSelect($<HTMLSelectElement>('kind'),
    form.kinds.map((k) => ({ value: String(k.index), text: k.name })));
  fillSelect($<HTMLSelectElement>('edge'), form.edges.map((e, i) => ({ value: String(i), text: e })));
  const captions = gb2017 ? kGb2017StrengthCaptions : kClassicStrengthCaptions;
  $('label-fy').textContent = captions[0];
  $('label-fa').textContent = captions[1];
  $('fy').hidden = gb2017;
  $('fa').hidden = gb2017;
  $('grade').hidden = !gb2017;
  $('size').hidden = !gb2017;
  $('f').hidden = !gb2017;
  $<HTMLLabelElement>('label-fy').htmlFor = gb2017 ? 'grade' : 'fy';
  $<HTMLLabelElement>('label-fa').htmlFor = gb2017 ? 'f' : 'fa';
  for (const name of kTextInputs) $(name).value = form.defaults[name] ?? '';
  $('section').value = kDefaultDesignation;
  if (previous) applyFields(previous);
  showKind();
}

function showKind() {
  const kind = selectedKind();
  for (const name of kDimensions) {
    const caption = kind.inputs[name];
    $(`label-${name}`).textContent = caption ?? '';
    $(`label-${name}`).hidden = caption === undefined;
    $(name).hidden = caption === undefined;
  }
  const section = readsSection();
  for (const id of ['label-section', 'section', 'catalogue']) $(id).hidden = !section;
  $<HTMLImageElement>('sketch-image').src = `./${kind.sketch}.jpg`;
  showCatalogueValues();
  showDesignStrength();
}

function showCatalogueValues() {
  const v = engine.catalogueValues($('section').value);
  $('catalogue').textContent = v === null ? kUnknownDesignation
    : `h = ${v.h} mm, b = ${v.b} mm\nt1 = ${v.t1} mm, t2 = ${v.t2} mm\n` +
      `r = ${v.r} mm, A = ${v.A} cm²\nIx = ${v.Ix} cm⁴\nIy = ${v.Iy} cm⁴`;
}

function showDesignStrength() {
  if (rules() !== 'gb50017-2017') return;
  const f = engine.designStrength($('grade').value, kindIndex(), $('tf').value, $('tw').value,
    readsSection() ? $('section').value : '', separator());
  $('f').value = f === null ? kNoDesignStrength : String(f);
}

// The run's inputs, as the options of korvane-report take them.
function currentFields(): Record<string, string> {
  const f: Record<string, string> = { rules: rules(), sep: separator(), id: $('id').value,
    kind: String(kindIndex()) };
  if (rules() === 'classic') {
    f.fy = $('fy').value;
    f.fa = $('fa').value;
  } else {
    f.grade = $('grade').value;
  }
  if (readsSection()) {
    f.section = $('section').value;
  } else {
    for (const name of ['H', 'B', 'tw', 'tf']) f[name] = $(name).value;
    f.edge = $<HTMLSelectElement>('edge').value;
  }
  for (const name of ['P', 'Lox', 'Loy', 'as']) f[name] = $(name).value;
  return f;
}

// Fields as the options take them: kind and edge by index or by text.
function applyFields(f: Record<string, string>) {
  const kind = form.kinds.find((k) => String(k.index) === f.kind || k.name === f.kind);
  if (kind) $<HTMLSelectElement>('kind').value = String(kind.index);
  const edge = form.edges.findIndex((e, i) => String(i) === f.edge || e === f.edge);
  if (edge >= 0) $<HTMLSelectElement>('edge').value = String(edge);
  for (const name of kTextInputs) if (f[name] !== undefined) $(name).value = f[name];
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
    lastRun = { outcome, fields };
    $<HTMLButtonElement>('print-book').disabled = false;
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

async function start() {
  engine = await loadEngine();
  const address = new URLSearchParams(location.search);
  const fields = Object.fromEntries(address.entries());
  $<HTMLSelectElement>('rules').value =
    fields.rules === 'gb50017-2017' ? 'gb50017-2017' : 'classic';
  $<HTMLSelectElement>('sep').value =
    fields.sep === ',' || fields.sep === '.' ? fields.sep : languageSeparator();
  buildForm(false);
  applyFields(fields);
  showKind();

  $('rules').addEventListener('change', () => { buildForm(true); lastRun = null;
    $<HTMLButtonElement>('print-book').disabled = true; writeAddress(); });
  $('sep').addEventListener('change', () => { showDesignStrength(); writeAddress(); });
  $('kind').addEventListener('change', showKind);
  for (const id of ['grade', 'tf', 'tw']) $(id).addEventListener('input', showDesignStrength);
  $('section').addEventListener('input', () => { showCatalogueValues(); showDesignStrength(); });
  $('run').addEventListener('click', run);
  $('size').addEventListener('click', size);
  $('print-book').addEventListener('click', () => {
    const book = lastRun ? engine.book(lastRun.fields) : null;
    if (lastRun && book) showBook(book, lastRun.outcome.report, lastRun.outcome.checks);
    window.print();
  });
  const list = engine.catalogue();
  $('sections').replaceChildren(...list.map((s) => {
    const o = document.createElement('option');
    o.value = s.designation;
    if (s.alias) o.label = `${s.designation}  ${s.alias}`;
    return o;
  }));
  setUpList(rules, separator);
  document.body.dataset.ready = 'true';
  $('run').focus();
  if (kTextInputs.some((name) => address.has(name)) || address.has('kind')) run();
}

start().catch((e: unknown) => showError(String(e)));
