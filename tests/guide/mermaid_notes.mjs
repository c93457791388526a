// Renders the Mermaid diagram on standard input with the npm mermaid package, as a code host
// would draw it, and prints the text of each note as drawn: a JSON array with one array of
// lines per note, in the diagram's order. A diagram that does not render ends it with 1.
// Usage: node mermaid_notes.mjs < diagram.mmd
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';

let cli;
try {
    cli = join(dirname(createRequire(import.meta.url).resolve('mermaid/package.json')),
        'dist', 'cli.js');
} catch {
    console.error('mermaid_notes: the npm package mermaid is missing (scripts/install-deps.sh)');
    process.exit(2);
}

const render = spawnSync(process.execPath, [cli, 'render', '-', '--format', 'svg'],
    { input: readFileSync(0, 'utf8'), encoding: 'utf8', maxBuffer: 64 << 20 });
if (render.status !== 0) {
    console.error((render.stderr || render.error?.message || 'mermaid failed').trim());
    process.exit(1);
}

const unescape = (text) => text.replace(/&lt;/g, '<').replace(/&gt;/g, '>')
    .replace(/&quot;/g, '"').replace(/&#39;/g, "'").replace(/&amp;/g, '&');
const notes = [];
for (const [, inner] of render.stdout.matchAll(/<text class="noteText"[^>]*>([\s\S]*?)<\/text>/g)) {
    const lines = [...inner.matchAll(/<tspan[^>]*>([\s\S]*?)<\/tspan>/g)].map(([, line]) => line);
    notes.push((lines.length > 0 ? lines : [inner]).map(unescape));
}
console.log(JSON.stringify(notes));
