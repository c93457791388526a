// The page side of the web backend: the program's elements in the document, the person's
// clicks queued for the program to take in turn, its boxes as modal dialogs, and its
// standard output and error shown beside the window. Included before the program's code.
"use strict";

Module.page = (() => {
    const elements = [null];
    const holders = [0]; // what holds each element in the program, as its address there
    const queue = [];
    let waiting = null; // resolves the program's wait for the next event
    const utf8 = new TextDecoder();
    const streams = {out: [], err: []};

    function post(event) {
        if (waiting) {
            const resolve = waiting;
            waiting = null;
            resolve(event);
        } else {
            queue.push(event);
        }
    }

    function make(kind, parent) {
        let element;
        switch (kind) {
        case 0: // a form's window
            element = document.createElement("section");
            element.className = "window";
            element.setAttribute("role", "dialog");
            element.hidden = true;
            element.appendChild(document.createElement("h2")).className = "caption";
            element.appendChild(document.createElement("div")).className = "client";
            document.getElementById("desktop").appendChild(element);
            break;
        case 1: // a button
            element = document.createElement("button");
            element.type = "button";
            break;
        case 2: // the drawing area
            element = document.createElement("canvas");
            element.setAttribute("role", "img");
            break;
        default: // the Walk panel
            element = document.getElementById("walk-template").content.firstElementChild.cloneNode(true);
            document.getElementById("desktop").appendChild(element);
            element.hidden = true;
        }
        const id = elements.length;
        elements.push(element);
        if (kind === 1)
            element.addEventListener("click", () => {
                performance.mark("gableton-press"); // for the benchmarks, as User Timing
                post(id);
            });
        if (kind === 1 || kind === 2)
            elements[parent].querySelector(".client").appendChild(element);
        return id;
    }

    // What the program wrote, byte for byte; shown as it comes.
    function write(stream, byte) {
        if (byte === null)
            return;
        streams[stream].push(byte);
        if (byte === 10)
            flush(stream);
    }
    function flush(stream) {
        const shown = document.getElementById(stream === "err" ? "trace" : "output");
        shown.textContent = utf8.decode(new Uint8Array(streams[stream]));
        shown.hidden = shown.textContent === "";
    }

    // The program's pictures, copied onto their canvases whenever it waits.
    const pictures = new Map();
    function showPictures() {
        pictures.forEach((picture, element) => {
            if (!picture.changed)
                return;
            picture.changed = false;
            // A view of the program's memory, not a copy: putImageData takes its own.
            const bytes = new Uint8ClampedArray(HEAPU8.buffer, picture.pixels, picture.width * picture.height * 4);
            elements[element].getContext("2d").putImageData(new ImageData(bytes, picture.width, picture.height), 0, 0);
            performance.mark("gableton-picture");
        });
    }

    // A modal box: the rest of the page takes no click or key while it is open. Its first
    // button has the focus, and Escape chooses the last.
    function box(kind, title, text, buttons) {
        showPictures();
        const dialog = document.getElementById("box");
        dialog.className = kind;
        dialog.querySelector(".title").textContent = title;
        dialog.querySelector(".text").textContent = text;
        const row = dialog.querySelector(".buttons");
        row.replaceChildren(...buttons.map((caption, i) => {
            const button = document.createElement("button");
            button.type = "button";
            button.textContent = caption;
            button.addEventListener("click", () => dialog.close(String(i)));
            return button;
        }));
        const last = String(buttons.length - 1);
        dialog.oncancel = event => {
            event.preventDefault();
            dialog.close(last);
        };
        return new Promise(resolve => {
            dialog.addEventListener("close", () => resolve(Number(dialog.returnValue || last)), {once: true});
            dialog.returnValue = last;
            dialog.showModal();
            row.firstElementChild.focus();
        });
    }

    // The colour picker: the colour chosen as 0x00BBGGRR, or -1 when it is cancelled.
    function colour(shown) {
        showPictures();
        const dialog = document.getElementById("colour");
        const input = dialog.querySelector("input");
        const hex = v => v.toString(16).padStart(2, "0");
        input.value = "#" + hex(shown & 255) + hex((shown >> 8) & 255) + hex((shown >> 16) & 255);
        dialog.oncancel = event => {
            event.preventDefault();
            dialog.close("cancel");
        };
        return new Promise(resolve => {
            dialog.addEventListener("close", () => {
                if (dialog.returnValue !== "ok")
                    return resolve(-1);
                const rgb = parseInt(input.value.slice(1), 16);
                resolve(((rgb >> 16) & 255) | (rgb & 0xFF00) | ((rgb & 255) << 16));
            }, {once: true});
            dialog.returnValue = "cancel";
            dialog.showModal();
            input.focus();
        });
    }

    return {
        elements,
        make,
        post,
        box,
        colour,
        bind(element, holder) { holders[element] = holder; },
        next() {
            showPictures();
            document.body.dataset.waiting = "1";
            const done = event => { document.body.dataset.waiting = ""; return holders[event]; };
            if (queue.length > 0)
                return Promise.resolve(done(queue.shift()));
            return new Promise(resolve => { waiting = event => resolve(done(event)); });
        },
        picture(element, pixels, width, height) {
            pictures.set(element, {pixels, width, height, changed: true});
        },
        changed(element) { pictures.get(element).changed = true; },
        highlight(element, shown, left, top, right, bottom) {
            const canvas = elements[element];
            let mark = canvas.parentElement.querySelector(".highlight");
            if (!mark) {
                mark = canvas.parentElement.appendChild(document.createElement("div"));
                mark.className = "highlight";
            }
            mark.hidden = !shown;
            Object.assign(mark.style, {left: canvas.offsetLeft + left - 3 + "px", top: canvas.offsetTop + top - 3 + "px",
                                       width: right - left + 6 + "px", height: bottom - top + 6 + "px"});
        },
        walkPart(panel, part, text) {
            const walk = elements[panel];
            if (part === "event") {
                const events = walk.querySelector(".events");
                for (const before of events.querySelectorAll(".current-event"))
                    before.classList.remove("current-event");
                const row = events.appendChild(document.createElement("li"));
                row.textContent = text;
                row.className = "current-event";
                row.scrollIntoView({block: "nearest"});
            } else if (part === "events") {
                walk.querySelector(".events").replaceChildren();
            } else if (part === "fields") {
                walk.querySelector(".fields").replaceChildren(...text.split("\n").filter(l => l).map(line => {
                    const item = document.createElement("li");
                    item.textContent = line;
                    item.classList.toggle("changed", line.endsWith("(just changed)"));
                    return item;
                }));
            } else {
                walk.querySelector("." + part).textContent = text;
            }
        },
        walkButtons(panel, enabled) {
            for (const button of elements[panel].querySelectorAll(".client button"))
                button.disabled = !enabled;
        },
        text(stream) { return utf8.decode(new Uint8Array(streams[stream])); },
        write,
        flush,
    };
})();

