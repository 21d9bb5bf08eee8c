import uPlot from 'uplot';
import 'uplot/dist/uPlot.min.css';
import './style.css';
import { loadRownania, type MethodInfo, type Rownania } from './rownania';
import { commandArguments, isBuiltIn, problemFromSearch, searchOfProblem, type Problem } from './problem';

const byId = <T extends HTMLElement>(id: string) => document.getElementById(id) as T;

const form = byId<HTMLFormElement>('problem');
const formula = byId<HTMLInputElement>('formula');
const fields = { p: byId<HTMLInputElement>('p'), a: byId<HTMLInputElement>('a'), b: byId<HTMLInputElement>('b'), eps: byId<HTMLInputElement>('eps') };
const results = byId<HTMLDivElement>('results');
const plotBox = byId<HTMLDivElement>('plot');
const iterations = byId<HTMLDivElement>('iterations');
const compareButton = byId<HTMLButtonElement>('compare');
const cancelButton = byId<HTMLButtonElement>('cancel');
const busy = byId<HTMLSpanElement>('busy');
const csvButton = byId<HTMLButtonElement>('csv');
const comparisonStatus = byId<HTMLDivElement>('comparison-status');
const comparisonBox = byId<HTMLDivElement>('comparison');
const plotSvgButton = byId<HTMLButtonElement>('plot-svg');
const stopField = byId<HTMLSelectElement>('stop');
const capField = byId<HTMLInputElement>('max-iter');

let rownania: Rownania;
let methods: MethodInfo[] = [];
let plot: uPlot | null = null;
// The problem whose rows, plot and iterations the page shows.
let shown: Problem | null = null;

function element<K extends keyof HTMLElementTagNameMap>(tag: K, text = '', className = ''): HTMLElementTagNameMap[K] {
  const node = document.createElement(tag);
  if (text) node.textContent = text;
  if (className) node.className = className;
  return node;
}

function chosenFunction(): string {
  const checked = form.querySelector<HTMLInputElement>('input[name="function"]:checked');
  return !checked || checked.value === 'typed' ? formula.value : checked.value;
}

function readProblem(): Problem {
  return {
    f: chosenFunction(),
    p: fields.p.value,
    a: fields.a.value,
    b: fields.b.value,
    eps: fields.eps.value,
    stop: stopField.value,
    'max-iter': capField.value,
  };
}

function showProblem(problem: Problem) {
  const builtIn = isBuiltIn(problem.f);
  const radio = form.querySelector<HTMLInputElement>(`input[name="function"][value="${builtIn ? problem.f : 'typed'}"]`);
  if (radio) radio.checked = true;
  if (!builtIn) formula.value = problem.f;
  fields.p.value = problem.p;
  fields.a.value = problem.a;
  fields.b.value = problem.b;
  fields.eps.value = problem.eps;
  stopField.value = problem.stop;
  capField.value = problem['max-iter'];
}

// A table of tab-separated lines, the first being the titles.
function table(caption: string, titles: string[], rows: string[][]): HTMLTableElement {
  const node = element('table');
  node.append(element('caption', caption));
  const head = node.createTHead().insertRow();
  for (const title of titles) {
    const th = element('th', title);
    th.scope = 'col';
    head.append(th);
  }
  const body = node.createTBody();
  for (const cells of rows) {
    const row = body.insertRow();
    cells.forEach((cell, i) => {
      if (i === 0) {
        const th = element('th', cell);
        th.scope = 'row';
        row.append(th);
      } else row.insertCell().textContent = cell;
    });
  }
  return node;
}

function drawPlot(samples: Float64Array) {
  const xs: number[] = [];
  const ys: (number | null)[] = [];
  for (let i = 0; i + 1 < samples.length; i += 2) {
    xs.push(samples[i]);
    ys.push(Number.isFinite(samples[i + 1]) ? samples[i + 1] : null);
  }
  const width = Math.max(280, Math.min(plotBox.clientWidth || 600, 900));
  const axisTexts = (_u: uPlot, values: number[]) => rownania.axisTexts(values);
  const options: uPlot.Options = {
    width,
    height: Math.round(Math.min(360, width * 0.6)),
    legend: { show: false },
    cursor: { show: false },
    // A curve drawn through the samples as they are: snapped to whole
    // pixels a sloping line shows steps.
    pxAlign: 0,
    scales: { x: { time: false } },
    axes: [{ values: axisTexts }, { values: axisTexts, size: 70 }],
    series: [{}, { stroke: '#1f4e9e', width: 2 }],
  };
  plot?.destroy();
  plot = new uPlot(options, [xs, ys], plotBox);
}

// The SVG text of the module as an element of the page.
function svgElement(text: string): Element {
  const parsed = new DOMParser().parseFromString(text, 'image/svg+xml');
  return document.importNode(parsed.documentElement, true);
}

