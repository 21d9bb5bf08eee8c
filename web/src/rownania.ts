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

export interface Rownania {
  run(args: string[]): RunResult;
  samples(): Float64Array;
  functionCaptions(): string[];
  methodTitles(): MethodInfo[];
  compareAll(f: string, p: string, a: string, b: string, eps: string): ComparisonResult;
  axisTexts(values: number[]): string[];
  comparisonCsv(): string;
}

export function loadRownania(): Promise<Rownania> {
  return createRownania({ locateFile: () => wasmUrl }) as Promise<Rownania>;
}
