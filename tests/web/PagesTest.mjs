// The pages of `make web` in a real browser: each is the desktop program, proven against the
// desktop program itself, run beside it on the same sessions.
//   node tests/web/PagesTest.mjs PAGES PROGRAMS SOURCE
// PAGES is build/web, PROGRAMS the folder of the desktop programs, SOURCE the tree's top.

import {launch, openPage, settled} from "./browser.mjs";

import assert from "node:assert/strict";
import {spawnSync} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {after, before, describe, test} from "node:test";

const [pages, programs, source] = process.argv.slice(2);
const docs = path.join(source, "docs");
if (!fs.existsSync(path.join(pages, "Gableton2.js"))) {
    console.error(`PagesTest: no pages in ${pages}; make web builds them`);
    process.exit(1);
}
const Programs = ["Gableton2", "Gableton1", "Gableton3"];

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "gableton-pages-"));
fs.mkdirSync(path.join(scratch, "runtime"), {mode: 0o700});

// The desktop program, unseen, on a session; its exit code, output and picture.
function desktop(program, args) {
    const run = spawnSync(path.join(programs, program), args, {
        encoding: "utf8",
        env: {...process.env, QT_QPA_PLATFORM: "offscreen", XDG_RUNTIME_DIR: path.join(scratch, "runtime")},
    });
    return {code: run.status, out: run.stdout, err: run.stderr};
}

// The committed pictures' sessions, as docs/screenshots.txt lists them.
function pictureSessions() {
    return fs.readFileSync(path.join(docs, "screenshots.txt"), "utf8").split("\n")
        .filter(line => line && !line.startsWith("#"))
        .map(line => {
            const [name, session = "", options = ""] = line.split("\t");
            return {name, session, step: options.split(" ").includes("--step")};
        });
}

// How many pixels of the page's drawing area differ from the PNG: its canvas over the window's
// background, which shows through while nothing is drawn.
async function differingPixels(page, png) {
    return page.evaluate(async data => {
        const shown = document.querySelector(".window canvas");
        const image = await createImageBitmap(await (await fetch("data:image/png;base64," + data)).blob());
        if (image.width !== shown.width || image.height !== shown.height)
            return `${shown.width}x${shown.height} against ${image.width}x${image.height}`;
        const pixels = picture => {
            const canvas = new OffscreenCanvas(shown.width, shown.height);
            const context = canvas.getContext("2d");
            context.fillStyle = getComputedStyle(shown.closest(".window")).backgroundColor;
            context.fillRect(0, 0, shown.width, shown.height);
            context.drawImage(picture, 0, 0);
            return context.getImageData(0, 0, shown.width, shown.height).data;
        };
        const [a, b] = [pixels(shown), pixels(image)];
        let differing = 0;
        for (let i = 0; i < a.length; i += 4)
            differing += a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2];
        return differing;
    }, png.toString("base64"));
}

let chromium, browser;
before(async () => {
    chromium = await launch();
    browser = chromium.browser;
});
after(async () => {
    await chromium?.close();
    fs.rmSync(scratch, {recursive: true, force: true});
});

describe("the pictures equal the desktop's, pixel for pixel", () => {
    for (const program of Programs)
        for (const {name, session, step} of pictureSessions().filter(picture => !picture.step))
            test(`${program} ${name}`, async () => {
                const png = path.join(scratch, `${program}-${name}.png`);
                const run = desktop(program, ["--session", session, "--save-image", png, ...(step ? ["--step"] : [])]);
                assert.equal(run.code, 0, run.err);
                const page = await openPage(browser, pages, program, {session, ...(step ? {step: true} : {})});
                assert.equal(await differingPixels(page, fs.readFileSync(png)), 0);
                assert.deepEqual(page.failures, []);
                await page.close();
            });
});

describe("the traces equal the desktop's, byte for byte", () => {
    for (const program of Programs)
        for (const form of ["text", "mermaid"])
            for (const {name, session} of pictureSessions().filter(picture => !picture.step))
                test(`${program} --trace=${form} ${name}`, async () => {
                    // Closed at the end, as a page's program ends only then.
                    const steps = (session + " close").trim();
                    const run = desktop(program, ["--trace=" + form, "--session", steps]);
                    assert.equal(run.code, 0, run.err);
                    const page = await openPage(browser, pages, program, {trace: form, session: steps});
                    assert.equal(await page.$eval("body", body => body.dataset.exitCode), "0");
                    assert.equal(await page.$eval("#trace", trace => trace.textContent), run.err);
                    assert.equal(await page.$eval("#output", output => output.textContent), run.out);
                    await page.close();
                });
});
