// The pages' budgets, each against its goal or its floor measured in the same run:
//   node bench/web/PagesBench.mjs PAGES
// the size of each program's WebAssembly, plain and compressed; the load of a page to its
// first drawn picture against a bare page that draws the same on a canvas (floor.html), both
// opened from the disk and both served over http from this machine; a press to its repainted
// picture. Times from the pages' own User Timing marks.

import {launch, serve, settled} from "../../tests/web/browser.mjs";

import fs from "node:fs";
import path from "node:path";
import {pathToFileURL} from "node:url";
import zlib from "node:zlib";

const [pages] = process.argv.slice(2);
const here = path.dirname(new URL(import.meta.url).pathname);
const Rounds = 15, Presses = 40;

const median = values => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
function row(figure, measured, floorShown, result, goal, value, limit) {
    const verdict = limit === undefined ? "-" : `${value <= limit ? "met" : "missed"}: ${(value / limit).toFixed(2)}x the goal`;
    console.log(`${figure.padEnd(48)} ${measured.padStart(10)} ${floorShown.padStart(10)} ${result.padStart(9)} ${goal.padStart(9)}  ${verdict}`);
}

console.log(`${"Figure".padEnd(48)} ${"Measured".padStart(10)} ${"Floor".padStart(10)} ${"Result".padStart(9)} ${"Goal".padStart(9)}`);
// Each program's WebAssembly, as a server sends it.
for (const program of ["Gableton2", "Gableton1", "Gableton3"]) {
    const wasm = fs.readFileSync(path.join(pages, program + ".wasm"));
    const kb = bytes => `${(bytes / 1000).toFixed(0)} kB`;
    row(`${program}'s .wasm`, kb(wasm.length), "", "", "<= 500 kB", wasm.length, 500e3);
    const gzipped = zlib.gzipSync(wasm, {level: 9}).length;
    row("  compressed (gzip -9)", kb(gzipped), "", "", "<= 150 kB", gzipped, 150e3);
}

const chromium = await launch();
const {browser} = chromium;
const pictureAt = async (url, ready) => {
    const page = await browser.newPage();
    await page.goto(url);
    await ready(page);
    const at = await page.evaluate(() => performance.getEntriesByName("gableton-picture")[0].startTime);
    await page.close();
    return at;
};
async function load(how, program, floor) {
    const loads = [], floors = [];
    for (let round = 0; round < Rounds; ++round) {
        // In turn, each first every other round.
        const pair = [[loads, program + "?session=draw", settled], [floors, floor, async () => {}]];
        for (const [times, url, ready] of round % 2 ? pair.reverse() : pair)
            times.push(await pictureAt(url, ready));
    }
    const [page, bare] = [median(loads), median(floors)];
    row(`Page load to first picture / bare canvas, ${how}`, `${page.toFixed(1)} ms`, `${bare.toFixed(1)} ms`,
        `${(page / bare).toFixed(2)}x`, "<= 1.5x", page / bare, 1.5);
}
await load("disk", pathToFileURL(path.join(pages, "Gableton2.html")).href,
           pathToFileURL(path.join(here, "floor.html")).href);
const [served, servedFloor] = [await serve(pages), await serve(here)];
await load("http", served.url + "Gableton2.html", servedFloor.url + "floor.html");
await served.close();
await servedFloor.close();

const page = await browser.newPage();
await page.goto(pathToFileURL(path.join(pages, "Gableton2.html")).href);
await settled(page);
const draw = await page.evaluateHandle(() => [...document.querySelectorAll("button")].find(b => b.textContent === "Draw House"));
const presses = [];
for (let i = 0; i < Presses; ++i) {
    await page.evaluate(() => performance.clearMarks());
    await draw.click();
    await settled(page);
    presses.push(await page.evaluate(() => performance.getEntriesByName("gableton-picture")[0].startTime -
                                           performance.getEntriesByName("gableton-press")[0].startTime));
}
const press = median(presses);
row("Press to picture on the page: Draw", "", "", `${(press * 1000).toFixed(0)} us`, "<= 2 ms", press, 2);
await chromium.close();
