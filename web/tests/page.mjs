// The page in headless chromium, served from web/dist: the start-up rows
// and a fault as rownania-cli prints them, the plot's SVG file, the picture
// of a step chosen from the keyboard, a typed function's comparison,
// cancelling it, the problem's address there and back, offline reload, the
// 360 px layout, the focus order and axe-core.
//
//   node page.mjs DIST ROWNANIA-CLI
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { openBrowser } from './browser.mjs';
import { serve } from './serve.mjs';

const [dist, cli] = process.argv.slice(2);
const { url, server } = await serve(dist);
const browser = await openBrowser();
const page = await browser.context.newPage();
let failures = 0;

function check(what, ok, detail = '') {
  if (!ok) {
    ++failures;
    console.log(`FAIL: ${what}${detail ? `\n  ${detail}` : ''}`);
  } else console.log(`ok: ${what}`);
}

function cliLines(args) {
  return spawnSync(cli, args, { encoding: 'utf8' }).stdout.split('\n').filter((line) => line !== '');
}

async function open(search) {
  await page.goto(url + search);
  await page.waitForSelector('body[data-ready]');
}

// The rows as the page shows them, tab-separated like rownania-cli's
// fields, after the method's key.
async function pageRows() {
  return page.$$eval('#results .row', (rows) =>
    rows.map((row) => [...row.querySelectorAll('dd span')].map((span) => span.textContent).join('\t')),
  );
}
const rowsOf = (lines) => lines.filter((line) => !line.startsWith('error')).map((line) => line.split('\t').slice(1).join('\t'));

// Start-up and a fault, each against rownania-cli.
for (const [search, args] of [
  ['?f=1&p=1&a=1&b=4&eps=0,0001', []],
  ['?f=3&p=2&a=0,5&b=3&eps=0,000001', ['--function', '3', '--p', '2', '--a', '0,5', '--b', '3', '--eps', '0,000001']],
  ['?f=1&p=0&a=1&b=4&eps=0,0001', ['--p', '0']],
  ['?f=' + encodeURIComponent('x^3-2*x-5') + '&p=1&a=2&b=3&eps=0,0001', ['--function', 'x^3-2*x-5', '--a', '2', '--b', '3']],
]) {
  await open(search);
  const expected = cliLines(args);
  const rows = await pageRows();
  const shown = rows.filter((row) => row !== '—');
  check(`rows of ${search}`, JSON.stringify(shown) === JSON.stringify(rowsOf(expected)), `${shown} / ${rowsOf(expected)}`);
  const faults = await page.$$eval('#results .fault', (nodes) => nodes.map((node) => node.textContent));
  const expectedFaults = expected.filter((line) => line.startsWith('error')).map((line) => line.slice(6));
  check(`fault of ${search}`, JSON.stringify(faults) === JSON.stringify(expectedFaults), `${faults} / ${expectedFaults}`);
}

// The address follows the problem, and the address opens it again.
await open('');
await page.check('#function-2');
await page.fill('#p', '2');
await page.fill('#a', '0,5');
await page.fill('#eps', '0,000001');
await page.click('#solve');
const search = new URL(page.url()).search;
check('the address holds the problem', search === '?f=2&p=2&a=0,5&b=4&eps=0,000001', search);
const before = await pageRows();
await open(search);
check('the address opens the same rows', JSON.stringify(await pageRows()) === JSON.stringify(before));
check('the address checks the function', await page.isChecked('#function-2'));

// The plot as an SVG file: every sample rownania-cli plots, one piece of
// curve through them, with the chart's title, the problem and axis labels.
async function downloaded(selector) {
  const [file] = await Promise.all([page.waitForEvent('download'), page.click(selector)]);
  return { name: file.suggestedFilename(), text: readFileSync(await file.path(), 'utf8') };
}
await open('?f=1&p=1&a=1&b=4&eps=0,0001');
const plotFile = await downloaded('#plot-svg');
const samples = cliLines(['--samples']).filter((line) => line.startsWith('sample'));
const curve = /<path d="([^"]*)"/.exec(plotFile.text)?.[1] ?? '';
check('the plot downloads as wykres.svg', plotFile.name === 'wykres.svg', plotFile.name);
check('the plot file has its title and problem',
  plotFile.text.includes('<title>Wykres badanej funkcji f(x)</title>') &&
  plotFile.text.includes('>f (x,p) = cos(p*x) + exp(-x), p = 1, [a; b] = [1; 4]</text>'));