// Beside a method's iteration table: the picture of one of its steps, the
// step chosen with a number field (arrows step through them) or by a click
// on its row, zoomed to the step or over the whole interval; its caption
// is the picture's description for a screen reader.
function stepFigure(method: number, info: MethodInfo, tableNode: HTMLTableElement, details: HTMLDetailsElement): HTMLElement {
  const rows = [...tableNode.tBodies[0].rows];
  const figure = element('figure', '', 'step');
  const controls = element('div', '', 'step-controls');
  const chooser = element('input');
  chooser.type = 'number';
  chooser.id = `step-${method}`;
  chooser.min = '1';
  chooser.max = String(rows.length);
  chooser.step = '1';
  chooser.value = '1';
  chooser.inputMode = 'numeric';
  const chooserLabel = element('label', 'Iteracja');
  chooserLabel.htmlFor = chooser.id;
  const whole = element('input');
  whole.type = 'checkbox';
  whole.id = `whole-${method}`;
  const wholeLabel = element('label', 'cały przedział');
  wholeLabel.htmlFor = whole.id;
  const save = element('button', 'Pobierz rysunek SVG');
  save.type = 'button';
  save.setAttribute('aria-label', `Pobierz rysunek SVG: ${info.title}`);
  controls.append(chooserLabel, chooser, whole, wholeLabel, save);
  const picture = element('div', '', 'step-picture');
  const caption = element('figcaption');
  caption.id = `step-caption-${method}`;
  caption.setAttribute('aria-live', 'polite');
  figure.append(controls, picture, caption);

  let svg = '';
  const draw = () => {
    const k = Number(chooser.value);
    if (!Number.isInteger(k) || k < 1 || k > rows.length) return;
    const step = rownania.stepPicture(method, k, whole.checked);
    svg = step.svg ?? '';
    const node = svgElement(svg);
    node.setAttribute('aria-describedby', caption.id);
    picture.replaceChildren(node);
    caption.textContent = step.caption ?? '';
    rows.forEach((row, i) => row.classList.toggle('chosen', i === k - 1));
  };
  chooser.addEventListener('input', draw);
  whole.addEventListener('change', draw);
  // One listener for every row: a run at eps = 0 has thousands.
  tableNode.tBodies[0].addEventListener('click', (event) => {
    const row = (event.target as Element).closest('tr');
    if (!row) return;
    chooser.value = String(row.sectionRowIndex + 1);
    draw();
  });
  save.addEventListener('click', () => download(`krok-${info.key}.svg`, 'image/svg+xml', svg));
  // Drawn when first shown: the rows come first.
  details.addEventListener('toggle', () => {
    if (details.open && !svg) draw();
  });
  return figure;
}

// The solve command's rows, as the desktop's window writes them.
function solve(problem: Problem) {
  const result = rownania.run([...commandArguments(problem), '--trace']);
  const lines = result.out.split('\n').filter((line) => line !== '');
  const rows = new Map<string, string[]>();
  const traces = new Map<string, string[][]>();
  const errors: string[] = [];
  for (const line of lines) {
    const cells = line.split('\t');
    if (cells[0] === 'error') errors.push(cells.slice(1).join('\t'));
    else if (cells[0] === 'trace') {
      if (!traces.has(cells[1])) traces.set(cells[1], []);
      traces.get(cells[1])!.push(cells.slice(2));
    } else if (cells[0] !== 'sample') rows.set(cells[0], cells.slice(1));
  }
  results.replaceChildren();
  const list = element('dl', '', 'rows');
  for (const method of methods.slice(0, 3)) {
    const row = rows.get(method.key);
    const box = element('div', '', 'row');
    box.append(element('dt', method.title));
    const dd = element('dd');
    if (row) for (const text of row) dd.append(element('span', text));
    else dd.append(element('span', '—', 'missing'));
    box.append(dd);
    list.append(box);
  }
  results.append(list);
  for (const error of errors) results.append(element('p', error, 'fault'));
  for (const report of result.err.split('\n').filter((line) => line !== ''))
    results.append(element('p', report, 'report'));

  iterations.replaceChildren();
  methods.slice(0, 3).forEach((method, index) => {
    const steps = traces.get(method.key);
    if (!steps) return;
    const details = element('details');
    details.append(element('summary', method.title));
    const pane = element('div', '', 'iteration-pane');
    const box = element('div', '', 'scroll');
    box.tabIndex = 0;
    box.setAttribute('role', 'region');
    box.setAttribute('aria-label', method.title);
    const tableNode = table(method.title, method.columns, steps);
    box.append(tableNode);
    pane.append(box, stepFigure(index, method, tableNode, details));
    details.append(pane);
    iterations.append(details);
  });
  drawPlot(rownania.samples());
  plotSvgButton.disabled = rownania.samples().length === 0;
  shown = problem;
  history.replaceState(null, '', searchOfProblem(problem));
}

