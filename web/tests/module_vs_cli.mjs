// The browser's module under node against rownania-cli: the same commands
// must give the same rows, the same reports and the same exit code, byte for
// byte. The commands: the list the portable build is compared on, and 200
// typed functions made up from the whole expression language.
//
//   node --no-experimental-fetch module_vs_cli.mjs MODULE.cjs CLI
import { spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const [modulePath, cli] = process.argv.slice(2);
if (!modulePath || !cli) {
  console.error('użycie: module_vs_cli.mjs MODUŁ.cjs rownania-cli');
  process.exit(64);
}
const require = createRequire(import.meta.url);
const rownania = await require(modulePath)();

// The shared list, each command's arguments ended by an empty one.
function listedCommands() {
  const list = join(dirname(fileURLToPath(import.meta.url)), '../../tests/cli_commands.sh');
  const script = `source "${list}"; emit() { printf '%s\\0' "$@"; printf '\\0'; }; cli_commands emit`;
  const result = spawnSync('bash', ['-c', script], { encoding: 'utf8', maxBuffer: 1 << 26 });
  if (result.status !== 0) throw new Error('the command list did not run: ' + result.stderr);
  const commands = [];
  let current = [];
  for (const field of result.stdout.split('\0').slice(0, -1)) {
    if (field === '') {
      commands.push(current);
      current = [];
    } else current.push(field);
  }
  return commands;
}

// A seeded generator, so that a failure can be run again.
let seed = 20261216;
function random(n) {
  seed = (Math.imul(seed, 1103515245) + 12345) >>> 0;
  return (seed >>> 8) % n;
}
const pick = (list) => list[random(list.length)];

const unary = ['exp', 'cos', 'sin', 'tan', 'ln', 'log', 'sqrt', 'abs', 'atan', 'asin', 'acos', 'sinh', 'cosh', 'tanh'];
const numbers = ['2', '3', '0,5', '1.5', '10', 'pi', 'e', 'p', '2,5E-1'];
function expression(depth) {
  if (depth === 0) return random(3) === 0 ? pick(numbers) : 'x';
  switch (random(6)) {
    case 0:
      return `${pick(unary)}(${expression(depth - 1)})`;
    case 1:
      return `${pick(['min', 'max'])}(${expression(depth - 1)}; ${expression(depth - 1)})`;
    case 2:
      return `(${expression(depth - 1)})^${pick(['2', '3', '-1', '0,5', 'x'])}`;
    default:
      return `${expression(depth - 1)}${pick(['+', '-', '*', '/'])}${expression(depth - 1)}`;
  }
}

function typedCommands() {
  const commands = [];
  const intervals = [['--a', '1', '--b', '3'], ['--a', '-2', '--b', '2'], ['--a', '0,5', '--b', '10']];
  for (let i = 0; i < 200; ++i) {
    const f = `${expression(1 + random(3))}-${pick(numbers)}`;
    const interval = pick(intervals);
    commands.push(['--function', f, ...interval, '--p', String(random(4)), '--trace', '--samples']);
    commands.push(['--function', f, ...interval, '--method', 'all', '--table']);
  }
  return commands;
}

let failures = 0;
const commands = [...listedCommands(), ...typedCommands()];
for (const args of commands) {
  const expected = spawnSync(cli, args, { encoding: 'utf8', maxBuffer: 1 << 28 });
  const got = rownania.run(args);
  const differs = [
    ['rows', expected.stdout, got.out],
    ['stderr', expected.stderr, got.err],
    ['exit code', expected.status, got.code],
  ].filter(([, a, b]) => a !== b);
  if (differs.length) {
    ++failures;
    console.log(`FAIL: ${args.map((a) => JSON.stringify(a)).join(' ')}`);
    for (const [what, a, b] of differs) {
      const lines = [String(a).split('\n'), String(b).split('\n')];
      const at = lines[0].findIndex((line, i) => line !== lines[1][i]);
      console.log(`  ${what} differ at line ${at + 1}:\n    cli:    ${lines[0][at]}\n    module: ${lines[1][at]}`);
    }
  }
}
// The page's comparison, as its worker runs it, against --table with the
// same stopping rule and cap.
const comparisons = [
  ['x^3-2*x-5', '2', '3', '1E-12', 'f', '10000'],
  ['x^3-2*x-5', '2', '3', '0', 'x', '7'],
  ['2', '1', '4', '0,0001', 'bracket', '10000'],
  ['cos(p*x)+exp(-x)', '-3', '9', '1E-9', 'rel-x', '50'],
  ['exp(x)-p*x-2', '0', '3', '0,001', 'both', '3'],
];
const nonEmpty = (text) => text.split('\n').filter((line) => line !== '');
for (const [f, a, b, eps, stop, cap] of comparisons) {
  const args = ['--function', f, '--a', a, '--b', b, '--eps', eps, '--stop', stop, '--max-iter', cap, '--method', 'all', '--table'];
  const expected = nonEmpty(spawnSync(cli, args, { encoding: 'utf8' }).stdout);
  const got = rownania.compareAll(f, '1', a, b, eps, stop, cap);
  const table = nonEmpty(got.table ?? '');
  if (got.errors.length || JSON.stringify(table) !== JSON.stringify(expected)) {
    ++failures;
    const at = expected.findIndex((line, i) => line !== table[i]);
    console.log(`FAIL: the comparison of ${args.join(' ')}\n    cli:    ${expected[at]}\n    module: ${table[at] ?? JSON.stringify(got.errors)}`);
  }
}
console.log(`${commands.length} commands and ${comparisons.length} comparisons, ${failures} differ`);
process.exit(failures === 0 ? 0 : 1);
