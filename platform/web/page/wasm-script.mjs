// A program's WebAssembly as a script, for its page opened from the disk, which may fetch
// nothing: node wasm-script.mjs PROGRAM.wasm PROGRAM.wasm.js
import fs from "node:fs";

const [wasm, script] = process.argv.slice(2);
fs.writeFileSync(script, `Module.wasmBase64 = "${fs.readFileSync(wasm).toString("base64")}";\n`);
