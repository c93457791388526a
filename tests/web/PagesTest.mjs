// The pages of `make web` in a real browser: each is the desktop program, proven against the
// desktop program itself, run beside it on the same sessions.
//   node tests/web/PagesTest.mjs PAGES PROGRAMS SOURCE TOOLS
// PAGES is build/web, PROGRAMS the folder of the desktop programs, SOURCE the tree's top,
// TOOLS the folder of WalkSteps_* (tests/web/WalkSteps.cpp).

import {launch, openPage, serve, settled} from "./browser.mjs";

import assert from "node:assert/strict";
import {spawnSync} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {after, before, describe, test} from "node:test";

const [pages, programs, source_, tools] = process.argv.slice(2);
const Schemes = {Gableton2: "typed", Gableton1: "single", Gableton3: "variant"};
const docs = path.join(source_, "docs");
if (!fs.existsSync(path.join(pages, "Gableton2.js"))) {
    console.error(`PagesTest: no pages in ${pages}; make web builds them`);
    process.exit(1);
}
const Programs = ["Gableton2", "Gableton1", "Gableton3"];

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "gableton-pages-"));
fs.mkdirSync(path.join(scratch, "runtime"), {mode: 0o700});

// The desktop program, unseen, on a session; its exit code, output and picture.
function desktop(program, args, folder = programs) {
    const run = spawnSync(path.join(folder, program), args, {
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
            return context;
        };
        // The outline of --step is shown over the picture, as on the desktop.
        const page = pixels(shown);
        const mark = shown.parentElement.querySelector(".highlight:not([hidden])");
        if (mark) {
            const style = getComputedStyle(mark);
            const width = parseInt(style.borderTopWidth);
            const [left, top] = [mark.offsetLeft - shown.offsetLeft, mark.offsetTop - shown.offsetTop];
            const [right, bottom] = [left + mark.offsetWidth, top + mark.offsetHeight];
            page.fillStyle = style.borderTopColor;
            page.fillRect(left, top, right - left, width);
            page.fillRect(left, bottom - width, right - left, width);
            page.fillRect(left, top, width, bottom - top);
            page.fillRect(right - width, top, width, bottom - top);
        }
        const [a, b] = [page.getImageData(0, 0, shown.width, shown.height).data,
                        pixels(image).getImageData(0, 0, shown.width, shown.height).data];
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
        for (const {name, session, step} of pictureSessions())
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
                    if (form === "mermaid") {
                        // And drawn: one lifeline a participant, one arrow a message.
                        await page.waitForSelector("#diagram:not([hidden]) svg");
                        const messages = run.err.split("\n").filter(line => /--?(>>|x)/.test(line)).length;
                        assert.equal(await page.$$eval("#diagram .messageText", texts => texts.length), messages);
                    }
                    await page.close();
                });
});

