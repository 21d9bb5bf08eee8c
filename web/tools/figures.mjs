// Figures of the page, printed (not checked): what the page loads, gzipped,
// and the time from navigation to the first rows in headless chromium; then
// the screenshots of the README at 1280×800 and 360×740.
//
//   ROWNANIA_CLI=build/app/rownania-cli node web/tools/figures.mjs web/dist docs
import { spawnSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { openBrowser } from '../tests/browser.mjs';
import { serve } from '../tests/serve.mjs';

const [dist, docs] = process.argv.slice(2);

function files(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}
let raw = 0;
let packed = 0;
for (const path of files(dist)) {
  const bytes = readFileSync(path);
  const gz = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  packed += gz;
  console.log(`${path.slice(dist.length + 1).padEnd(40)} ${String(bytes.length).padStart(8)} B  gzip ${String(gz).padStart(7)} B`);
}
console.log(`${'razem'.padEnd(40)} ${String(raw).padStart(8)} B  gzip ${String(packed).padStart(7)} B`);

const { url, server } = await serve(dist);
const times = [];
for (let i = 0; i < 5; ++i) {
  const browser = await openBrowser();
  const page = await browser.context.newPage();
  await page.goto(url + '?f=1&p=1&a=1&b=4&eps=0,0001');
  await page.waitForSelector('body[data-ready]');
  const shown = await page.evaluate(() => {
    const rows = performance.getEntriesByName('rows-shown');
    return rows.length ? rows[0].startTime : performance.now();
  });
  times.push(shown);
  await browser.close();
}
times.sort((a, b) => a - b);
console.log(`pierwszy wynik po nawigacji: mediana ${times[2].toFixed(0)} ms (od ${times[0].toFixed(0)} do ${times[4].toFixed(0)} ms, 5 prób)`);

// The comparison at eps = 0 (every method to its cap) in the page's worker,
// against rownania-cli --table on the same problem (the whole process):
// from the click, once the spare worker has its module, to the table
// drawn, three times (each time in a fresh worker). Then its parts, in a
// worker of the same script once it says it is ready: a message there and
// back, and the run with its rows' texts posted back (the first in that
// worker, then twice more); the table drawn is what remains of the click's
// time.
{
  const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
  const problem = ['--function', 'x^3-2*x-5', '--a', '2', '--b', '3', '--eps', '0'];
  const cli = process.env.ROWNANIA_CLI ?? 'build/app/rownania-cli';
  const desktopTimes = [];
  for (let i = 0; i < 5; ++i) {
    const started = performance.now();
    spawnSync(cli, [...problem, '--method', 'all', '--table']);
    desktopTimes.push(performance.now() - started);
  }
  const desktop = median(desktopTimes);
  const browser = await openBrowser();
  const page = await browser.context.newPage();
  await page.goto(url + '?f=' + encodeURIComponent('x^3-2*x-5') + '&p=1&a=2&b=3&eps=0');
  await page.waitForSelector('body[data-ready]');
  const clicks = [];
  for (let i = 0; i < 3; ++i) {
    await page.waitForSelector('body[data-compare-ready]');
    clicks.push(
      await page.evaluate(
        () =>
          new Promise((resolve) => {
            document.querySelector('#comparison').replaceChildren();
            const started = performance.now();
            new MutationObserver((_, observer) => {
              if (document.querySelector('#comparison table')) {
                observer.disconnect();
                resolve(performance.now() - started);
              }
            }).observe(document.querySelector('#comparison'), { childList: true });
            document.querySelector('#compare').click();
          }),
      ),
    );
  }
  const workerScript = files(join(dist, 'assets')).find((path) => /worker[^/]*\.js$/.test(path));
  const parts = await page.evaluate(async (script) => {
    const worker = new Worker(script, { type: 'module' });
    const answer = () => new Promise((resolve) => (worker.onmessage = (event) => resolve(event.data)));
    await answer();  // the module is ready
    const timed = async (message) => {
      const started = performance.now();
      worker.postMessage(message);
      await answer();
      return performance.now() - started;
    };
    const problem = { f: 'x^3-2*x-5', p: '1', a: '2', b: '3', eps: '0', stop: 'f', 'max-iter': '10000' };
    // a problem without a function comes back at once, with its one error
    const trips = [];
    for (let i = 0; i < 5; ++i) trips.push(await timed({ ...problem, f: '' }));
    const runs = [];
    for (let i = 0; i < 3; ++i) runs.push(await timed(problem));
    worker.terminate();
    return { trips, runs };
  }, workerScript.slice(dist.length + 1));
  await browser.close();
  const inWorker = median(clicks);
  const list = (times) => times.map((t) => t.toFixed(0)).join(', ');
  console.log(
    `porównanie przy eps = 0: w wątku strony ${inWorker.toFixed(0)} ms (${list(clicks)}), rownania-cli ${desktop.toFixed(0)} ms (${(inWorker / desktop).toFixed(1)}x)`,
  );
  console.log(
    `  w tym: komunikat do wątku i z powrotem ${median(parts.trips).toFixed(1)} ms, ` +
      `obliczenie z tekstami wierszy ${list(parts.runs)} ms (pierwsze w wątku, potem kolejne), ` +
      `rysowanie tabeli ok. ${(inWorker - parts.runs[0]).toFixed(0)} ms`,
  );
}

if (docs) {
  for (const [name, viewport] of [['web.png', { width: 1280, height: 800 }], ['web-360.png', { width: 360, height: 740 }]]) {
    const browser = await openBrowser(viewport);
    const page = await browser.context.newPage();
    await page.goto(url + '?f=' + encodeURIComponent('x^3-2*x-5') + '&p=1&a=2&b=3&eps=0,0001');
    await page.waitForSelector('body[data-ready]');
    if (viewport.width > 400) {
      await page.click('#compare');
      await page.waitForSelector('#comparison table', { timeout: 30000 });
      await page.evaluate(() => document.querySelector('#comparison-title').scrollIntoView());
      await page.evaluate(() => window.scrollTo(0, 0));
    }
    await page.screenshot({ path: join(docs, name) });
    await browser.close();
  }
}
server.close();
