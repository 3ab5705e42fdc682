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
  // Beam-columns of every kind: about x and about y, biaxial, single and
  // reverse curvature, typed factors (one above 1.0), the amplifier at or
  // below 0, and the refusals.
  { rules: 'gb50017-2017', fields: { P: '1500', Mx1: '300', Mx2: '200' } },
  { rules: 'gb50017-2017', fields: { P: '2000', Mx1: '300', Mx2: '-100', My1: '50', bty: '0.8' } },
  { rules: 'gb50017-2017', fields: { kind: '1', B: '500', H: '500', tw: '14', tf: '14', P: '3000', My1: '150', My2: '-150' } },
  { rules: 'gb50017-2017', fields: { kind: '2', H: '325', tf: '8', P: '600', Mx1: '40', My2: '30', bmx: '0.9' } },
  { rules: 'gb50017-2017', fields: { kind: '3', section: 'H400x400x13x21', P: '2500', Mx1: '250,5', Mx2: '-80', as: '0,9' }, sep: ',' },
  { rules: 'gb50017-2017', fields: { kind: '4', H: '219', tf: '8', P: '400', Lox: '4000', Loy: '4000', Mx1: '30', Mx2: '30', btx: '1.2' } },
  { rules: 'gb50017-2017', fields: { kind: '1', B: '400', H: '400', tw: '12', tf: '12', P: '3000', Lox: '30000', Loy: '30000', Mx1: '100', My1: '20' } },
  { rules: 'gb50017-2017', fields: { Mx1: '0', Mx2: '0' } },
  { rules: 'gb50017-2017', fields: { H: '1000', tw: '6', Mx1: '100' } },
  { rules: 'gb50017-2017', fields: { Mx1: 'abc' } },
  { rules: 'gb50017-2017', fields: { Mx1: '100', bmx: '0' } },
  { rules: 'gb50017-2017', fields: { My2: '1e400' } },
];

// korvane-report's report lines, status and error box for a case.
export function nativeRun(report, c) {
  const args = ['--rules', c.rules, '--json', '--decimal-separator', c.sep ?? '.'];
  for (const [k, v] of Object.entries(c.fields)) args.push(`--${k}=${v}`);
  const r = spawnSync(report, args, { encoding: 'utf8' });
  if (r.status === 64) throw new Error(`korvane-report refused ${args.join(' ')}: ${r.stderr}`);
  const json = JSON.parse(r.stdout);
  return { report: json.report, status: json.status, box: json.error ? json.error.box : null,
    checks: json.checks };
}

// The list by its file name, as the page knows it, from its folder; `more`
// further options (--grade Q345).
export function nativeBatch(report, rules, list, out, more = []) {
  const args = ['--rules', rules, '--batch', path.basename(list), '--quiet', ...more];
  if (out) args.push('--out', out);
  return spawnSync(path.resolve(report), args, { cwd: path.dirname(list) });
}

export { execFileSync };
