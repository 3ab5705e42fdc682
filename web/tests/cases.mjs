// Members of every kind under both rule sets, with faults: the page's and
// the module's tests check each against the native korvane-report.
import { execFileSync, spawnSync } from 'node:child_process';
import path from 'node:path';

export const kCases = [
  { rules: 'classic', fields: {} },
  { rules: 'classic', fields: { kind: '1', B: '400', H: '400', tw: '12', tf: '12' } },
  { rules: 'classic', fields: { kind: '2', H: '400', tf: '10', edge: '1' } },
  { rules: 'classic', fields: { H: 'abc' } },
  { rules: 'classic', fields: { P: '1,5', as: '1.5' }, sep: ',' },
  { rules: 'classic', fields: { tf: '0' } },
  { rules: 'gb50017-2017', fields: {} },
  { rules: 'gb50017-2017', fields: { kind: '1', B: '500', H: '500', tw: '14', tf: '14', grade: 'Q345' } },
  { rules: 'gb50017-2017', fields: { kind: '2', H: '325', tf: '8', P: '900' } },
  { rules: 'gb50017-2017', fields: { kind: '3', section: 'H300x300x10x15', P: '1500' } },
  { rules: 'gb50017-2017', fields: { kind: '4', H: '219', tf: '6', P: '300', Lox: '4000', Loy: '4000' } },
  { rules: 'gb50017-2017', fields: { grade: 'Q999' } },
  { rules: 'gb50017-2017', fields: { grade: ' q355nd ', tf: '41', H: '600' } },
  { rules: 'gb50017-2017', fields: { grade: 'Q345GJ' } },
  { rules: 'gb50017-2017', fields: { kind: '3', section: 'H1x2' } },
  { rules: 'gb50017-2017', fields: { tw: '-3', P: '2,5E+3' }, sep: ',' },
];

// korvane-report's report lines, status and error box for a case.
export function nativeRun(report, c) {
  const args = ['--rules', c.rules, '--json', '--decimal-separator', c.sep ?? '.'];
  for (const [k, v] of Object.entries(c.fields)) args.push(`--${k}=${v}`);
  const r = spawnSync(report, args, { encoding: 'utf8' });
  if (r.status === 64) throw new Error(`korvane-report refused ${args.join(' ')}: ${r.stderr}`);
  const json = JSON.parse(r.stdout);
  return { report: json.report, status: json.status, box: json.error ? json.error.box : null };
}

// The list by its file name, as the page knows it, from its folder; `more`
// further options (--grade Q345).
export function nativeBatch(report, rules, list, out, more = []) {
  const args = ['--rules', rules, '--batch', path.basename(list), '--quiet', ...more];
  if (out) args.push('--out', out);
  return spawnSync(path.resolve(report), args, { cwd: path.dirname(list) });
}

export { execFileSync };
