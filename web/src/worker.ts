// The comparison runs here, away from the page: a run at eps = 0 takes a
// while, and the page stays usable and can cancel it (by ending the worker).
import { loadRownania } from './rownania';

const ready = loadRownania();
// Said once the module is ready, so that the page knows its spare worker
// can take a comparison at once.
ready.then(() => self.postMessage({ ready: true }));

self.onmessage = async (event: MessageEvent) => {
  const rownania = await ready;
  if (event.data === 'csv') {
    self.postMessage({ csv: rownania.comparisonCsv() });
    return;
  }
  const { f, p, a, b, eps, stop } = event.data;
  self.postMessage({ comparison: rownania.compareAll(f, p, a, b, eps, stop, event.data['max-iter']) });
};
