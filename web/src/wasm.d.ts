declare module '*/wasm/rownania.mjs' {
  const createRownania: (options: { locateFile: (name: string) => string }) => Promise<unknown>;
  export default createRownania;
}