// The comparison runs in a worker; cancelling ends it and the next run
// starts a fresh one. A spare worker, started while the page is idle, has
// its module compiled by the time the comparison is asked for.
let worker: Worker | null = null;
let spare: Worker | null = null;
let busyTimer = 0;

let running = false;

// The worker stays after its run, holding the comparison for its CSV.
function idle() {
  running = false;
  window.clearTimeout(busyTimer);
  busy.hidden = true;
  cancelButton.hidden = true;
  compareButton.disabled = false;
  spare ??= newWorker();
}

// The body's data-compare-ready says the spare worker has its module.
function newWorker() {
  const fresh = new Worker(new URL('./worker.ts', import.meta.url), { type: 'module' });
  fresh.onmessage = (event: MessageEvent) => {
    if (event.data.ready) document.body.dataset.compareReady = 'true';
  };
  return fresh;
}

function stopWorker() {
  worker?.terminate();
  worker = null;
  idle();
}

function runComparison() {
  stopWorker();
  const problem = readProblem();
  worker = spare ?? newWorker();
  spare = null;
  delete document.body.dataset.compareReady;
  running = true;
  compareButton.disabled = true;
  cancelButton.hidden = false;
  csvButton.disabled = true;
  comparisonStatus.textContent = '';
  busyTimer = window.setTimeout(() => (busy.hidden = false), 100);
  worker.onmessage = (event: MessageEvent) => {
    if (event.data.ready) return;
    if ('csv' in event.data) {
      download('porownanie.csv', 'text/csv;charset=utf-8', event.data.csv);
      return;
    }
    const result = event.data.comparison as { errors: { field: number; message: string }[]; table?: string };
    idle();
    comparisonBox.replaceChildren();
    if (result.errors.length) {
      const names = ['funkcja', 'p', 'a', 'b', 'eps', 'limit iteracji', 'kryterium stopu'];
      comparisonStatus.textContent = result.errors
        .map((error) => (error.field >= 0 ? `${names[error.field] ?? ''}: ${error.message}` : error.message))
        .join('; ');
      compareButton.focus();
      return;
    }
    const lines = (result.table ?? '').split('\n').filter((line) => line !== '');
    const titles = lines[0].split('\t');
    comparisonBox.append(table('Porównanie metod', titles, lines.slice(1).map((line) => line.split('\t'))));
    csvButton.disabled = false;
    comparisonStatus.textContent = 'Porównanie gotowe.';
    compareButton.focus();
  };
  worker.postMessage(problem);
}

function download(name: string, type: string, text: string) {
  const url = URL.createObjectURL(new Blob([text], { type }));
  const link = element('a');
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  URL.revokeObjectURL(url);
}

async function start() {
  rownania = await loadRownania();
  methods = rownania.methodTitles();
  for (const rule of rownania.stoppingRules()) {
    const option = element('option', rule.formula);
    option.value = rule.key;
    stopField.append(option);
  }
  const choices = byId<HTMLDivElement>('function-choices');
  rownania.functionCaptions().forEach((caption, i) => {
    const box = element('div', '', 'choice');
    const radio = element('input');
    radio.type = 'radio';
    radio.name = 'function';
    radio.id = `function-${i + 1}`;
    radio.value = String(i + 1);
    const label = element('label', caption);
    label.htmlFor = radio.id;
    box.append(radio, label);
    choices.append(box);
  });
  const problem = problemFromSearch(location.search);
  showProblem(problem);
  solve(problem);
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    solve(readProblem());
  });
  form.addEventListener('change', (event) => {
    const target = event.target as HTMLInputElement;
    if (target.name === 'function' || target.id === 'p') solve(readProblem());
  });
  formula.addEventListener('focus', () => (byId<HTMLInputElement>('function-typed').checked = true));
  compareButton.addEventListener('click', runComparison);
  // The address follows the comparison's settings too.
  for (const field of [stopField, capField])
    field.addEventListener('change', () => {
      if (shown)
        history.replaceState(null, '', searchOfProblem({ ...shown, stop: stopField.value, 'max-iter': capField.value }));
    });
  cancelButton.addEventListener('click', () => {
    stopWorker();
    comparisonStatus.textContent = 'Porównanie przerwane.';
    compareButton.focus();
  });
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && running) cancelButton.click();
  });
  csvButton.addEventListener('click', () => worker?.postMessage('csv'));
  plotSvgButton.addEventListener('click', () => {
    if (shown) download('wykres.svg', 'image/svg+xml', rownania.plotSvg(shown.f));
  });
  performance.mark('rows-shown');
  document.body.dataset.ready = 'true';
  spare = newWorker();
  if ('serviceWorker' in navigator && import.meta.env.PROD)
    navigator.serviceWorker.register(new URL('sw.js', document.baseURI)).catch(() => undefined);
}

start();
