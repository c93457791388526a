// Debian's chromium, headless, driven by puppeteer-core: the browser the page tests use.
// Nothing is downloaded: the browser is the system's, found on PATH or named by
// GABLETON_CHROMIUM.

import puppeteer from "puppeteer-core";

import {execFileSync} from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import {pathToFileURL} from "node:url";

export function chromiumPath() {
    if (process.env.GABLETON_CHROMIUM)
        return process.env.GABLETON_CHROMIUM;
    return execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"],
                        {encoding: "utf8"}).trim();
}

export async function launch() {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "gableton-chromium-"));
    const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync", "--force-color-profile=srgb",
                  "--hide-scrollbars"];
    // Chromium's sandbox refuses to start as root, as in a CI container.
    if (process.getuid?.() === 0)
        args.push("--no-sandbox");
    const browser = await puppeteer.launch({executablePath: chromiumPath(), headless: true,
                                            userDataDir: profile, args,
                                            defaultViewport: {width: 1280, height: 900}});
    return {
        browser,
        async close() {
            await browser.close();
            fs.rmSync(profile, {recursive: true, force: true});
        },
    };
}

// The pages' folder as any static web server serves it, on this machine only; .wasm under
// the type given.
export async function serve(folder, wasmType = "application/wasm") {
    const types = {".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": wasmType};
    const server = http.createServer((request, response) => {
        const file = path.join(folder, path.normalize(decodeURIComponent(new URL(request.url, "http://host").pathname)));
        fs.readFile(file, (failure, data) => {
            response.writeHead(failure ? 404 : 200, {"Content-Type": types[path.extname(file)] ?? "application/octet-stream"});
            response.end(failure ? undefined : data);
        });
    });
    await new Promise(resolve => server.listen(0, "127.0.0.1", resolve));
    return {url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise(resolve => server.close(resolve))};
}

// A program's page from the disk (PAGES a folder) or a server (PAGES its address), its address
// given these options, once the program waits for the person or has ended; with the names of
// the files it asked for. A script given runs in the page before any of its own.
export async function openPage(browser, pages, program, options = {}, script = undefined) {
    const page = await browser.newPage();
    if (script)
        await page.evaluateOnNewDocument(script);
    const failures = [];
    page.on("pageerror", failure => failures.push(failure.message));
    page.requested = [];
    page.on("request", request => page.requested.push(new URL(request.url()).pathname.split("/").pop()));
    const url = /^https?:/.test(pages) ? new URL(program + ".html", pages) : pathToFileURL(path.join(pages, program + ".html"));
    // A switch is given as "step", an option as "session=draw", even when empty.
    url.search = Object.entries(options).map(([name, value]) =>
        value === true ? name : name + "=" + encodeURIComponent(value)).join("&");
    await page.goto(url.href);
    await settled(page);
    page.failures = failures;
    return page;
}

// Until the program waits for the person again, or has ended.
export async function settled(page) {
    await page.waitForFunction(() => document.body.dataset.waiting === "1" ||
                               document.body.dataset.exitCode !== undefined ||
                               document.querySelector("dialog[open]") !== null);
}
