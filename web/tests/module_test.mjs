// The page's WebAssembly module under Node.js: the engine tests' expected
// reports (tests/engine/expected_reports.h, worked out from the formulas)
// and a table of members of every kind and fault against korvane-report.
//   node tests/module_test.mjs KORVANE_REPORT
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import KorvaneModule from '../src/generated/korvane.mjs';
import { kCases, nativeRun } from './cases.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const report = process.argv[2];
const engine = await KorvaneModule({
  wasmBinary: fs.readFileSync(path.join(here, '../src/generated/korvane.wasm')) });

// The C++ initializer of kWholeReports as nested arrays of strings and chars.
function parseInitializer(text) {
  let i = 0;
  const value = () => {
    while (/[\s,]/.test(text[i])) ++i;
    if (text[i] === '{') {
      ++i;
      const items = [];
      for (;;) {
        while (/[\s,]/.test(text[i])) ++i;
        if (text[i] === '}') { ++i; return items; }
        items.push(value());
      }
    }
    if (text[i] === '"' || text[i] === "'") {
      const quote = text[i++];
      let s = '';
      while (text[i] !== quote) {
        if (text[i] === '\\') { s += JSON.parse(`"\\${text[i + 1]}"`); i += 2; } else s += text[i++];
      }
      ++i;
      while (/\s/.test(text[i])) ++i;
      if (text[i] === '"') return s + value();  // adjacent literals
      return s;
    }
    throw new Error(`unexpected ${text.slice(i, i + 20)}`);
  };
  return value();
}

const header = fs.readFileSync(path.join(here, '../../tests/engine/expected_reports.h'), 'utf8');
const start = header.indexOf('kWholeReports = ') + 'kWholeReports = '.length;
const reports = parseInitializer(header.slice(start));
assert.ok(reports.length >= 10, 'the expected reports are read');
let checked = 0;
for (const [name, sep, overrides, lines, status] of reports) {
  const fields = { rules: 'classic', sep };
  for (const [field, text] of overrides) fields[field] = text;
  const run = engine.checkMember(fields);
  assert.deepEqual(run.report, lines, `expected report "${name}"`);
  assert.equal(run.status, status, `status of "${name}"`);
  ++checked;
}

for (const c of kCases) {
  const want = nativeRun(report, c);
  const got = engine.checkMember({ rules: c.rules, sep: c.sep ?? '.', ...c.fields });
  const what = JSON.stringify(c);
  assert.deepEqual(got.report, want.report, what);
  assert.equal(got.completed ? got.status : '', want.status, what);
  assert.equal(got.error ? got.error.box : null, want.box, what);
  // Every 2017 check as --json has it (the classic JSON writes its 32-bit
  // floats shortest): id, clause, value, limit, verdict.
  if (c.rules === 'gb50017-2017') assert.deepEqual(got.checks.map(({ id, clause, value, limit, satisfied, decides }) =>
    ({ id, clause, value, limit, satisfied, decides })), want.checks, what);
  ++checked;
}
console.log(`module_test: ${checked} members give the native reports, statuses and error texts`);
