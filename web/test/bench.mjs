// SPDX-License-Identifier: MIT
// How long the page takes for a reading, with its report and its h,x
// diagram: 300 readings in a row, in one browser, offline.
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
// the browser's style and layout of the page, forced each time.
const [script, laidOut] = await page.evaluate(() => {
    const fields = ["hNN", "pNN", "t", "relF"];
    const one = (i, layout) => {
        const readings = [String(i % 900), "1013,25", String(-15 + (i * 7) % 60), String(5 + (i * 13) % 95)];
        fields.forEach((id, k) => { document.getElementById(id).value = readings[k]; });
        document.getElementById("berechnen").click();
        if (layout) {
            document.getElementById("diagramm").getBoundingClientRect();
        }
    };
    const batches = (layout) => {
        const times = [];
        for (let batch = 0; batch < 6; batch += 1) {
            const start = performance.now();
            for (let i = 0; i < 50; i += 1) {
                one(batch * 50 + i, layout);
            }
            times.push((performance.now() - start) / 50);
        }
        return times.sort((a, b) => a - b);
    };
    return [batches(false), batches(true)];
});
const range = (t) => `${t[0].toFixed(2)} to ${t[5].toFixed(2)} ms (median ${((t[2] + t[3]) / 2).toFixed(2)})`;
console.log(`${await browser.version()}: a reading with its report and diagram: the page's own work `
    + `${range(script)}; with style and layout ${range(laidOut)}; 6 batches of 50`);
await browser.close();
fs.rmSync(scratch, { recursive: true, force: true });
