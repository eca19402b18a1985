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

function show(report, file) {
    document.getElementById("bericht").textContent = report;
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

// The module's bytes, decoded once from the page's own text and handed to
// the loader, which then fetches nothing.
const wasmBinary = Uint8Array.from(atob(feumatWasm), (c) => c.charCodeAt(0));

Feumat({ wasmBinary }).then((engine) => {
    const read = engine.cwrap("feumat_read", "number", ["number", "string"]);
    const report = engine.cwrap("feumat_report", "string", []);
    const file = engine.cwrap("feumat_export", "string", []);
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
            show("", null);
            firstRefused.focus();
            return;
        }
        const text = report();
        show(text, file());
    });
    document.getElementById("berechnen").disabled = false;
});
