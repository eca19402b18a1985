// SPDX-License-Identifier: MIT
// How long the page takes for a logger's series: a year at ten-minute
// steps (52,560 readings) in each form the reader knows, and a million
// lines, each generated here, from the
// file given to the input to the summary and the diagram in place; the
// longest the page did not answer meanwhile (the largest gap between two
// timers of 10 ms, and in Chromium its longest task as its
// PerformanceObserver reports it); and the result file, from the link's
// click to the download. In one browser, offline:
//
//   web/test/offline.sh node web/test/bench-series.mjs chromium|firefox build-web/feumat.html [million]
//
// With "million" the million lines alone. A benchmark, not a test: it
// prints and asserts nothing (a pause under 0.5 s is not reliably so on
// a loaded machine of two cores).
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { launch } from "./browsers.mjs";

const [browserName, pagePath, only] = process.argv.slice(2);
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "feumat-bench-series-"));
const downloads = path.join(scratch, "downloads");
fs.mkdirSync(downloads);

// A logger's file: ten-minute steps from 1 January, a yearly and a daily
// swing and some noise (a fixed sequence, the same every run), in one of
// the forms the reader knows: "plain" (date and time in one column),
// "clock" (date and clock in two), "units" (units in the cells),
// "fahrenheit" (°F, named in the header), "sensors" (two transmitters, one
// line each: twice the lines), "utf16" (UTF-16 LE with its byte-order
// mark, tabs) and "history" (a home-automation history, a state a line:
// twice the lines).
function series(lines, form = "plain") {
    const file = path.join(scratch, `reihe-${lines}-${form}.csv`);
    const out = fs.openSync(file, "w");
    let seed = 1;
    const noise = () => {
        seed = (seed * 1103515245 + 12345) % 2147483648;
        return seed / 2147483648 - 0.5;
    };
    const two = (n) => String(n).padStart(2, "0");
    const comma = (v) => v.toFixed(1).replace(".", ",");
    const write = (text) => fs.writeSync(out, form === "utf16" ? Buffer.from(text, "utf16le") : text);
    const headers = {
        plain: "Datum;Temperatur [°C];rel. Feuchte [%]", clock: "Datum;Uhrzeit;Temperatur [°C];rel. Feuchte [%]",
        units: "Datum;Temperatur;Feuchte", fahrenheit: "Timestamp,Temperature_Fahrenheit,Relative_Humidity(%)",
        sensors: "Datum;Sender;Temperatur [°C];rel. Feuchte [%]", utf16: "Datum\tTemperatur (°C)\tLuftfeuchte (%)",
        history: "entity_id,state,last_changed",
    };
    if (form === "utf16") {
        fs.writeSync(out, Buffer.from([0xFF, 0xFE]));
    }
    let text = `${headers[form]}\n`;
    for (let i = 0; i < lines; i += 1) {
        const minutes = i * 10;
        const day = Math.floor(minutes / 1440) % 365;
        const date = new Date(Date.UTC(2026, 0, 1 + day));
        const t = 12 + 6 * Math.sin((2 * Math.PI * (day - 110)) / 365) + 1.5 * Math.sin((2 * Math.PI * minutes) / 1440) + noise();
        const phi = 65 + 10 * Math.sin((2 * Math.PI * (day - 200)) / 365) + 6 * noise();
        const german = `${two(date.getUTCDate())}.${two(date.getUTCMonth() + 1)}.${date.getUTCFullYear()}`;
        const clock = `${two(Math.floor((minutes % 1440) / 60))}:${two(minutes % 60)}`;
        const iso = `${date.toISOString().slice(0, 10)}T${clock}:00.000Z`;
        text += {
            plain: () => `${german} ${clock};${comma(t)};${comma(phi)}\n`,
            clock: () => `${german};${clock};${comma(t)};${comma(phi)}\n`,
            units: () => `${german} ${clock};${comma(t)} °C;${comma(phi)} %rF\n`,
            fahrenheit: () => `${iso.slice(0, 16).replace("T", " ")},${(t * 9 / 5 + 32).toFixed(1)},${phi.toFixed(0)}\n`,
            sensors: () => `${german} ${clock};Keller;${comma(t)};${comma(phi)}\n${german} ${clock};Dach;${comma(t + 5)};${comma(phi - 10)}\n`,
            utf16: () => `${german} ${clock}\t${comma(t)}\t${comma(phi)}\n`,
            history: () => `sensor.keller_temperature,${t.toFixed(1)},${iso}\nsensor.keller_humidity,${phi.toFixed(1)},${iso.replace(":00.000Z", ":05.000Z")}\n`,
        }[form]();
        if (text.length > 1 << 20) {
            write(text);
            text = "";
        }
    }
    write(text);
    fs.closeSync(out);
    return file;
}

