// SPDX-License-Identifier: MIT
// How long the page takes for a reading, with its report and its h,x
// diagram, and with both comparisons: 300 readings each, in one browser,
// offline. Given two pages (say the last release's and a new build), both
// are loaded in the same browser and take their batches in turn, so that
// a machine busy for a while slows each alike:
//
//   web/test/offline.sh node web/test/bench.mjs chromium|firefox build-web/feumat.html [other.html]
//
// It times whole batches, since a browser may round performance.now() to a
// millisecond; a benchmark, not a test: it prints and asserts nothing.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { launch } from "./browsers.mjs";

const [browserName, ...pagePaths] = process.argv.slice(2);
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "feumat-bench-"));
const browser = await launch(browserName, path.join(scratch, "profile"), scratch);
const pages = [];
for (const pagePath of pagePaths) {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 900 });
    await page.goto(pathToFileURL(path.resolve(pagePath)).href);
    await page.waitForSelector("#berechnen:not([disabled])");
    pages.push(page);
}
// Per reading, in ms, of a batch of 25 from reading `first` on: the page's
// own work (reading the fields, the engine's report and diagram, the
// diagram parsed and put in place), or that with the browser's style and
// layout of the page, forced each time; plain, or with both comparisons, a
// surface and the outside air, with their section and their points.
const batch = (page, first, layout, comparisons) => page.evaluate((first, layout, comparisons) => {
    const fields = ["hNN", "pNN", "t", "relF", "tWand", "tAussen", "relFAussen"];
    const start = performance.now();
    for (let i = first; i < first + 25; i += 1) {
        const readings = [String(i % 900), "1013,25", String(-15 + (i * 7) % 60), String(5 + (i * 13) % 95)];
        const others = comparisons ? [String(-10 + (i * 3) % 30), String(-15 + (i * 11) % 50), String(20 + (i * 7) % 80)]
            : ["", "", ""];
        [...readings, ...others].forEach((text, k) => { document.getElementById(fields[k]).value = text; });
        document.getElementById("berechnen").click();
        if (layout) {
            document.getElementById("diagramm").getBoundingClientRect();
        }
    }
    return (performance.now() - start) / 25;
}, first, layout, comparisons);
// The four kinds take turns, batch by batch, and the pages within each,
// the one first that went second before.
const kinds = [[false, false], [true, false], [false, true], [true, true]];
const times = pages.map(() => kinds.map(() => []));
for (let b = 0; b < 12; b += 1) {
    for (const [k, [layout, comparisons]] of kinds.entries()) {
        const order = [...pages.keys()];
        for (const n of b % 2 === 0 ? order : order.reverse()) {
            await pages[n].bringToFront();
            times[n][k].push(await batch(pages[n], b * 25, layout, comparisons));
        }
    }
}
const range = (t) => {
    const s = [...t].sort((a, b) => a - b);
    return `${s[0].toFixed(2)} to ${s[11].toFixed(2)} ms (median ${((s[5] + s[6]) / 2).toFixed(2)})`;
};
const version = await browser.version();
for (const [n, [script, laidOut, compared, comparedLaidOut]] of times.entries()) {
    console.log(`${pages.length > 1 ? `${pagePaths[n]}: ` : ""}${version}: a reading with its report and diagram: `
        + `the page's own work ${range(script)}; with style and layout ${range(laidOut)}; with both comparisons `
        + `${range(compared)}, with style and layout ${range(comparedLaidOut)}; 12 batches of 25 each, in turn`);
}
await browser.close();
fs.rmSync(scratch, { recursive: true, force: true });
