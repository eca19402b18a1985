// SPDX-License-Identifier: MIT
// The page's own code: each field read by the engine's reader, the report
// shown as text, its comparisons and its diagram put in place from the
// engine's markup, and the export file offered as a download. Nothing
// leaves the page; what was typed is never shown as markup.
"use strict";

// The fields in the engine's order: the four readings, then the optional
// surface and outside air, which may be left empty.
const fields = ["hNN", "pNN", "t", "relF", "tWand", "tAussen", "relFAussen"];
const optional = 4;
const examples = {
    hNN: "450", pNN: "1013,25", t: "18,5", relF: "65", tWand: "12,5", tAussen: "5", relFAussen: "80",
};
// The outside air is given with both of its values or with neither.
const pairs = { tAussen: "relFAussen", relFAussen: "tAussen" };
const alsoNeeded = {
    tAussen: "Bitte auch die Temperatur der Außenluft eingeben, z. B. ",
    relFAussen: "Bitte auch die relative Luftfeuchtigkeit der Außenluft eingeben, z. B. ",
};
const messages = [
    "",
    "Bitte eine Zahl eingeben, z. B. ",
    "Das ist keine Zahl. Bitte eine Zahl eingeben, z. B. ",
    "Die Zahl ist zu groß. Bitte eine kleinere Zahl eingeben, z. B. ",
];
let exportBlob = null; // the export file of the report shown
let exportUrl = null;
let exportPending = 0; // the timer that offers it
let chartText = ""; // the SVG markup of the diagram shown

// The air treatment's four steps, built from one pattern: a select of
// the kind and the fields it needs.
const kinds = ["erwaermen", "kuehlen", "dampf", "wasser", "mischen"];
const kindNames = ["Erwärmen", "Kühlen", "Befeuchten mit Dampf", "Befeuchten mit Wasser", "Mischen"];
const stepFields = [["t", "Temperatur (°C)", "20"], ["phi", "relative Feuchte (%)", "50"],
    ["anteil", "Anteil der zweiten Luft am Volumenstrom (%)", "30"]];
const needs = [[0], [0], [1], [1], [0, 1, 2]];
const make = (tag, props, ...children) => {
    const e = Object.assign(document.createElement(tag), props);
    e.append(...children);
    return e;
};
for (let n = 1; n <= 4; n += 1) {
    const kind = make("select", { id: `schritt-${n}-art` }, make("option", { value: "", textContent: "keine" }),
        ...kinds.map((value, i) => make("option", { value, textContent: kindNames[i] })));
    const set = make("fieldset", { className: "schritt" }, make("legend", { textContent: `Schritt ${n}` }),
        make("div", { className: "feld" }, make("label", { htmlFor: kind.id, textContent: "Art" }), kind));
    for (const [key, text] of stepFields) {
        const id = `schritt-${n}-${key}`;
        const input = make("input", { id, inputMode: "decimal", autocomplete: "off", spellcheck: false });
        input.setAttribute("aria-describedby", id + "-fehler");
        set.append(make("div", { className: "feld", hidden: true }, make("label", { htmlFor: id, textContent: text }),
            input, make("p", { className: "fehler", id: id + "-fehler" })));
    }
    kind.addEventListener("change", () => {
        const k = kinds.indexOf(kind.value);
        [...set.querySelectorAll("input")].forEach((input, which) => {
            input.parentNode.hidden = !(needs[k] || []).includes(which);
            // A mix's temperature and humidity are the second air's.
            input.previousSibling.textContent = stepFields[which][1].replace(" (", k === 4 && which < 2 ? " der zweiten Luft (" : " (");
        });
    });
    document.getElementById("prozess").insertBefore(set, document.getElementById("volumenstrom").parentNode);
}

// A field's message beside it ("" for none), and its mark for screen
// readers; returns whether the field is refused.
function markField(id, text) {
    const input = document.getElementById(id);
    document.getElementById(id + "-fehler").textContent = text;
    if (text === "") {
        input.removeAttribute("aria-invalid");
    } else {
        input.setAttribute("aria-invalid", "true");
    }
    return text !== "";
}

