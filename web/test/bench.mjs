// SPDX-License-Identifier: MIT
// How long the page takes for a reading, with its report and its h,x
// diagram, and with both comparisons: 300 readings each, in one browser,
// offline.
//
//   web/test/offline.sh node web/test/bench.mjs chromium|firefox build-web/feumat.html
//
// It times whole batches, since a browser may round performance.now() to a
// millisecond; a benchmark, not a test: it prints and asserts nothing.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { launch } from "./browsers.mjs";

const [browserName, pagePath] = process.argv.slice(2);
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "feumat-bench-"));
const browser = await launch(browserName, path.join(scratch, "profile"), scratch);
const page = await browser.newPage();
await page.setViewport({ width: 1280, height: 900 });
await page.goto(pathToFileURL(path.resolve(pagePath)).href);
await page.waitForSelector("#berechnen:not([disabled])");
// Per reading, in ms: the page's own work (reading the fields, the engine's
// report and diagram, the diagram parsed and put in place), and that with
// the browser's style and layout of the page, forced each time; then the
// same for readings with both comparisons, a surface and the outside air,
// with their section and their points.
const [script, laidOut, compared, comparedLaidOut] = await page.evaluate(() => {
    const fields = ["hNN", "pNN", "t", "relF", "tWand", "tAussen", "relFAussen"];
    const one = (i, layout, comparisons) => {
        const readings = [String(i % 900), "1013,25", String(-15 + (i * 7) % 60), String(5 + (i * 13) % 95)];
        const others = comparisons ? [String(-10 + (i * 3) % 30), String(-15 + (i * 11) % 50), String(20 + (i * 7) % 80)]
            : ["", "", ""];
        [...readings, ...others].forEach((text, k) => { document.getElementById(fields[k]).value = text; });
        document.getElementById("berechnen").click();
        if (layout) {
            document.getElementById("diagramm").getBoundingClientRect();
        }
    };
    // The four kinds take turns, batch by batch, so that a machine busy
    // for a while slows each alike.
    const kinds = [[false, false], [true, false], [false, true], [true, true]];
    const times = kinds.map(() => []);
    for (let batch = 0; batch < 12; batch += 1) {
        kinds.forEach(([layout, comparisons], k) => {
            const start = performance.now();
            for (let i = 0; i < 25; i += 1) {
                one(batch * 25 + i, layout, comparisons);
            }
            times[k].push((performance.now() - start) / 25);
        });
    }
    return times.map((t) => t.sort((a, b) => a - b));
});
const range = (t) => `${t[0].toFixed(2)} to ${t[11].toFixed(2)} ms (median ${((t[5] + t[6]) / 2).toFixed(2)})`;
console.log(`${await browser.version()}: a reading with its report and diagram: the page's own work `
    + `${range(script)}; with style and layout ${range(laidOut)}; with both comparisons `
    + `${range(compared)}, with style and layout ${range(comparedLaidOut)}; 12 batches of 25 each, in turn`);
await browser.close();
fs.rmSync(scratch, { recursive: true, force: true });
