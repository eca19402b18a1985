// SPDX-License-Identifier: MIT
// The page's own code: each field read by the engine's reader, the report
// shown as text, and the export file offered as a download. Nothing leaves
// the page; what was typed is never shown as markup.
"use strict";

const fields = ["hNN", "pNN", "t", "relF"];
const examples = { hNN: "450", pNN: "1013,25", t: "18,5", relF: "65" };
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

// Shows the report and puts its h,x diagram in place: markup from the
// engine, holding numbers only, parsed as SVG. The export file is offered
// right after, once both are drawn: a blob and its URL take a browser
// longer than the report.
function show(report, file, chart) {
    clearTimeout(exportPending);
    offer(null);
    document.getElementById("bericht").textContent = report;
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
    const chart = engine.cwrap("feumat_chart", "string", []);
    const form = document.getElementById("eingabe");
    form.addEventListener("submit", (event) => {
        event.preventDefault();
        let firstRefused = null;
        fields.forEach((id, index) => {
            const input = document.getElementById(id);
            const verdict = read(index, input.value);
            const message = document.getElementById(id + "-fehler");
            message.textContent = verdict === 0 ? "" : messages[verdict] + examples[id];
            if (verdict === 0) {
                input.removeAttribute("aria-invalid");
            } else {
                input.setAttribute("aria-invalid", "true");
                firstRefused = firstRefused || input;
            }
        });
        if (firstRefused !== null) {
            show("", null, "");
            firstRefused.focus();
            return;
        }
        const text = report();
        show(text, file(), chart());
    });
    document.getElementById("berechnen").disabled = false;
});
