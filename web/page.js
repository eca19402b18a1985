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
    "Die Zahl ist zu gross. Bitte eine kleinere Zahl eingeben, z. B. ",
];
let exportBlob = null; // the export file of the report shown
let exportUrl = null;
let exportPending = 0; // the timer that offers it
let chartText = ""; // the SVG markup of the diagram shown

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
function show(report, file, comparison, chart) {
    clearTimeout(exportPending);
    offer(null);
    document.getElementById("bericht").textContent = report;
    const vergleich = document.getElementById("vergleich");
    vergleich.replaceChildren(...new DOMParser().parseFromString(comparison, "text/html").body.childNodes);
    vergleich.hidden = comparison === "";
    const place = document.getElementById("diagramm");
    const svg = chart === "" ? null
        : new DOMParser().parseFromString(chart, "image/svg+xml").documentElement;
    if (svg !== null && svg.namespaceURI === "http://www.w3.org/2000/svg") {
        chartText = chart;
        place.replaceChildren(svg); // adopted from the parsed document, not copied
    } else {
        chartText = "";
        place.replaceChildren();
    }
    place.hidden = chartText === "";
    if (file !== null) {
        exportPending = setTimeout(() => offer(file), 0);
    }
}

// The module's bytes, decoded once from the page's own text and handed to
// the loader, which then fetches nothing.
const wasmBinary = Uint8Array.from(atob(feumatWasm), (c) => c.charCodeAt(0));

Feumat({ wasmBinary }).then((engine) => {
    const read = engine.cwrap("feumat_read", "number", ["number", "string"]);
    const report = engine.cwrap("feumat_report", "string", []);
    const file = engine.cwrap("feumat_export", "string", []);
    const comparison = engine.cwrap("feumat_comparison", "string", []);
    const chart = engine.cwrap("feumat_chart", "string", []);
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
            document.getElementById(id + "-fehler").textContent = text;
            if (text === "") {
                input.removeAttribute("aria-invalid");
            } else {
                input.setAttribute("aria-invalid", "true");
                firstRefused = firstRefused || input;
            }
        });
        if (firstRefused !== null) {
            show("", null, "", "");
            firstRefused.focus();
            return;
        }
        const text = report();
        show(text, file(), comparison(), chart());
    });
    document.getElementById("berechnen").disabled = false;
});