const browser = await launch(browserName, path.join(scratch, "profile"), downloads);
const page = await browser.newPage();
await page.setViewport({ width: 1280, height: 900 });
await page.goto(pathToFileURL(path.resolve(pagePath)).href);
await page.waitForSelector("#berechnen:not([disabled])");
await page.type("#hNN", "450");
await page.type("#pNN", "1013,25");
const results = [];
const forms = ["plain", "clock", "units", "fahrenheit", "sensors", "utf16", "history"];
for (const [lines, form] of [...(only === "million" ? [] : forms.map((f) => [52560, f])), [1000000, "plain"]]) {
    const file = series(lines, form);
    // Timers every 10 ms while it works: the largest gap between two is
    // the longest the page did not answer.
    await page.evaluate(() => {
        window.benchGap = 0;
        window.benchLast = performance.now();
        window.benchTimer = setInterval(() => {
            const now = performance.now();
            window.benchGap = Math.max(window.benchGap, now - window.benchLast);
            window.benchLast = now;
        }, 10);
        window.benchTask = null; // Firefox reports no long tasks
        if (PerformanceObserver.supportedEntryTypes.includes("longtask")) {
            window.benchTask = 0;
            window.benchObserver = new PerformanceObserver((list) => {
                for (const task of list.getEntries()) {
                    window.benchTask = Math.max(window.benchTask, task.duration);
                }
            });
            window.benchObserver.observe({ type: "longtask" });
        }
    });
    const start = Date.now();
    await (await page.$("#reihe-datei")).uploadFile(file);
    await page.waitForFunction(() => !document.getElementById("reihe").hidden
        && document.querySelector("#reihe-diagramm svg") !== null, { timeout: 600000, polling: 20 });
    const shown = Date.now() - start;
    const used = await page.$eval('[data-groesse="verwendet"]', (e) => e.dataset.wert);
    const [gap, task] = await page.evaluate(() => {
        clearInterval(window.benchTimer);
        window.benchObserver?.disconnect();
        return [window.benchGap, window.benchTask];
    });
    const download = path.join(downloads, "feumat_reihe.csv");
    fs.rmSync(download, { force: true });
    const clicked = Date.now();
    await page.click("#reihe-export");
    // Complete: a size that stays over three looks 20 ms apart (a browser
    // may write the file in place).
    for (let sizes = []; sizes.length < 3 || sizes.some((size) => size !== sizes[0] || size === 0);) {
        sizes = [...sizes.slice(-2), fs.existsSync(download) ? fs.statSync(download).size : 0];
        await new Promise((resolve) => setTimeout(resolve, 20));
    }
    const saved = Date.now() - clicked;
    const size = fs.statSync(file).size;
    results.push(`${lines} readings, ${form} (${(size / 1e6).toFixed(1)} MB): ${used} used, summary and diagram in ${shown} ms, `
        + `the page unanswering at most ${gap.toFixed(0)} ms at a time`
        + `${task === null ? "" : ` (its longest task ${task.toFixed(0)} ms)`}; the result file in ${saved} ms`);
    fs.rmSync(file);
}
console.log(`${await browser.version()}: ${results.join("; ")}`);
await browser.close();
fs.rmSync(scratch, { recursive: true, force: true });