// The page began to download and compile the program's WebAssembly before this script.
Module.instantiateWasm = (imports, receive) => {
    Module.compiled.then(module => WebAssembly.instantiate(module, imports).then(instance => receive(instance, module)))
        .catch(failure => console.error(String(failure && failure.stack || failure)));
    return {};
};

// The address's options are the command line's: ?trace=mermaid&step&session=draw%20sell=yes
// The program starts once the page is read, and ends as it would on the desktop.
Module.noInitialRun = true;
Module.onRuntimeInitialized = () => {
    const program = document.documentElement.dataset.program;
    // "?step" is a switch, "?session=" an option given empty.
    const args = [program, ...location.search.slice(1).split("&").filter(part => part).map(part => {
        const [name, value] = part.split(/=(.*)/s).map(text => decodeURIComponent(text.replace(/\+/g, " ")));
        return value === undefined ? "--" + name : "--" + name + "=" + value;
    })];
    const argv = _malloc(4 * (args.length + 1));
    args.forEach((arg, i) => {
        const size = lengthBytesUTF8(arg) + 1;
        const at = _malloc(size);
        stringToUTF8(arg, at, size);
        HEAP32[(argv >> 2) + i] = at;
    });
    HEAP32[(argv >> 2) + args.length] = 0;
    new Promise(resolve => resolve(ccall("main", "number", ["number", "number"], [args.length, argv], {async: true})))
        .then(code => ended(code), failure => {
            // exit() gives its code; anything else is a fault of the page, told on its console.
            if (failure && failure.status !== undefined)
                return ended(failure.status);
            console.error(String(failure && failure.stack || failure));
            ended(1);
        });
};

function ended(code) {
    Module.page.flush("out");
    Module.page.flush("err");
    document.body.dataset.exitCode = code;
    if (code !== 0) {
        // What the command line would say on standard error, said on the page.
        const problem = document.getElementById("problem");
        problem.textContent = Module.page.text("err");
        problem.hidden = false;
        document.getElementById("trace").hidden = true;
    }
    document.getElementById("ended").hidden = false;
    if (code === 0 && Module.page.text("err").startsWith("sequenceDiagram\n"))
        drawDiagram(Module.page.text("err"));
}

// A --trace=mermaid is drawn as its sequence diagram, under its text.
function drawDiagram(text) {
    const script = document.createElement("script");
    script.src = "mermaid.min.js";
    script.onload = async () => {
        mermaid.initialize({startOnLoad: false, securityLevel: "strict"});
        const {svg} = await mermaid.render("trace-diagram", text);
        const figure = document.getElementById("diagram");
        figure.innerHTML = svg;
        figure.hidden = false;
    };
    document.head.appendChild(script);
}
