// Renders a Mermaid diagram to SVG with the npm mermaid package, as a code host would draw
// it. The package is found as Node finds any, up from here, so a scratch copy of the tree
// under build/ uses the node_modules/ of the tree around it.
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';

let cli;
try {
    cli = join(dirname(createRequire(import.meta.url).resolve('mermaid/package.json')),
        'dist', 'cli.js');
} catch {
    console.error('the npm package mermaid is missing (scripts/install-deps.sh)');
    process.exit(2);
}

export const version = JSON.parse(readFileSync(join(dirname(cli), '..', 'package.json'), 'utf8')).version;

// { svg } when it renders, { error } with mermaid's own words when it does not.
export function render(text) {
    const run = spawnSync(process.execPath, [cli, 'render', '-', '--format', 'svg'],
        { input: text, encoding: 'utf8', maxBuffer: 64 << 20 });
    if (run.status !== 0)
        return { error: (run.stderr || run.error?.message || 'mermaid failed').trim() };
    return { svg: run.stdout };
}