// Reads the steps' fields and the volume flow, marked as the other fields;
// returns the first refused field or null, and in `chain` the number of
// each step given.
function readSteps(stepRead, stepKind, chain) {
    let firstRefused = null;
    const mark = (id, text) => {
        if (markField(id, text)) {
            firstRefused = firstRefused || document.getElementById(id);
        }
    };
    for (let n = 1; n <= 4; n += 1) {
        const k = kinds.indexOf(document.getElementById(`schritt-${n}-art`).value);
        stepFields.forEach(([key, , example], which) => {
            const id = `schritt-${n}-${key}`;
            const verdict = (needs[k] || []).includes(which) ? stepRead(n - 1, which, document.getElementById(id).value) : 0;
            mark(id, verdict === 0 ? "" : messages[verdict] + example);
        });
        stepKind(n - 1, k);
        if (k >= 0) {
            chain.push(n);
        }
    }
    const verdict = stepRead(4, 0, document.getElementById("volumenstrom").value);
    mark("volumenstrom", verdict > 1 ? messages[verdict] + "1000" : "");
    return firstRefused;
}

// A step the engine refused: its sentence at its field too.
function markRefusal(section, chain) {
    const refused = section.querySelector(".abgelehnt");
    if (refused !== null) {
        const id = `schritt-${chain[refused.dataset.schritt - 1]}-${refused.dataset.feld}`;
        document.getElementById(id + "-fehler").textContent = refused.textContent;
        document.getElementById(id).setAttribute("aria-invalid", "true");
    }
}

// Offers the export file as a download, or none (file null).
function offer(file) {
    const link = document.getElementById("export");
    if (exportUrl !== null) {
        URL.revokeObjectURL(exportUrl);
        exportUrl = null;
    }
    exportBlob = file === null ? null : new Blob([file], { type: "text/csv;charset=utf-8" });
    if (exportBlob !== null) {
        exportUrl = URL.createObjectURL(exportBlob);
        link.href = exportUrl;
    } else {
        link.removeAttribute("href");
    }
    link.hidden = exportBlob === null;
}

// Shows the report, its comparisons and its h,x diagram: markup from the
// engine, holding fixed texts and numbers only, parsed as HTML and SVG.
// The export file is offered right after, once all are drawn: a blob and
// its URL take a browser longer than the report.
// The engine's markup as nodes of the page: parsed in a template, whose
// content stays inert (no script runs, nothing loads), in a fraction of
// the time a parser's document of its own takes.
function parsed(markup) {
    const template = document.createElement("template");
    template.innerHTML = markup;
    return template.content;
}

function show(report, file, comparison, chart, process = "", chain = []) {
    clearTimeout(exportPending);
    offer(null);
    // Each line of text in a span of its own, the same text as before: the
    // printout makes the empty lines between them low.
    document.getElementById("bericht").replaceChildren(...report.split("\n").flatMap((line, i) => [
        ...(i === 0 ? [] : ["\n"]), ...(line === "" ? [] : [make("span", { textContent: line })])]));
    const vergleich = document.getElementById("vergleich");
    vergleich.replaceChildren(parsed(comparison));
    vergleich.hidden = comparison === "";
    const prozess = document.getElementById("prozess-ergebnis");
    prozess.replaceChildren(parsed(process));
    prozess.hidden = process === "";
    markRefusal(prozess, chain);
    const place = document.getElementById("diagramm");
    const svg = parsed(chart).firstElementChild;
    if (svg !== null && svg.namespaceURI === "http://www.w3.org/2000/svg") {
        chartText = chart;
        place.replaceChildren(svg); // adopted from the template, not copied
    } else {
        chartText = "";
        place.replaceChildren();
    }
    place.hidden = chartText === "";
    if (file !== null) {
        exportPending = setTimeout(() => offer(file), 0);
    }
}

let answers = 0; // the answers shown so far: the last one alone is brought into view