check('the plot file labels its axes as the program writes numbers',
  ['>1,5</text>', '>2,5</text>', '>x</text>', '>f(x)</text>'].every((label) => plotFile.text.includes(label)));
check('the plot file draws every sample in one piece',
  curve.split('M').length === 2 && curve.split('L').length === samples.length, `${curve.split('L').length} / ${samples.length}`);

// The picture of a step: its caption follows the step chosen with the
// keyboard alone; the picture is named and described by its caption.
await open('?f=1&p=1&a=1&b=4&eps=0,0001');
await page.focus('#iterations summary');
await page.keyboard.press('Enter');
await page.waitForSelector('#step-caption-0:not(:empty)');
const firstCaption = await page.textContent('#step-caption-0');
check('the first step\'s caption', firstCaption === 'x_1 = (a_0 + b_0)/2 = 2,5, środek [1; 4]', firstCaption);
await page.focus('#step-0');
await page.keyboard.press('ArrowUp');
await page.keyboard.press('ArrowUp');
const thirdCaption = await page.textContent('#step-caption-0');
check('arrows choose the step', thirdCaption === 'x_3 = (a_2 + b_2)/2 = 1,375, środek [1; 1,75]', thirdCaption);
const picture = await page.$eval('#iterations .step-picture svg', (svg) => ({
  title: svg.querySelector('title')?.textContent ?? '',
  describedBy: svg.getAttribute('aria-describedby'),
  chosen: [...document.querySelectorAll('#iterations tbody tr.chosen th')].map((th) => th.textContent),
}));
check('the picture is named after its step', /^Bisekcja, iteracja 3 z \d+, powiększenie$/.test(picture.title), picture.title);
check('the caption describes the picture', picture.describedBy === 'step-caption-0');
check('the chosen step\'s row is marked', JSON.stringify(picture.chosen) === '["3"]', picture.chosen.join());
await page.check('#whole-0');
check('the whole interval on request', (await page.$eval('#iterations .step-picture svg title', (t) => t.textContent)).endsWith(', cały przedział'));
const stepFile = await downloaded('#iterations .step-controls button');
await page.click('#iterations details:first-of-type tbody tr:nth-child(5) td');
check('a click on a row chooses its step',
  (await page.textContent('#step-caption-0')).startsWith('x_5 = (a_4 + b_4)/2 = ') && (await page.inputValue('#step-0')) === '5');
check('the step\'s picture downloads with its caption',
  stepFile.text.includes('<desc>x_3 = (a_2 + b_2)/2 = 1,375, środek [1; 1,75]</desc>') && /<path d="M[^"]+"/.test(stepFile.text),
  stepFile.name);

// A typed function's comparison in the worker, as rownania-cli --table.
await open('?f=' + encodeURIComponent('x^3-2*x-5') + '&p=1&a=2&b=3&eps=1E-12');
await page.click('#compare');
await page.waitForSelector('#comparison table', { timeout: 30000 });
const table = await page.$$eval('#comparison tr', (rows) =>
  rows.map((row) => [...row.children].map((cell) => cell.textContent).join('\t')),
);
const expectedTable = cliLines(['--function', 'x^3-2*x-5', '--a', '2', '--b', '3', '--eps', '1E-12', '--method', 'all', '--table']);
check('the comparison table', JSON.stringify(table) === JSON.stringify(expectedTable), `${table[1]} / ${expectedTable[1]}`);
check('CSV download enabled', await page.isEnabled('#csv'));
const [download] = await Promise.all([page.waitForEvent('download'), page.click('#csv')]);
const csv = readFileSync(await download.path(), 'utf8');
check('the CSV holds every method', expectedTable.slice(1).every((line) => csv.includes(line.split('\t')[0])));