// The window's one button table, as window/ufrmMain.cpp gives it: caption, place and tab order.
function buttonTable() {
    const source = fs.readFileSync(path.join(source_, "window", "ufrmMain.cpp"), "utf8");
    const rows = [...source.matchAll(/\{"\w+",\s*\w+,\s*[\w&:]+,\s*[\w&:]+,\s*"([^"]+)",\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)\}/g)];
    return rows.map(([, caption, left, top, width, height, tab]) =>
        ({caption, place: [left, top, width, height].map(Number), tab: Number(tab)}))
        .sort((a, b) => a.tab - b.tab);
}

const trace = page => page.$eval("#trace", shown => shown.textContent);
const buttonNamed = (page, caption) =>
    page.evaluateHandle(words => [...document.querySelectorAll("button")].find(b => b.textContent === words), caption);
async function click(page, caption) {
    await (await buttonNamed(page, caption)).click();
    await settled(page);
}

describe("each page is the program", () => {
    for (const program of Programs) {
        test(`${program}: the buttons' captions, places and tab order are the window's table`, async () => {
            const table = buttonTable();
            assert.equal(table.length, 4);
            const page = await openPage(browser, pages, program);
            const shown = await page.$$eval(".window button", buttons => buttons.map(button => ({
                caption: button.textContent,
                place: [button.offsetLeft, button.offsetTop, button.offsetWidth, button.offsetHeight],
            })));
            assert.deepEqual(shown, table.map(({caption, place}) => ({caption, place})));
            // The focus starts on the first in tab order, and Tab goes down the table.
            const focused = [];
            for (let i = 0; i < table.length; ++i) {
                focused.push(await page.evaluate(() => document.activeElement.textContent));
                await page.keyboard.press("Tab");
            }
            assert.deepEqual(focused, table.map(row => row.caption));
            await page.close();
        });

        test(`${program}: a press while a walk waits starts nothing`, async () => {
            const page = await openPage(browser, pages, program, {step: true, trace: "text", session: "draw step"});
            const before = await trace(page);
            await click(page, "Paint House");
            await click(page, "Close");
            assert.equal(await page.$("dialog[open]"), null);
            assert.equal(await trace(page), before);
            assert.equal(await page.$eval("body", body => body.dataset.exitCode), undefined);
            // Then the walk goes on, and a press after it opens its box.
            await click(page, "Finish press");
            assert.notEqual(await trace(page), before);
            await click(page, "Paint House");
            assert.notEqual(await page.$("#colour[open]"), null);
            assert.deepEqual(page.failures, []);
            await page.close();
        });

        test(`${program}: a failure inside a visit shows the error box, and the page goes on`, async () => {
            const run = desktop(program, ["--session", "draw sell=yes paint=#3a7bd5"]);
            const error = run.out.match(/^error: (.*)$/m)[1];
            const page = await openPage(browser, pages, program, {session: "draw sell=yes"});
            await click(page, "Paint House");
            await page.$eval("#colour input", input => { input.value = "#3a7bd5"; });
            await page.click("#colour button[value=ok]");
            await settled(page);
            assert.equal(await page.$eval("#box[open] .text", text => text.textContent), error);
            assert.equal(await page.$eval("#box .title", title => title.textContent), program);
            await page.keyboard.press("Enter");
            await settled(page);
            assert.equal(await page.$("dialog[open]"), null);
            await click(page, "Sell Double Glazing");
            assert.equal(await page.$("dialog[open]"), null); // plastic: no question
            assert.deepEqual(page.failures, []);
            await page.close();
        });

        test(`${program}: the question answers Return, Escape and Tab as the desktop's`, async () => {
            for (const [keys, picture] of [[["Enter"], "glazed"], [["Escape"], "drawn"], [["Tab", "Enter"], "drawn"]]) {
                const page = await openPage(browser, pages, program, {session: "draw"});
                await click(page, "Sell Double Glazing");
                assert.equal(await page.$eval("#box[open] .title", title => title.textContent), "Confirm");
                for (const key of keys)
                    await page.keyboard.press(key);
                await settled(page);
                const png = path.join(scratch, `${program}-${picture}-keys.png`);
                desktop(program, ["--session", picture === "glazed" ? "draw sell=yes" : "draw", "--save-image", png]);
                assert.equal(await differingPixels(page, fs.readFileSync(png)), 0, keys.join(" "));
                await page.close();
            }
        });

        test(`${program}: a screen reader finds real buttons, the picture's words and each step told`, async () => {
            const page = await openPage(browser, pages, program, {step: true});
            const tree = await page.accessibility.snapshot({interestingOnly: true});
            const nodes = [];
            const walk = node => { nodes.push(node); (node.children || []).forEach(walk); };
            walk(tree);
            for (const {caption} of buttonTable())
                assert.ok(nodes.some(node => node.role === "button" && node.name === caption), caption);
            const picture = nodes.find(node => node.role === "image" && node.name === "House picture");
            assert.ok(picture, "the picture is an image named House picture");
            const fresh = picture.description;
            assert.ok(fresh);
            await click(page, "Draw House");
            const told = await page.$eval("#announce", region => region.textContent);
            assert.ok(told.length > 0 && told !== fresh, "the step is told in the live region");
            await click(page, "Finish press");
            const words = await page.$eval(".window canvas", canvas => canvas.getAttribute("aria-description"));
            assert.notEqual(words, fresh);
            assert.equal(await page.$eval("#announce", region => region.textContent), words);
            assert.equal(await page.$eval("#announce", region => region.getAttribute("aria-live")), "polite");
            await page.close();
        });
    }

    test("a bad address option says what is wrong on the page, as the command line does", async () => {
        for (const options of [{trace: "fancy"}, {session: "draw dance"}, {colour: "red"}, {session: "step"}]) {
            const args = Object.entries(options).map(([name, value]) => `--${name}=${value}`);
            const run = desktop("Gableton2", args);
            assert.equal(run.code, 2);
            const page = await openPage(browser, pages, "Gableton2", options);
            assert.equal(await page.$eval("body", body => body.dataset.exitCode), "2");
            assert.equal(await page.$eval("#problem", problem => problem.textContent), run.err, args.join(" "));
            assert.equal(await page.$eval("#problem", problem => problem.getAttribute("role")), "alert");
            await page.close();
        }
    });
});

describe("at each step, the Walk panel shows what the desktop's Walk window does", () => {
    for (const program of Programs)
        for (const [session, press, caption] of [["", "draw", "Draw House"], ["draw finish-press", "paint", "Paint House"],
                                                 ["draw finish-press", "sell", "Sell Double Glazing"]])
            test(`${program} ${press}`, async () => {
                const run = desktop("WalkSteps_" + Schemes[program], [session, press], tools);
                assert.equal(run.code, 0, run.err);
                const wanted = run.out.trim().split("\n").map(line => JSON.parse(line));
                const page = await openPage(browser, pages, program, {step: true, session});
                await click(page, caption);
                const shown = [];
                for (;;) {
                    if (await page.$("#colour[open]")) {
                        await page.$eval("#colour input", input => { input.value = "#3a7bd5"; });
                        await page.click("#colour button[value=ok]");
                    } else if (await page.$("#box[open]")) {
                        await page.keyboard.press("Enter");
                    } else if (await page.$(".walk .client button:not([disabled])")) {
                        shown.push(await page.$eval(".walk", walk => {
                            const rows = [...walk.querySelectorAll(".events li")];
                            const fields = [...walk.querySelectorAll(".fields li")];
                            const path = walk.querySelector(".path").textContent;
                            return {
                                events: rows.map(row => row.textContent),
                                current: rows.findIndex(row => row.classList.contains("current-event")),
                                path: path ? path.split("\n").map(line => line.trim()) : [],
                                fields: fields.filter(f => !f.classList.contains("changed")).map(f => f.textContent),
                                changed: fields.filter(f => f.classList.contains("changed")).map(f => f.textContent),
                            };
                        }));
                        await (await buttonNamed(page, "Step")).click();
                    } else {
                        break;
                    }
                    await settled(page);
                }
                assert.ok(wanted.length > 1);
                assert.deepEqual(shown, wanted);
                assert.deepEqual(page.failures, []);
                await page.close();
            });
});

describe("a page served over http fetches its WebAssembly, from the disk it reads it as a script", () => {
    // A host may serve .wasm under a type the browser will not compile as it downloads; an
    // older browser has no Uint8Array.fromBase64 to decode the script's base64 with.
    const Ways = [{name: "from the disk", wasm: "Gableton2.wasm.js", unused: "Gableton2.wasm"},
                  {name: "from the disk, in a browser without Uint8Array.fromBase64", wasm: "Gableton2.wasm.js",
                   unused: "Gableton2.wasm", script: () => { delete Uint8Array.fromBase64; }},
                  {name: "over http", type: "application/wasm", wasm: "Gableton2.wasm", unused: "Gableton2.wasm.js"},
                  {name: "over http, .wasm as any file", type: "application/octet-stream",
                   wasm: "Gableton2.wasm", unused: "Gableton2.wasm.js"}];
    for (const {name, type, wasm, unused, script} of Ways)
        test(name, async () => {
            const png = path.join(scratch, "served-draw.png");
            const run = desktop("Gableton2", ["--session", "draw", "--save-image", png]);
            assert.equal(run.code, 0, run.err);
            const server = type && await serve(pages, type);
            try {
                const page = await openPage(browser, server ? server.url : pages, "Gableton2", {session: "draw"}, script);
                assert.equal(await differingPixels(page, fs.readFileSync(png)), 0);
                assert.ok(page.requested.includes(wasm), page.requested.join(" "));
                assert.ok(!page.requested.includes(unused), page.requested.join(" "));
                assert.deepEqual(page.failures, []);
                await page.close();
            } finally {
                await server?.close();
            }
        });
});
