// The engine's WebAssembly module (web/module.cpp, web/list_session.cpp),
// loaded once per page or worker, and its interface: the one declaration of
// what the module hands the page. Every text of a run, a list and a book
// comes from it.
// @ts-ignore: made by the module's build (scripts/web), not kept in git
import KorvaneModule from './generated/korvane.mjs';

export interface Check {
  id: string; name: string; clause: string;
  value: number | string; limit: number | string; ratio: number | string;
  satisfied: boolean; decides: boolean;
}
export interface RunError { kind: string; message: string; box: string; field: string }
// The calculation book's data, its texts and numbers written as the PDF book
// writes them (book/calculation_book.h).
export interface BookTexts {
  title: string;  // a beam-column's book has its own
  memberLabel: string; dateLabel: string; rulesLabel: string;
  programLabel: string; verdictLabel: string; inputsHeading: string;
  summaryHeading: string; beamValuesHeading: string; beamChecksHeading: string;
  reportHeading: string;  // 五 after a beam-column's sections 三 and 四, else 三
  departuresHeading: string;
  pageNumber: string;  // "第 %1 页 / 共 %2 页"
  signatures: string[]; inputColumns: string[]; summaryColumns: string[];
  beamValueColumns: string[];
}
// A beam-column's check worked, in the PDF book's lines.
export interface WorkedCheck {
  title: string; formula: string; values: string; result: string; satisfied: boolean;
}
export interface BookCheck {
  name: string; clause: string; value: string; limit: string; ratioText: string;
  ratio: number | null; satisfied: boolean; verdict: string;
}
export interface BookRow { name: string; symbol: string; value: string; unit: string }
export interface Book {
  texts: BookTexts;
  memberId: string; rules: string; edition: string; date: string; program: string;
  inputs: BookRow[];
  section: { shape: 'I' | 'Box' | 'Tube'; kindText: string; B: string; H: string; tf: string;
    tw: string; designation: string; r: string; caption: string };
  checks: BookCheck[];
  // A beam-column's classes and coefficients, and its checks worked; none for
  // an axial member.
  beamValues: BookRow[]; workedChecks: WorkedCheck[];
  satisfied: boolean; verdict: string; conclusion: string;
  report: string[];
  departures: string[];  // the departures section's lines; none under gb50017-2017
}
export interface Outcome {
  report: string[]; status: string; completed: boolean; satisfied: boolean;
  checks: Check[]; error: RunError | null; section: string;
}
// A kind of the rule set: the inputs that give its size (name -> the
// window's caption), whether it reads the flange-edge list.
export interface Kind {
  index: number; name: string; inputs: Record<string, string>; readsEdge: boolean; sketch: string;
}
// An input the rule set reads, a row of the input table (engine/member_inputs.h).
export interface Input { name: string; place: 'text' | 'kind' | 'edge' | 'grade'; caption: string }
// A box of the 弯矩 group (engine/form_texts.h): its input, its place in the
// group's grid, its caption and the text it shows while empty.
export interface MomentBox { name: string; row: number; column: number; caption: string; empty: string }
// Where the 弯矩 group stands in the window's pixels, how far what lies below
// it moves, and its boxes' grid inside it (form_texts::kMomentGroupLayout).
export interface MomentLayout {
  left: number; top: number; width: number; height: number; shift: number;
  rowTop: number; rowPitch: number; columnLeft: number[]; boxWidth: number;
  boxHeight: number; captionGap: number;
}
export interface Form {
  inputs: Input[]; kinds: Kind[]; edges: string[]; defaults: Record<string, string>;
  ruleSets: string[];
  moments: MomentBox[];  // none under classic
  momentLayout: MomentLayout;
}
export interface Layout {
  tableSheet: string; summarySheet: string; titles: string[];
  widths: { first: number; last: number; width: number }[]; summaryWidths: number[];
  formats: string[]; fills: number[]; displayTitles: string[]; statusTexts: string[];
}
export interface ListReader {
  delete(): void;
  // moments: the list has a moment column, and its tables the beam-column's checks.
  open(): { header?: string[]; moments?: boolean; error?: string };
  next(most: number): { rows?: Uint8Array; count: number; bytesRead: number; done: boolean; error?: string };
}
// A row of the page's list table, as ListChecker.check writes it.
export interface ListRow {
  line: number; id: string; status: number; statusText: string;
  governing: string;  // the governing check's name; '' when there is none
  ratioText: string;  // its utilisation, three decimals
  ratio: number | null;  // null where there is none or it is no finite number
  message: string;
}
export interface ListChecker {
  delete(): void;
  // rows: the JSON text of ListRow[]; cells: the workbook's, a JSON text.
  check(rows: Uint8Array): { csv: Uint8Array; rows: string; cells: string; counts: number[] };
}
export interface Engine {
  checkMember(fields: Record<string, string>): Outcome;
  book(fields: Record<string, string>): Book | null;
  form(rules: string): Form;
  formTexts(): Record<string, string>;
  sizeMember(fields: Record<string, string>): { error?: string; boxes?: Record<string, string> };
  designStrength(grade: string, kind: number, tf: string, tw: string, section: string,
    sep: string): number | null;
  catalogue(): { designation: string; alias: string }[];
  catalogueValues(text: string): Record<string, string> | null;
  filterCatalogue(text: string): string[];
  csvHeader(rules: string, csvSeparator: string, decimalSeparator: string, moments: boolean): Uint8Array;
  workbookLayout(rules: string, moments: boolean): Layout;
  summaryRows(rules: string, counts: number[], input: string, date: string, grade: string):
    [string, string | number, boolean][];
  ListReader: new (read: (offset: number, size: number) => Uint8Array, size: number,
    rules: string, csvSeparator: string, encoding: string) => ListReader;
  // grade: the rows' steel grade where they have no grade column ('' for the
  // rule set's own default).
  ListChecker: new (rules: string, decimalSeparator: string, csvSeparator: string,
    grade: string, header: string[]) => ListChecker;
}

let loading: Promise<Engine> | null = null;

export function loadEngine(): Promise<Engine> {
  loading ??= KorvaneModule() as Promise<Engine>;
  return loading;
}