// The answer at a glance, from the engine's markup; the fog notice beside
// the humidity field when the answer names oversaturated air; and the
// line that starts the printout: when and where. The answer is brought
// into view and focused, so that keyboard users start from it.
function answer(markup) {
    const box = document.getElementById("antwort");
    box.replaceChildren(parsed(markup));
    const fog = box.querySelector('[data-urteil="nebel"]') !== null;
    document.getElementById("relF-nebel").textContent = fog
        ? "Über 100\u00a0% ist die Luft übersättigt: Nebel oder ein Messfehler. "
            + "Der Taupunkt im Bericht liegt dann über der Lufttemperatur."
        : "";
    const record = document.getElementById("protokoll");
    record.hidden = markup === "";
    const shown = ++answers;
    if (markup === "") {
        record.textContent = "";
        return;
    }
    const now = new Date();
    const two = (n) => String(n).padStart(2, "0");
    const typed = (id) => document.getElementById(id).value.trim();
    record.textContent = `Berechnet am ${two(now.getDate())}.${two(now.getMonth() + 1)}.${now.getFullYear()} `
        + `um ${two(now.getHours())}:${two(now.getMinutes())}\u00a0Uhr · Ort: ${typed("hNN")}\u00a0m über dem `
        + `Meeresspiegel, Luftdruck auf Meereshöhe ${typed("pNN")}\u00a0hPa`;
    // Brought into view in the browser's next frame, once it lays the page
    // out anyway: asked for at once, the box's position would have the
    // script lay out the whole page itself, which costs more than all the
    // rest of a reading. An answer replaced before then is not.
    requestAnimationFrame(() => {
        if (shown === answers) {
            box.scrollIntoView({ block: "start" });
            box.focus({ preventScroll: true });
        }
    });
}

// Marks the fields left empty, and a fieldset all of whose fields are, so
// that the printout leaves them out.
function markEmpty() {
    for (const input of document.querySelectorAll("#eingabe .feld input")) {
        input.closest(".feld").classList.toggle("leer", input.value.trim() === "");
    }
    for (const set of document.querySelectorAll("#eingabe fieldset")) {
        set.classList.toggle("leer", set.querySelector(".feld:not(.leer)") === null);
    }
}

// The module's bytes, gzip-compressed in the page's own text (less than
// half their size): decoded and inflated once, in memory, and handed to
// the loader, which then fetches nothing.
const packed = Uint8Array.from(atob(feumatWasm), (c) => c.charCodeAt(0));
new Response(new Blob([packed]).stream().pipeThrough(new DecompressionStream("gzip"))).arrayBuffer()
    .then((inflated) => Feumat({ wasmBinary: new Uint8Array(inflated) })).then((engine) => {
    const read = engine.cwrap("feumat_read", "number", ["number", "string"]);
    const report = engine.cwrap("feumat_report", "string", []);
    const file = engine.cwrap("feumat_export", "string", []);
    const comparison = engine.cwrap("feumat_comparison", "string", []);
    const chart = engine.cwrap("feumat_chart", "string", []);
    const stepRead = engine.cwrap("feumat_step_read", "number", ["number", "number", "string"]);
    const stepKind = engine.cwrap("feumat_step_kind", null, ["number", "number"]);
    const process = engine.cwrap("feumat_process", "string", []);
    const glance = engine.cwrap("feumat_answer", "string", []);
    const form = document.getElementById("eingabe");
    form.addEventListener("submit", (event) => {
        event.preventDefault();
        const verdicts = fields.map((id, index) => read(index, document.getElementById(id).value));
        let firstRefused = null;
        fields.forEach((id, index) => {
            const input = document.getElementById(id);
            let text = "";
            if (verdicts[index] !== 0 && !(index >= optional && verdicts[index] === 1)) {
                text = messages[verdicts[index]] + examples[id];
            } else if (id in pairs && verdicts[index] === 1 && verdicts[fields.indexOf(pairs[id])] !== 1) {
                text = alsoNeeded[id] + examples[id];
            }
            if (markField(id, text)) {
                firstRefused = firstRefused || input;
            }
        });
        const chain = [];
        const stepRefused = readSteps(stepRead, stepKind, chain);
        firstRefused = firstRefused || stepRefused;
        markEmpty();
        if (firstRefused !== null) {
            show("", null, "", "");
            answer("");
            firstRefused.focus();
            return;
        }
        const text = report();
        show(text, file(), comparison(), chart(), process(), chain);
        answer(glance());
    });
    window.addEventListener("beforeprint", markEmpty);
    document.getElementById("berechnen").disabled = false;
    loadSeries(engine, read);
});

