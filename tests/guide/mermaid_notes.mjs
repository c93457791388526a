// Renders the Mermaid diagram on standard input with the npm mermaid package, as a code host
// would draw it, and prints the text of each note as drawn: a JSON array with one array of
// lines per note, in the diagram's order. A diagram that does not render ends it with 1.
// Usage: node mermaid_notes.mjs < diagram.mmd
import { readFileSync } from 'node:fs';
import { render } from './mermaid_render.mjs';

const drawn = render(readFileSync(0, 'utf8'));
if (drawn.error !== undefined) {
    console.error(drawn.error);
    process.exit(1);
}

const unescape = (text) => text.replace(/&lt;/g, '<').replace(/&gt;/g, '>')
    .replace(/&quot;/g, '"').replace(/&#39;/g, "'").replace(/&amp;/g, '&');
const notes = [];
for (const [, inner] of drawn.svg.matchAll(/<text class="noteText"[^>]*>([\s\S]*?)<\/text>/g)) {
    const lines = [...inner.matchAll(/<tspan[^>]*>([\s\S]*?)<\/tspan>/g)].map(([, line]) => line);
    notes.push((lines.length > 0 ? lines : [inner]).map(unescape));
}
console.log(JSON.stringify(notes));
