// The comparison runs here, away from the page: a run at eps = 0 takes a
// while, and the page stays usable and can cancel it (by ending the worker).
import { loadRownania } from './rownania';

// A new module runs its first calls in the engine's quickly made baseline
// code and compiles the busy functions fully only as they run. The spare
// worker waits for a click anyway: a short comparison meanwhile has the
// methods' loops and the arithmetic compiled fully by then, so the user's
// comparison at eps = 0 runs at full speed from its first step.
const ready = loadRownania().then((rownania) => {
  rownania.compareAll('x^3-2*x-5', '1', '2', '3', '0', 'f', '3000');
  return rownania;
});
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
