// The program's C++ as WebAssembly: every text the page shows about a
// problem comes from here.
import createRownania from './wasm/rownania.mjs';
import wasmUrl from './wasm/rownania.wasm?url';

export interface RunResult {
  code: number;
  out: string;
  err: string;
}

export interface MethodInfo {
  key: string;
  title: string;
  columns: string[];
}

export interface FieldError {
  field: number;
  message: string;
}

export interface ComparisonResult {
  errors: FieldError[];
  table?: string;
}

// The picture of one step of a method: the SVG file, its title (the
// picture's name) and the caption that says how the step's point was made.
export interface StepPicture {
  steps: number;
  svg?: string;
  title?: string;
  caption?: string;
}

export interface Rownania {
  run(args: string[]): RunResult;
  samples(): Float64Array;
  functionCaptions(): string[];
  methodTitles(): MethodInfo[];
  compareAll(f: string, p: string, a: string, b: string, eps: string, stop: string, cap: string): ComparisonResult;
  stoppingRules(): { key: string; formula: string }[];
  axisTexts(values: number[]): string[];
  comparisonCsv(): string;
  plotSvg(f: string): string;
  stepPicture(method: number, k: number, whole: boolean): StepPicture;
}

export function loadRownania(): Promise<Rownania> {
  return createRownania({ locateFile: () => wasmUrl }) as Promise<Rownania>;
}
