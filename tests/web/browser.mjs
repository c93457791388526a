// Debian's chromium, headless, driven by puppeteer-core: the browser the page tests use.
// Nothing is downloaded: the browser is the system's, found on PATH or named by
// GABLETON_CHROMIUM.

import puppeteer from "puppeteer-core";

import {execFileSync} from "node:child_process";
import fs from "node:fs";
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

// A program's page from the disk, its address given these options, once the program waits
// for the person or has ended.
export async function openPage(browser, pages, program, options = {}) {
    const page = await browser.newPage();
    const failures = [];
    page.on("pageerror", failure => failures.push(failure.message));
    const url = pathToFileURL(path.join(pages, program + ".html"));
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
