// Every Mermaid block of the guide's pages must render with the npm mermaid package, as a
// code host would draw it, and a class diagram must not say what it does not mean: an
// attribute drawn as abstract or static (a trailing * or $, as in "THouse*, TDoor*"), or a
// method whose return type is no type ("Accept(THouseVisitor&): VisitWindow", meant as
// "calls").
// Usage: node mermaid_check.mjs PATH...   (a folder stands for the .md files under it)
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { render, version } from './mermaid_render.mjs';

function pagesOf(path) {
    if (!statSync(path).isDirectory())
        return [path];
    return readdirSync(path, { withFileTypes: true })
        .filter((entry) => entry.name !== 'node_modules' && !entry.name.startsWith('.'))
        .flatMap((entry) => entry.isDirectory() ? pagesOf(join(path, entry.name))
            : entry.name.endsWith('.md') ? [join(path, entry.name)] : [])
        .sort();
}

function blocksOf(page) {
    const blocks = [];
    let block = null;
    readFileSync(page, 'utf8').split('\n').forEach((line, index) => {
        if (block === null && line.trim() === '```mermaid') {
            block = { line: index + 1, text: [] };
        } else if (block !== null && line.trim() === '```') {
            blocks.push({ line: block.line, text: block.text.join('\n') + '\n' });
            block = null;
        } else if (block !== null) {
            block.text.push(line);
        }
    });
    if (block !== null)
        blocks.push({ line: block.line, text: null });
    return blocks;
}

const unescape = (text) => text.replace(/<[^>]*>/g, '').replace(/&lt;/g, '<')
    .replace(/&gt;/g, '>').replace(/&quot;/g, '"').replace(/&#39;/g, "'").replace(/&amp;/g, '&');
const builtin = /^(const )?(void|bool|int|unsigned|long|short|double|float|char|auto|std::[\w:]+)(<.*>)?[&*]*$/;

// What a class diagram says that it does not mean; nothing for other diagrams.
function misreadings(source, svg) {
    if (!/^\s*classDiagram/.test(source))
        return [];
    // The classes: those declared, and both ends of each relation.
    const classes = new Set();
    for (const match of source.matchAll(/^\s*class\s+(\w+)/gm))
        classes.add(match[1]);
    for (const match of source.matchAll(/^\s*(\w+)\s*(?:"[^"]*"\s*)?[<*o|.-]*(?:--|\.\.)[>*o|.-]*\s*(?:"[^"]*"\s*)?(\w+)/gm)) {
        classes.add(match[1]);
        classes.add(match[2]);
    }
    const found = [];
    for (const match of svg.matchAll(/<text class="member (attribute|method)"[^>]*>([\s\S]*?)<\/text>/g)) {
        const [whole, kind, inner] = match;
        const text = unescape(inner).trim();
        if (kind === 'attribute' && /font-style="italic"/.test(whole))
            found.push(`the attribute "${text}" is drawn as abstract (a trailing *)`);
        if (kind === 'attribute' && /text-decoration="underline"/.test(whole))
            found.push(`the attribute "${text}" is drawn as static (a trailing $)`);
        if (kind === 'method') {
            const returned = text.slice(text.lastIndexOf(')') + 1).replace(/^[\s:]+/, '').trim();
            const type = returned.replace(/[&*]+$/, '').replace(/<.*>$/, '');
            if (returned !== '' && !builtin.test(returned) && !classes.has(type))
                found.push(`the method "${text}" shows "${returned}" as its return type, which is no type`);
        }
    }
    return found;
}

const paths = process.argv.slice(2);
if (paths.length === 0) {
    console.error('usage: node mermaid_check.mjs PATH...');
    process.exit(2);
}
let blocks = 0;
let faults = 0;
for (const page of paths.flatMap(pagesOf)) {
    for (const block of blocksOf(page)) {
        blocks++;
        const where = `${page}:${block.line}`;
        if (block.text === null) {
            console.error(`${where}: the mermaid block is never closed`);
            faults++;
            continue;
        }
        const drawn = render(block.text);
        if (drawn.error !== undefined) {
            console.error(`${where}: does not render: ${drawn.error.split('\n').slice(0, 4).join('\n    ')}`);
            faults++;
            continue;
        }
        for (const misreading of misreadings(block.text, drawn.svg)) {
            console.error(`${where}: ${misreading}`);
            faults++;
        }
    }
}
console.log(`${blocks} Mermaid blocks rendered with mermaid ${version}: ${faults === 0 ? 'all as meant' : `${faults} faults`}`);
process.exit(faults === 0 ? 0 : 1);