// The comparison's stopping rule and cap from the address, as rownania-cli
// --stop and --max-iter take them, and back into the address.
await open('?f=' + encodeURIComponent('x^3-2*x-5') + '&p=1&a=2&b=3&eps=0&stop=x&max-iter=7');
check('the address chooses the stopping rule', (await page.inputValue('#stop')) === 'x' && (await page.inputValue('#max-iter')) === '7');
await page.click('#compare');
await page.waitForSelector('#comparison table', { timeout: 30000 });
const settingsTable = await page.$$eval('#comparison tr', (rows) =>
  rows.map((row) => [...row.children].map((cell) => cell.textContent).join('\t')),
);
const expectedSettings = cliLines(['--function', 'x^3-2*x-5', '--a', '2', '--b', '3', '--eps', '0', '--stop', 'x', '--max-iter', '7', '--method', 'all', '--table']);
check('the comparison under the chosen rule and cap', JSON.stringify(settingsTable) === JSON.stringify(expectedSettings), `${settingsTable[1]} / ${expectedSettings[1]}`);
await page.selectOption('#stop', 'both');
check('the address follows the stopping rule', new URL(page.url()).search.endsWith('&stop=both&max-iter=7'), new URL(page.url()).search);
await page.fill('#max-iter', '0');
await page.click('#compare');
await page.waitForFunction(() => document.querySelector('#comparison-status').textContent !== '');
const capError = await page.textContent('#comparison-status');
check('a cap out of range is named', capError === 'limit iteracji: od 1 do 1000000', capError);

// Cancel: eps = 0 runs every method to its cap, here the largest, so the
// run is still going when cancel is pressed; the result never shows.
await open('?f=' + encodeURIComponent('sin(x)*exp(x/3)-x/7+cos(3*x)') + '&p=1&a=-3&b=9&eps=0&max-iter=1000000');
await page.click('#compare');
await page.waitForSelector('#busy:not([hidden])', { timeout: 5000 });
await page.click('#cancel');
check('cancel hides the busy indicator', await page.isHidden('#busy'));
await page.waitForTimeout(1500);
check('a cancelled run leaves no table', (await page.$('#comparison table')) === null);
check('cancel says so', (await page.textContent('#comparison-status')) === 'Porównanie przerwane.');

// Keyboard: the fields in the order they are read.
await open('');
await page.focus('#function-1');
const order = [];
for (let i = 0; i < 6; ++i) {
  await page.keyboard.press('Tab');
  order.push(await page.evaluate(() => document.activeElement.id));
}
check('focus order', order.join(' ') === 'formula p a b eps solve', order.join(' '));

// axe-core finds nothing, at both widths; at 360 px nothing is wider.
const require = createRequire(import.meta.url);
const axe = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
for (const width of [1280, 360]) {
  await page.setViewportSize({ width, height: 740 });
  await open('?f=' + encodeURIComponent('x^3-2*x-5') + '&p=1&a=2&b=3&eps=0,0001');
  await page.click('#compare');
  await page.waitForSelector('#comparison table', { timeout: 30000 });
  await page.evaluate(() => document.querySelectorAll('details').forEach((node) => (node.open = true)));
  await page.addScriptTag({ content: axe });
  const violations = await page.evaluate(async () => (await window.axe.run()).violations.map((v) => `${v.id}: ${v.nodes.length}`));
  check(`axe-core at ${width} px`, violations.length === 0, violations.join(', '));
  const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
  check(`nothing wider than ${width} px`, overflow <= 0, `${overflow} px too wide`);
}

// Offline: once loaded, the page comes back without the network.
await page.setViewportSize({ width: 1280, height: 800 });
await open('?f=1&p=1&a=1&b=4&eps=0,0001');
await page.evaluate(() => navigator.serviceWorker.ready);
await open('?f=1&p=1&a=1&b=4&eps=0,0001');
await page.evaluate(() => navigator.serviceWorker.ready);
const online = await pageRows();
await browser.context.setOffline(true);
await open('?f=1&p=1&a=1&b=4&eps=0,0001');
check('offline reload shows the rows', JSON.stringify(await pageRows()) === JSON.stringify(online));
await browser.context.setOffline(false);

await browser.close();
server.close();
console.log(failures ? `${failures} checks failed` : 'all page checks passed');
process.exit(failures ? 1 : 0);
