// SPDX-License-Identifier: MIT
// The README's pictures of the page: the example reading typed with decimal
// commas, its report and its h,x diagram, at phone width (360 px, the
// default) or another; after the width, fields to type as ID=TEXT, which
// replace the example's (the comparisons' picture). Headless Chromium,
// offline:
//
//   web/test/offline.sh node web/test/screenshot.mjs build-web/feumat.html doc/web.png
//   web/test/offline.sh node web/test/screenshot.mjs build-web/feumat.html doc/web-desktop.png 1280
//   web/test/offline.sh node web/test/screenshot.mjs build-web/feumat.html doc/web-vergleich.png 1280 \
//       t=20 relF=50 tWand=12 tAussen=0 relFAussen=90
//   web/test/offline.sh node web/test/screenshot.mjs build-web/feumat.html doc/web-reihe.png 1280 \
//       hNN=0 reihe=tests/data/reihe/keller-2026.csv
// reihe=FILE loads a logger's file after the reading, and the picture
// begins at the series. A select takes its value: the air treatment's
// steps, schritt-1-art=mischen schritt-1-t=21 ...
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { launch } from "./browsers.mjs";

const [pagePath, output, width = "360", ...typed] = process.argv.slice(2);
const fields = { hNN: "450", pNN: "1013,25", t: "18,5", relF: "65" };
let seriesFile = null;
for (const field of typed) {
    const [id, text] = field.split("=");
    if (id === "reihe") {
        seriesFile = path.resolve(text);
    } else {
        fields[id] = text;
    }
}
const phone = Number(width) < 600;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "feumat-shot-"));
const browser = await launch("chromium", path.join(scratch, "profile"), scratch);
const page = await browser.newPage();
await page.setViewport({ width: Number(width), height: phone ? 740 : 900, deviceScaleFactor: phone ? 2 : 1 });
await page.goto(pathToFileURL(path.resolve(pagePath)).href);
await page.waitForSelector("#berechnen:not([disabled])");
for (const [id, value] of Object.entries(fields)) {
    if (await page.$eval(`#${id}`, (e) => e.tagName) === "SELECT") {
        await page.select(`#${id}`, value); // a step's kind, before its fields
    } else {
        await page.type(`#${id}`, value);
    }
}
await page.keyboard.press("Enter");
await page.waitForFunction(() => document.getElementById("bericht").textContent.length > 0);
if (seriesFile === null) {
    await page.screenshot({ path: output, fullPage: true });
} else {
    await (await page.$("#reihe-datei")).uploadFile(seriesFile);
    await page.waitForFunction(() => document.querySelector("#reihe-diagramm svg") !== null);
    const top = await page.$eval(".reihe-laden", (e) => e.getBoundingClientRect().top + window.scrollY);
    const height = await page.evaluate(() => document.documentElement.scrollHeight);
    await page.screenshot({ path: output, clip: { x: 0, y: top, width: Number(width), height: height - top } });
}
await browser.close();
fs.rmSync(scratch, { recursive: true, force: true });