// ---- A logger's measurement series ------------------------------------------

const seriesLimit = 100 * 1024 * 1024; // bytes
// Lines written to the result file between two looks at the page, so that
// it stays responsive; the lines calculated are timed instead.
const fileStep = 2000;
let seriesRun = 0; // the run shown; a newer file or column choice stops an older one
let seriesUrl = null;
let seriesChartText = ""; // the SVG markup of the series' diagram shown
let seriesTimeText = ""; // and of its time chart

function seriesMessage(text) {
    document.getElementById("reihe-fehler").textContent = text;
}

// Clears the summary, the diagram and the download of the series shown.
function clearSeries() {
    for (const id of ["reihe", "reihe-zeitdiagramm", "reihe-diagramm"]) {
        const place = document.getElementById(id);
        place.replaceChildren();
        place.hidden = true;
    }
    const link = document.getElementById("reihe-export");
    if (seriesUrl !== null) {
        URL.revokeObjectURL(seriesUrl);
        seriesUrl = null;
    }
    link.removeAttribute("href");
    link.hidden = true;
    seriesMessage("");
}

function loadSeries(engine, read) {
    const load = engine.cwrap("feumat_series_load", null, ["number", "number"]);
    const readStep = engine.cwrap("feumat_series_read", "number", []);
    const readError = engine.cwrap("feumat_series_error", "string", []);
    const columns = engine.cwrap("feumat_series_columns", null, ["number", "number", "number"]);
    const sensor = engine.cwrap("feumat_series_sensor", null, ["number"]);
    const step = engine.cwrap("feumat_series_step", "number", ["number"]);
    const lines = engine.cwrap("feumat_series_lines", "number", []);
    const summary = engine.cwrap("feumat_series_summary", "string", []);
    const chart = engine.cwrap("feumat_series_chart", "string", []);
    const timeline = engine.cwrap("feumat_series_timeline", "string", []);
    const file = engine.cwrap("feumat_series_file", "string", ["number", "number"]);
    const used = engine.cwrap("feumat_series_used", "number", []);
    const progress = document.getElementById("reihe-fortschritt");

    // Shows the summary, the diagram and the result file of the series.
    const show = (summaryText, timeText, chartText) => {
        progress.hidden = true;
        const section = document.getElementById("reihe");
        section.replaceChildren(parsed(summaryText));
        section.hidden = false;
        seriesTimeText = timeText; // "" without times: nothing to parse
        const time = parsed(seriesTimeText).firstElementChild;
        if (time !== null && time.namespaceURI === "http://www.w3.org/2000/svg") {
            document.getElementById("reihe-zeitdiagramm").replaceChildren(time);
            document.getElementById("reihe-zeitdiagramm").hidden = false;
        }
        seriesChartText = chartText;
        const svg = parsed(seriesChartText).firstElementChild;
        const place = document.getElementById("reihe-diagramm");
        if (svg !== null && svg.namespaceURI === "http://www.w3.org/2000/svg") {
            place.replaceChildren(svg);
            place.hidden = false;
        }
        const link = document.getElementById("reihe-export");
        link.href = "#"; // a link that keys reach; the file is made when it is followed
        link.hidden = false;
        for (const id of ["reihe-spalte-t", "reihe-spalte-phi", "reihe-spalte-zeit"]) {
            document.getElementById(id).addEventListener("change", () => {
                const value = (name) => Number(document.getElementById(name).value);
                columns(value("reihe-spalte-t"), value("reihe-spalte-phi"), value("reihe-spalte-zeit"));
                calculate();
            });
        }
        const sensors = document.getElementById("reihe-sensor");
        if (sensors !== null) {
            sensors.addEventListener("change", () => {
                sensor(Number(sensors.value));
                calculate();
            });
        }
    };
    // The summary, the time chart and the diagram, each made in a step of
    // its own, so that the page answers between them (for a million lines
    // each takes a good part of a second); shown together in a step after
    // the last.
    const finish = (run) => {
        const parts = [summary, timeline, chart];
        const texts = [];
        const next = () => {
            if (run !== seriesRun) {
                return;
            }
            if (texts.length < parts.length) {
                texts.push(parts[texts.length]());
                setTimeout(next, 0);
            } else {
                show(...texts);
            }
        };
        next();
    };
    // Calculates the lines in steps, so that the page answers meanwhile.
    const calculate = () => {
        const run = ++seriesRun;
        const total = lines();
        clearSeries();
        progress.value = 0;
        progress.hidden = false;
        let count = 2000;
        const next = () => {
            if (run !== seriesRun) {
                return;
            }
            const started = performance.now();
            const done = step(count);
            // 15 to 40 ms a step: the browser answers between two.
            const took = performance.now() - started;
            count = took < 15 ? count * 2 : took > 40 ? Math.max(1000, Math.floor(count / 2)) : count;
            progress.value = total === 0 ? 1 : done / total;
            if (done < total) {
                setTimeout(next, 0);
            } else {
                setTimeout(() => finish(run), 0);
            }
        };
        next();
    };
    // The result file is made when it is asked for, in parts, with the
    // progress bar: for a million lines that takes a while.
    const link = document.getElementById("reihe-export");
    link.addEventListener("click", (event) => {
        if (seriesUrl !== null) {
            return; // made already: the link downloads it
        }
        event.preventDefault();
        const run = seriesRun;
        const total = used();
        const parts = [];
        progress.value = 0;
        progress.hidden = false;
        const next = () => {
            if (run !== seriesRun) {
                return;
            }
            parts.push(file(parts.length * fileStep, fileStep));
            progress.value = total === 0 ? 1 : Math.min(1, (parts.length * fileStep) / total);
            if (parts.length * fileStep < total) {
                setTimeout(next, 0);
                return;
            }
            progress.hidden = true;
            seriesUrl = URL.createObjectURL(new Blob(parts, { type: "text/csv;charset=utf-8" }));
            link.href = seriesUrl;
            link.click();
        };
        next();
    });
    const open = async (chosen) => {
        seriesRun += 1;
        clearSeries();
        if (chosen.size > seriesLimit) {
            seriesMessage("Die Datei ist größer als 100 MB. Bitte eine kleinere Datei wählen, etwa einen Teil der Messreihe.");
            return;
        }
        const place = ["hNN", "pNN"].map((id, index) => read(index, document.getElementById(id).value));
        if (place.some((verdict) => verdict !== 0)) {
            seriesMessage("Bitte zuerst die Höhe und den Luftdruck auf Meereshöhe oben eingeben: sie gelten für jede Zeile.");
            return;
        }
        const run = seriesRun;
        const bytes = new Uint8Array(await chosen.arrayBuffer());
        if (run !== seriesRun) {
            return; // another file chosen meanwhile
        }
        const at = engine._malloc(Math.max(1, bytes.length));
        engine.HEAPU8.set(bytes, at);
        load(at, bytes.length);
        engine._free(at);
        // The file read in steps, each a pass or two over its text, so that
        // the page answers between them.
        const next = () => {
            if (run !== seriesRun) {
                return;
            }
            if (readStep() === 0) {
                setTimeout(next, 0);
                return;
            }
            const error = readError();
            if (error !== "") {
                seriesMessage(error);
                return;
            }
            calculate();
        };
        setTimeout(next, 0);
    };
    const input = document.getElementById("reihe-datei");
    input.addEventListener("change", () => {
        if (input.files.length > 0) {
            open(input.files[0]);
        }
    });
    document.addEventListener("dragover", (event) => event.preventDefault());
    document.addEventListener("drop", (event) => {
        event.preventDefault();
        if (event.dataTransfer.files.length > 0) {
            open(event.dataTransfer.files[0]);
        }
    });
}
