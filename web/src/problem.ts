// The problem as the page's fields and its address hold it:
// ?f=1&p=1&a=1&b=4&eps=0,0001, f being 1..4 or a typed function; then the
// comparison's stopping rule and cap where they are not the usual ones,
// named as rownania-cli's options: &stop=x&max-iter=500.
export interface Problem {
  f: string;
  p: string;
  a: string;
  b: string;
  eps: string;
  stop: string;
  'max-iter': string;
}

export const startProblem: Problem = { f: '1', p: '1', a: '1', b: '4', eps: '0,0001', stop: 'f', 'max-iter': '10000' };

// Written into the address only when they differ from the start.
const comparisonSettings: (keyof Problem)[] = ['stop', 'max-iter'];

export function problemFromSearch(search: string): Problem {
  const params = new URLSearchParams(search);
  const problem = { ...startProblem };
  for (const key of Object.keys(problem) as (keyof Problem)[]) {
    const value = params.get(key);
    if (value !== null && value !== '') problem[key] = value;
  }
  return problem;
}

export function searchOfProblem(problem: Problem): string {
  // Commas stay readable in the address a teacher copies.
  const parts = (Object.keys(problem) as (keyof Problem)[])
    .filter((key) => !comparisonSettings.includes(key) || problem[key] !== startProblem[key])
    .map((key) => `${key}=${encodeURIComponent(problem[key]).replace(/%2C/g, ',')}`);
  return '?' + parts.join('&');
}

export function isBuiltIn(f: string): boolean {
  return /^[1-4]$/.test(f);
}

// rownania-cli's arguments for the problem.
export function commandArguments(problem: Problem): string[] {
  return ['--function', problem.f, '--p', problem.p, '--a', problem.a, '--b', problem.b, '--eps', problem.eps];
}
