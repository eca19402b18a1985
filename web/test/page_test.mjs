// SPDX-License-Identifier: MIT
// The page in one browser, against the native program:
//
//   node page_test.mjs chromium|firefox build-web/feumat.html build/feumat build/feumat_hx
//
// - the README's example reading typed key by key and ended with Enter; its
//   report, and the file that the export link, reached with Tab, downloads
//   on Enter, byte for byte;
// - the reading sets of tools/samebytes.py that are four plain numbers (the
//   dialogue tests' readings, every edge value, seeded random readings),
//   every other one typed with decimal commas: report and export bytes;
// - the h,x diagram: for every reading set the native feumat_hx's SVG text,
//   byte for byte; in screen geometry, the state point on its humidity
//   curve and isotherm (in fog, its fog isotherm), the dew point below it on
//   the saturation curve, text at least 10 px high at 360 px, no label over
//   the state point and no two labels' boxes, as the browser lays out its
//   font, overlapping;
// - the comparisons with a surface and the outside air, typed beside
//   readings: the Vergleich section's markup and the diagram against the
//   native feumat_hx, byte for byte; in screen geometry, each new point on
//   its isotherm and on its line (the vertical from the state, its humidity
//   curve, the saturation curve, the vertical from the outside air);
// - the answer at a glance after each comparison at 1280 and 360 px: in
//   view and focused, the native feumat_hx --antwort byte for byte, its
//   verdicts those of the Vergleich section, each with its words; no
//   humidity above 100 % in the page's own texts, the water that falls out
//   instead; fog named beside its field and in the answer; no breakable
//   space between a number and its unit in the page's own texts, the
//   diagram's title, description, labels and notice among them, and in the
//   series' diagram;
// - Chromium's PDF of the page with both comparisons: one A4 page; in
//   print, no focus ring and no caret in the focused field, the date, time
//   and place at the top, no empty field; with the cellar's year loaded
//   too, still one A4 page, no table torn apart;
// - refused fields, the optional ones and an outside value alone among
//   them: their marks and messages, no report, no export link, no
//   comparisons, no diagram;
// - keyboard only: Tab through the optional fields, typing them, to the
//   button, Enter shows the comparisons, Tab to the export link, Enter
//   downloads the export file, the same as without them;
// - a logger's series from the fixtures, given through the file input: the
//   summary, the diagram, the time chart and the result file against the
//   native feumat_hx, byte for byte; no breakable space between a number
//   and its unit in the summary, its months and the time chart; a file
//   dropped on the page; another column
//   chosen in a select; the dots where the diagram's grid puts them on the screen, the
//   file's own text shown as text; the bad files' messages (one of more
//   than 100 MB refused unread), and a good file read after them;
// - axe-core after a report, with the comparisons, with refused fields and
//   with a series: no violations;
// - no sideways scrolling at 360 px; each series column's label on the row
//   of its select there;
// - every request the page makes: the page itself and its blob: URLs only;
// - no console error, no uncaught page error and no security-policy
//   violation, from before the page's first script to the last case; and
//   that each of these three listeners does hear its kind, on broken copies
//   of the page made here.
// Run it offline (offline.sh): the browsers go to the network on their own.
import { spawnSync } from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { launch } from "./browsers.mjs";

const [browserName, pagePath, programPath, hxPath] = process.argv.slice(2);
const program = path.resolve(programPath);
const hxProgram = path.resolve(hxPath);
const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");
const pageUrl = pathToFileURL(path.resolve(pagePath)).href;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "feumat-page-"));
const fields = ["hNN", "pNN", "t", "relF"];
const optionalFields = ["tWand", "tAussen", "relFAussen"];
const asterisks = Buffer.from("*".repeat(48));
let failures = 0;

function fail(what) {
    failures += 1;
    console.log(`${browserName}: FAILED: ${what}`);
}

// The native program's report (from the asterisks to the last unit) and
// export file for four readings.
function native(readings) {
    const dir = fs.mkdtempSync(path.join(scratch, "run-"));
    const run = spawnSync(program, [], { cwd: dir, input: readings.join("\n") + "\n" });
    if (run.status !== 0) {
        throw new Error(`${program}: ${run.error || run.status}`);
    }
    const out = run.stdout;
    const report = out.subarray(out.indexOf(asterisks), out.length - 2);
    const file = fs.readFileSync(path.join(dir, "feumat_export.csv"));
    fs.rmSync(dir, { recursive: true });
    return { report, file };
}

// The native h,x diagram of four readings, or with options, or its
// comparisons section (--vergleich).
function nativeChart(readings, options = []) {
    const run = spawnSync(hxProgram, [...options, ...readings], { encoding: "utf8" });
    if (run.status !== 0) {
        throw new Error(`${hxProgram}: ${run.error || run.status}`);
    }
    return run.stdout;
}

// The diagram in screen coordinates: how far (px) the state point lies from
// its humidity curve and its isotherm, and the dew point (if any) from the
// saturation curve and from the vertical below the state; the smallest
// text, the labels that cover the state point, and the pairs of labels
// whose boxes overlap by more than half a unit.
function geometry(page, phi, t) {
    return page.evaluate((phi, t) => {
        const onScreen = (element, x, y) => {
            const m = element.getScreenCTM();
            return { x: m.a * x + m.c * y + m.e, y: m.b * x + m.d * y + m.f };
        };
        const centre = (id) => {
            const r = document.getElementById(id).getBoundingClientRect();
            return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
        };
        const curve = (selector) => {
            const element = document.querySelector(`#hx ${selector}`);
            if (element.tagName === "line") {
                return [onScreen(element, element.x1.baseVal.value, element.y1.baseVal.value),
                    onScreen(element, element.x2.baseVal.value, element.y2.baseVal.value)];
            }
            return Array.from(element.points, (p) => onScreen(element, p.x, p.y));
        };
        const distance = (p, points) => {
            let best = Infinity;
            for (let i = 1; i < points.length; i += 1) {
                const a = points[i - 1];
                const dx = points[i].x - a.x;
                const dy = points[i].y - a.y;
                const s = Math.max(0, Math.min(1, ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy || 1)));
                best = Math.min(best, Math.hypot(p.x - a.x - s * dx, p.y - a.y - s * dy));
            }
            return best;
        };
        const state = centre("zustand");
        const dew = document.getElementById("taupunkt") === null ? null : centre("taupunkt");
        const scale = document.getElementById("hx").getScreenCTM().a;
        const texts = [...document.querySelectorAll("#hx text")];
        return {
            curve: phi > 100 || phi <= 0 ? 0 : distance(state, curve(`polyline[data-phi="${phi}"]`)),
            isotherm: distance(state, curve(`[data-t="${t}"]`)),
            saturation: dew === null ? 0 : distance(dew, curve('polyline[data-phi="100"]')),
            vertical: dew === null ? 0 : Math.abs(dew.x - state.x),
            smallestText: Math.min(...texts.map((e) => parseFloat(getComputedStyle(e).fontSize) * scale)),
            covering: texts.filter((e) => {
                const r = e.getBoundingClientRect();
                return r.left <= state.x && state.x <= r.right && r.top <= state.y && state.y <= r.bottom;
            }).map((e) => e.textContent),
            // Boxes of the glyphs alone, in user units (a screen box would
            // hold the white halo too, in Firefox).
            overlapping: texts.flatMap((a, i) => texts.slice(i + 1).filter((b) => {
                const p = a.getBBox();
                const q = b.getBBox();
                return Math.min(p.x + p.width, q.x + q.width) - Math.max(p.x, q.x) > 0.5
                    && Math.min(p.y + p.height, q.y + q.height) - Math.max(p.y, q.y) > 0.5;
            }).map((b) => `${a.textContent} / ${b.textContent}`)),
        };
    }, phi, t);
}

// Waits for a download to be complete, and returns its bytes (null if it
// never came). A browser may write the file in place (Firefox does), so
// that it exists long before it is whole: complete is the expected size,
// kept over two looks 50 ms apart. After 20 s, whatever is there.
async function waitForFile(file, size) {
    let last = -1;
    for (let i = 0; i < 400; i += 1) {
        const now = fs.existsSync(file) ? fs.statSync(file).size : -1;
        if (now === size && last === size) {
            return fs.readFileSync(file);
        }
        last = now;
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
    return fs.existsSync(file) ? fs.readFileSync(file) : null;
}

// Fills the four fields and the optional ones (empty unless given),
// presses the button, and returns the report, the export file's bytes
// (null when no export is offered), the comparisons' markup and the
// diagram's.
function calculate(page, values, optional = ["", "", ""]) {
    return page.evaluate(async (ids, values) => {
        ids.forEach((id, i) => { document.getElementById(id).value = values[i]; });
        document.getElementById("berechnen").click();
        await new Promise((resolve) => setTimeout(resolve, 0)); // the export link, offered right after
        const link = document.getElementById("export");
        const file = link.hidden || exportBlob === null ? null
            : Array.from(new Uint8Array(await exportBlob.arrayBuffer()));
        const vergleich = document.getElementById("vergleich");
        return { report: document.getElementById("bericht").textContent, file, chart: chartText,
            comparison: vergleich.hidden ? null : vergleich.innerHTML.replaceAll("&nbsp;", "\u00a0"),
            drawn: document.getElementById("hx") !== null && !document.getElementById("diagramm").hidden };
    }, [...fields, ...optionalFields], [...values, ...optional]);
}

// The words each verdict of the answer says, whatever its symbol and colour.
const verdictWords = {
    "kein-risiko": "kein Risiko", schimmel: "Schimmelgefahr", tauwasser: "Tauwasser an der Oberfläche",
    trocknet: "Lüften trocknet", befeuchtet: "Lüften befeuchtet", kaum: "Lüften ändert kaum etwas",
    "tauwasser-lueften": "Tauwasser beim Lüften", nebel: "Nebel",
};
// A number (or the report's nan and inf), a breakable space and a unit; a
// humidity.
const brokenUnit = /(\d|nan|inf)[ \t\n](°C|%|g\/kg|g |hPa|kJ\/kg|m\b|Uhr|K\b|h\b)/g;
const percent = /(?<![\d,])\d+(,\d+)?\s?%/g;

// The answer at a glance after a calculation: its markup, whether it is
// in view and focused, its verdict keys beside the section's, the verdicts
// without their words; and in the page's own texts (all but the report),
// the diagram's title, description, labels and notice among them, the
// numbers torn from their units and the humidities above 100 %.
function glance(page) {
    return page.evaluate(async (words, broken, above) => {
        // The answer is brought into view with the next frame.
        await new Promise((done) => { requestAnimationFrame(() => requestAnimationFrame(done)); });
        const box = document.getElementById("antwort");
        const r = box.getBoundingClientRect();
        const keys = [...box.querySelectorAll("[data-urteil]")].map((e) => e.dataset.urteil).sort();
        const section = [...document.querySelectorAll("#vergleich [data-urteil]")]
            .map((e) => (e.id === "warnung-tauwasser" ? "tauwasser-lueften" : e.dataset.urteil)).sort();
        // A diagram's text with its lines (tspans) apart: a number at the end
        // of one line and its unit on the next are torn apart too.
        const textOf = (e) => (e.tagName === "text" && e.children.length > 0
            ? [...e.children].map((line) => line.textContent).join("\n") : e.textContent);
        const own = ["#antwort", "#vergleich", "#diagramm svg :is(title, desc, text)", "#relF-nebel", "#protokoll"]
            .flatMap((q) => [...document.querySelectorAll(q)].map(textOf));
        const fog = box.querySelector('[data-urteil="nebel"]') !== null;
        return {
            markup: box.innerHTML.replaceAll("&nbsp;", "\u00a0"),
            inView: r.top >= 0 && r.bottom <= window.innerHeight && r.height > 0,
            focused: document.activeElement === box,
            keys, sectionKeys: section.concat(fog ? ["nebel"] : []).sort(),
            wordless: [...box.querySelectorAll("[data-urteil]")]
                .filter((e) => !e.textContent.includes(words[e.dataset.urteil])).map((e) => e.dataset.urteil),
            broken: own.flatMap((t) => t.match(new RegExp(broken, "g")) || []),
            above100: fog ? [] : own.flatMap((t) => t.match(new RegExp(above, "g")) || [])
                .filter((n) => Number(n.replace(",", ".").replace(/\s?%/, "")) > 100),
        };
    }, verdictWords, brokenUnit.source, percent.source);
}

// How far (px) each point of the comparisons lies from its isotherm (the
// dew point excepted, which lies on none of the drawn ones) and from its
// line: the surface from the vertical through the state, the
// outside air from its humidity curve, its dew point from the saturation
// curve and from the vertical through it, and the outside air at room
// temperature from that vertical too.
function comparisonGeometry(page, relFOut) {
    return page.evaluate((relFOut) => {
        const centre = (id) => {
            const r = document.getElementById(id).getBoundingClientRect();
            return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
        };
        const screen = (element) => {
            const m = element.getScreenCTM();
            const at = (x, y) => ({ x: m.a * x + m.c * y + m.e, y: m.b * x + m.d * y + m.f });
            return element.tagName === "line"
                ? [at(element.x1.baseVal.value, element.y1.baseVal.value), at(element.x2.baseVal.value, element.y2.baseVal.value)]
                : Array.from(element.points, (p) => at(p.x, p.y));
        };
        const distance = (p, points) => Math.min(...points.slice(1).map((b, i) => {
            const a = points[i];
            const dx = b.x - a.x;
            const dy = b.y - a.y;
            const s = Math.max(0, Math.min(1, ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy || 1)));
            return Math.hypot(p.x - a.x - s * dx, p.y - a.y - s * dy);
        }));
        const isotherm = (id) => {
            const t = document.getElementById(id).getAttribute("data-t");
            return distance(centre(id), screen(document.querySelector(`#hx [data-t="${t}"]:not(circle)`)));
        };
        const curve = (id, phi) => distance(centre(id), screen(document.querySelector(`#hx polyline[data-phi="${phi}"]`)));
        const vertical = (a, b) => Math.abs(centre(a).x - centre(b).x);
        const points = ["wand", "aussen", "aussen-taupunkt", "aussen-raum"].filter((id) => document.getElementById(id));
        return {
            points,
            isotherms: Math.max(0, ...points.filter((id) => id !== "aussen-taupunkt").map(isotherm)),
            lines: points.length < 4 ? 0 : Math.max(vertical("wand", "zustand"), curve("aussen", relFOut),
                curve("aussen-taupunkt", "100"), vertical("aussen-taupunkt", "aussen"), vertical("aussen-raum", "aussen")),
        };
    }, relFOut);
}

async function axe(page, when) {
    const violations = await page.evaluate(async () => (await axe.run(document)).violations.map((v) => v.id));
    if (violations.length > 0) {
        fail(`axe ${when}: ${violations.join(", ")}`);
    }
    return violations.length;
}

// Listens to a page from before its first script runs: console errors,
// uncaught errors, and security-policy violations, which a preload script
// passes on as console messages of their own kind.
const violationMark = "feumat-test: securitypolicyviolation";
async function listen(page) {
    const heard = { console: [], page: [], policy: [] };
    page.on("console", (message) => {
        if (message.text().startsWith(violationMark)) {
            heard.policy.push(message.text());
        } else if (message.type() === "error") {
            heard.console.push(message.text());
        }
    });
    page.on("pageerror", (error) => heard.page.push(String(error.message || error)));
    await page.evaluateOnNewDocument((mark) => {
        window.addEventListener("securitypolicyviolation", (event) => {
            console.info(`${mark} ${event.violatedDirective} ${event.blockedURI}`);
        }, true);
    }, violationMark);
    return heard;
}

const downloads = path.join(scratch, "downloads");
fs.mkdirSync(downloads);
const browser = await launch(browserName, path.join(scratch, "profile"), downloads);
const page = await browser.newPage();
const requests = [];
page.on("request", (request) => requests.push(request.url()));
const heard = await listen(page);
await page.setViewport({ width: 1280, height: 900 });
await page.goto(pageUrl);
await page.waitForSelector("#berechnen:not([disabled])");
await page.evaluate(axeSource);

// The README's example, key by key, ended with Enter, and downloaded.
const example = ["450", "1013.25", "18.5", "65"];
for (const [i, id] of fields.entries()) {
    await page.type(`#${id}`, example[i]);
}
await page.keyboard.press("Enter");
await page.waitForFunction(() => document.getElementById("bericht").textContent.length > 0);
const expected = native(example);
const shown = Buffer.from(await page.$eval("#bericht", (e) => e.textContent));
if (!shown.equals(expected.report)) {
    fail(`README example: the report differs:\n${shown}`);
}
// On with the keyboard alone: Tab from the last field through the optional
// ones, typing a surface and the outside air, to the button; Enter shows
// the comparisons, Tab goes on to the export link and Enter downloads the
// file, which the comparisons leave as it was.
const focusPath = [];
await page.focus("#relF");
for (const typed of ["12,5", "0", "90", null, null, null, null, null, null]) {
    await page.keyboard.press("Tab");
    focusPath.push(await page.evaluate(() => document.activeElement.id));
    if (typed !== null) {
        await page.keyboard.type(typed);
    }
}
await page.keyboard.press("Enter");
await page.waitForFunction(() => !document.getElementById("vergleich").hidden);
await page.waitForFunction(() => !document.getElementById("export").hidden);
await page.keyboard.press("Tab");
focusPath.push(await page.evaluate(() => document.activeElement.id));
if (focusPath.join(" ") !== "tWand tAussen relFAussen schritt-1-art schritt-2-art schritt-3-art schritt-4-art "
    + "volumenstrom berechnen export") {
    fail(`Tab from the last field went to ${focusPath.join(", ")}`);
}
const typedComparison = await page.$eval("#vergleich", (e) => e.innerHTML.replaceAll("&nbsp;", "\u00a0"));
if (typedComparison !== nativeChart(example, ["--vergleich", "--wand", "12.5", "--aussen", "0", "90"])) {
    fail(`README example with a surface and outside air typed: the comparisons differ:\n${typedComparison}`);
}
await page.keyboard.press("Enter");
const downloaded = await waitForFile(path.join(downloads, "feumat_export.csv"), expected.file.length);
if (downloaded === null || !downloaded.equals(expected.file)) {
    fail(`README example: the downloaded file ${downloaded === null ? "did not arrive" : "differs"}`);
}
let violations = await axe(page, "after a report with both comparisons, typed");

// The diagram's geometry on the screen, at desktop and at phone width: the
// README's example, one on the curves' grid, one in the fog region, a hot
// humid corner, a cold state and dry air.
const placed = [];
for (const [width, readings] of [[1280, example], [360, example], [360, ["0", "1013.25", "20", "50"]],
    [360, ["0", "1013.25", "20", "120"]], [360, ["0", "1013.25", "50", "100"]], [360, ["0", "1013.25", "-15", "80"]],
    [1280, ["0", "1013.25", "20", "0"]]]) {
    await page.setViewport({ width, height: width > 600 ? 900 : 740 });
    await calculate(page, readings);
    const g = await geometry(page, readings[3], readings[2]);
    placed.push(g);
    const far = Math.max(g.curve, g.isotherm, g.saturation, g.vertical);
    if (far > 0.5 || g.overlapping.length > 0 || (width === 360 && (g.smallestText < 10 || g.covering.length > 0))) {
        fail(`the diagram of ${readings.join(" ")} at ${width} px: ${JSON.stringify(g)}`);
    }
    if (width === 360 && await page.evaluate(() => document.documentElement.scrollWidth
        > document.documentElement.clientWidth)) {
        fail("sideways scrolling at 360 px");
    }
}
// The comparisons, typed with decimal commas: a cold corner and winter
// airing; the summer cellar; at altitude with its own humidity curve; a
// surface and outside air for which the engine gives inf and -nan.
const comparisons = [
    [360, ["0", "1013.25", "20", "60"], ["12.5", "0", "90"]],
    [1280, ["0", "1013.25", "14", "70"], ["10", "28", "60"]],
    [360, ["450", "1013.25", "20", "50"], ["12", "-5", "85"]],
    [360, ["0", "1013.25", "20", "50"], ["-237.29", "-237.3", "50"]],
    [1280, ["450", "1013.25", "20", "50"], ["12", "0", "90"]],
    [360, ["0", "1013.25", "14", "70"], ["5", "28", "60"]],
];
let comparisonsDiffer = 0;
let comparisonsWorst = 0;
let answersChecked = 0;
for (const [width, readings, optional] of comparisons) {
    await page.setViewport({ width, height: width > 600 ? 900 : 740 });
    const got = await calculate(page, readings, optional.map((v) => v.replace(".", ",")));
    const options = ["--wand", optional[0], "--aussen", optional[1], optional[2]];
    const what = `${readings.join(" ")} with ${optional.join(" ")}`;
    if (got.comparison !== nativeChart(readings, ["--vergleich", ...options]) || got.chart !== nativeChart(readings, options)) {
        comparisonsDiffer += 1;
        fail(`the comparisons of ${what} differ from the native program:\n${got.comparison}`);
    }
    const a = await glance(page);
    const expectedAnswer = nativeChart(readings, ["--antwort", ...options]);
    if (a.markup !== expectedAnswer || !a.inView || !a.focused || a.broken.length > 0 || a.above100.length > 0
        || a.wordless.length > 0 || a.keys.join(" ") !== a.sectionKeys.join(" ")) {
        fail(`the answer to ${what} at ${width} px: ${JSON.stringify(a)}\n${expectedAnswer}`);
    }
    answersChecked += 1;
    const g = await comparisonGeometry(page, optional[2]);
    comparisonsWorst = Math.max(comparisonsWorst, g.isotherms, g.lines);
    if (g.isotherms > 0.5 || g.lines > 0.5 || g.points.length !== (optional[0].startsWith("-237") ? 0 : 4)) {
        fail(`the comparisons' points of ${what}: ${JSON.stringify(g)}`);
    }
    const labels = await geometry(page, readings[3], readings[2]);
    if (labels.overlapping.length > 0 || (width === 360 && (labels.smallestText < 10 || labels.covering.length > 0))) {
        fail(`the labels of the comparisons of ${what} at ${width} px: ${JSON.stringify(labels)}`);
    }
    if (width === 360 && await page.evaluate(() => document.documentElement.scrollWidth
        > document.documentElement.clientWidth)) {
        fail(`sideways scrolling at 360 px with the comparisons of ${what}`);
    }
}
violations += await axe(page, "with the comparisons");
// The air treatment: steps chosen in their selects and typed with decimal
// commas, with a volume flow; the section and the diagram against the
// native feumat_hx's --prozess and SVG, byte for byte, at 1280 and 360 px,
// no sideways scrolling; a refused step's sentence at its own field.
function treat(steps, volume) {
    return page.evaluate((steps, volume) => {
        for (let n = 1; n <= 4; n += 1) {
            const [kind, values] = steps[n - 1] || ["", []];
            const select = document.getElementById(`schritt-${n}-art`);
            select.value = kind;
            select.dispatchEvent(new Event("change"));
            ["t", "phi", "anteil"].forEach((key, i) => {
                document.getElementById(`schritt-${n}-${key}`).value = (values[i] || "").replace(".", ",");
            });
        }
        document.getElementById("volumenstrom").value = volume;
        document.getElementById("berechnen").click();
        const section = document.getElementById("prozess-ergebnis");
        return { section: section.hidden ? null : section.innerHTML.replaceAll("&nbsp;", "\u00a0"), chart: chartText,
            errors: [...document.querySelectorAll("#prozess .fehler")].map((e) => e.textContent)
                .filter((text) => text !== "").join("|"),
            wide: document.documentElement.scrollWidth > document.documentElement.clientWidth };
    }, steps, volume);
}
const chain = [["mischen", ["21.5", "40", "70"]], ["erwaermen", ["30.5"]], ["wasser", ["", "45"]],
    ["kuehlen", ["18"]]];
const chainOptions = ["--mischen", "21.5", "40", "70", "--erwaermen", "30.5", "--wasser", "45", "--kuehlen", "18",
    "--volumenstrom", "2000"];
let treated = 0;
for (const width of [1280, 360]) {
    await page.setViewport({ width, height: width > 600 ? 900 : 740 });
    await calculate(page, ["450", "1013.25", "-5", "80"]);
    const got = await treat(chain, "2000");
    const readings = ["450", "1013.25", "-5", "80"];
    if (got.section !== nativeChart(readings, ["--prozess", ...chainOptions])
        || got.chart !== nativeChart(readings, chainOptions) || got.errors !== "" || got.wide) {
        fail(`the air treatment at ${width} px differs from the native program: ${JSON.stringify(got)}`);
    } else {
        treated += 1;
    }
}
violations += await axe(page, "with the air treatment");
const refusedStep = await treat([["erwaermen", ["25"]], ["kuehlen", ["30"]]], "");
if (!refusedStep.errors.startsWith("Schritt 2, Kühlen: Kühlen auf 30,0\u00a0°C geht nicht")
    || await page.$eval("#schritt-2-t", (e) => e.getAttribute("aria-invalid")) !== "true") {
    fail(`a refused step's sentence is not at its field: ${refusedStep.errors}`);
}
const emptyStep = await treat([["dampf", ["", ""]]], "");
if (emptyStep.errors !== "Bitte eine Zahl eingeben, z. B. 50" || emptyStep.section !== null) {
    fail(`an empty humidity of a step: ${JSON.stringify(emptyStep)}`);
}
await treat([], "");
// Fog: 20 °C at 120 %, named beside the humidity field and in the answer;
// the report still the console's. A reading below 100 % clears the notice.
await page.setViewport({ width: 360, height: 740 });
const fogReading = ["0", "1013.25", "20", "120"];
const inFog = await calculate(page, fogReading);
const fog = { ...(await glance(page)), notice: await page.$eval("#relF-nebel", (e) => e.textContent),
    describes: await page.$eval("#relF", (e) => e.getAttribute("aria-describedby").split(" ").includes("relF-nebel")) };
if (!fog.keys.includes("nebel") || !/übersättigt/.test(fog.notice) || !/Nebel/.test(fog.notice) || !fog.describes
    || !fog.inView || fog.broken.length > 0 || fog.markup !== nativeChart(fogReading, ["--antwort"])
    || !Buffer.from(inFog.report).equals(native(fogReading).report)) {
    fail(`fog at 20 °C and 120 %: ${JSON.stringify(fog)}`);
}
// States the diagram cannot draw: its notice names the cause with its
// values, each kept with its unit, in the notice's lines and the
// description alike. No air pressure; above 100 °C; fog below the -50 °C
// isotherm, with its water and enthalpy.
for (const readings of [["0", "0", "20", "50"], ["0", "1013.25", "100.5", "1"], ["0", "1013.25", "-49", "3000"]]) {
    await calculate(page, readings);
    const { broken } = await glance(page);
    const notice = await page.$eval("#diagramm", (e) => e.querySelector("#hx-hinweis")?.textContent ?? null);
    if (notice === null || broken.length > 0) {
        fail(`the notice for ${readings.join(" ")}: ${JSON.stringify({ notice, broken })}`);
    }
}
await calculate(page, ["0", "1013.25", "20", "50"]);
if (await page.$eval("#relF-nebel", (e) => e.textContent) !== "") {
    fail("the fog notice stays after a reading below 100 %");
}
await page.setViewport({ width: 1280, height: 900 });
await calculate(page, comparisons[1][1], comparisons[1][2]); // the summer cellar: the most words, with its warning
let printed = "not made";
if (browserName === "chromium") {
    const pdf = Buffer.from(await page.pdf({ format: "A4", preferCSSPageSize: true })).toString("latin1");
    const pages = (pdf.match(/\/Type\s*\/Page\b(?!s)/g) || []).length;
    const a4 = /\/MediaBox\s*\[\s*0 0 59[45]\S* 84[12]/.test(pdf); // 595.28 by 841.89 points
    printed = `${pages} page${pages === 1 ? "" : "s"}${a4 ? " of A4" : ", not A4"}`;
    if (pages !== 1 || !a4) {
        fail(`the printed page: ${printed}`);
    }
    // In print, the focused field shows neither its focus ring nor its
    // caret. (Firefox's driver cannot switch to print media.)
    await page.focus("#relF");
    await page.emulateMediaType("print");
    const focusInPrint = await page.evaluate(() => {
        const style = getComputedStyle(document.activeElement);
        return { outline: style.outlineStyle, caret: style.caretColor };
    });
    await page.emulateMediaType(null);
    if (focusInPrint.outline !== "none" || focusInPrint.caret !== "rgba(0, 0, 0, 0)") {
        fail(`the focused field in print: ${JSON.stringify(focusInPrint)}`);
    }
    printed += ", no focus ring or caret";
    // The date, time and place at the top; a reading without comparisons
    // prints neither their empty fields nor their fieldset.
    const today = new Date();
    const two = (n) => String(n).padStart(2, "0");
    const day = `${two(today.getDate())}.${two(today.getMonth() + 1)}.${today.getFullYear()}`;
    await calculate(page, ["450", "1013,25", "20", "50"]);
    await page.emulateMediaType("print");
    const top = await page.evaluate(() => {
        const record = document.getElementById("protokoll");
        const shown = (e) => e.getClientRects().length > 0;
        return {
            text: record.textContent, shown: shown(record),
            first: record.getBoundingClientRect().top < document.getElementById("eingabe").getBoundingClientRect().top,
            empty: [...document.querySelectorAll("input")].filter((e) => shown(e) && e.type !== "file" && e.value === "")
                .map((e) => e.id),
            fieldset: shown(document.querySelector("fieldset.vergleich")),
        };
    });
    await page.emulateMediaType(null);
    const record = new RegExp(`^Berechnet am ${day.replaceAll(".", "\\.")} um \\d\\d:\\d\\d\u00a0Uhr · Ort: 450\u00a0m `
        + "über dem Meeresspiegel, Luftdruck auf Meereshöhe 1013,25\u00a0hPa$");
    if (!record.test(top.text) || !top.shown || !top.first || top.empty.length > 0 || top.fieldset) {
        fail(`the printout's top and its empty fields: ${JSON.stringify(top)}`);
    }
    printed += ", date, time and place at the top, no empty field";
} else {
    // Firefox's driver prints nothing: the record's words and the fields
    // marked for print, at least.
    await calculate(page, ["450", "1013,25", "20", "50"]);
    const marks = await page.evaluate(() => ({ text: document.getElementById("protokoll").textContent,
        empty: [...document.querySelectorAll("#eingabe .feld.leer input")]
            .filter((e) => e.closest("fieldset.prozess") === null).map((e) => e.id),
        sets: [...document.querySelectorAll("#eingabe fieldset.leer")]
            .filter((e) => e.closest("fieldset.prozess") === null).length }));
    if (!/^Berechnet am \d\d\.\d\d\.\d{4} um \d\d:\d\d\u00a0Uhr · Ort: 450\u00a0m über/.test(marks.text)
        || marks.empty.join(" ") !== "tWand tAussen relFAussen" || marks.sets !== 2) {
        fail(`the printout's record and empty fields: ${JSON.stringify(marks)}`);
    }
}

// The reading sets, against the native program.
const plain = /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/;
const sets = JSON.parse(spawnSync("python3", [path.join(repo, "tools/samebytes.py"), "--list", "--count", "400"],
    { encoding: "utf8" }).stdout)
    .map((text) => text.trim().split(/\s+/))
    .filter((words) => words.length === 4 && words.every((w) => plain.test(w) && Math.abs(Number(w)) < 3.4e38));
let differ = 0;
let chartsDiffer = 0;
for (const [n, words] of sets.entries()) {
    const typed = n % 2 === 1 ? words.map((w) => w.replace(".", ",")) : words;
    const got = await calculate(page, typed);
    const want = native(words);
    if (!Buffer.from(got.report).equals(want.report) || got.file === null
        || !Buffer.from(got.file).equals(want.file)) {
        differ += 1;
        if (differ <= 5) {
            fail(`differs on ${typed.join(" ")}`);
        }
    }
    if (got.chart !== nativeChart(words) || !got.drawn) {
        chartsDiffer += 1;
        if (chartsDiffer <= 5) {
            fail(`the diagram differs on ${typed.join(" ")}`);
        }
    }
}

// Refused fields: the mark, the message beside the field, no report and no
// export link; what was typed is shown nowhere, as markup least of all.
const refusals = [
    ["hNN", "", "Bitte eine Zahl eingeben, z. B. 450"],
    ["pNN", "   ", "Bitte eine Zahl eingeben, z. B. 1013,25"],
    ["pNN", "abc", "Das ist keine Zahl. Bitte eine Zahl eingeben, z. B. 1013,25"],
    ["pNN", "1.013,25", "Das ist keine Zahl. Bitte eine Zahl eingeben, z. B. 1013,25"],
    ["t", "18.5 65", "Das ist keine Zahl. Bitte eine Zahl eingeben, z. B. 18,5"],
    ["relF", "12abc", "Das ist keine Zahl. Bitte eine Zahl eingeben, z. B. 65"],
    ["t", "1e400", "Die Zahl ist zu groß. Bitte eine kleinere Zahl eingeben, z. B. 18,5"],
    ["hNN", "<img src=x onerror=\"document.title='x'\">", "Das ist keine Zahl. Bitte eine Zahl eingeben, z. B. 450"],
    ["tWand", "12abc", "Das ist keine Zahl. Bitte eine Zahl eingeben, z. B. 12,5"],
    ["tWand", "12,5,0", "Das ist keine Zahl. Bitte eine Zahl eingeben, z. B. 12,5"],
    ["tAussen", "1e400", "Die Zahl ist zu groß. Bitte eine kleinere Zahl eingeben, z. B. 5", { relFAussen: "80" }],
    ["relFAussen", "", "Bitte auch die relative Luftfeuchtigkeit der Außenluft eingeben, z. B. 80", { tAussen: "5" }],
    ["tAussen", " ", "Bitte auch die Temperatur der Außenluft eingeben, z. B. 5", { relFAussen: "80", tWand: "12" }],
];
let refused = 0;
for (const [id, text, message, others = {}] of refusals) {
    await calculate(page, example, ["12", "5", "80"]);
    const typed = { ...Object.fromEntries([...fields, ...optionalFields].map((f, i) => [f, [...example, "", "", ""][i]])),
        ...others, [id]: text };
    const got = await calculate(page, fields.map((f) => typed[f]), optionalFields.map((f) => typed[f]));
    const state = await page.evaluate((id) => {
        const input = document.getElementById(id);
        const note = document.getElementById(`${id}-fehler`);
        return {
            invalid: input.getAttribute("aria-invalid"),
            describedBy: (input.getAttribute("aria-describedby") || "").split(" "),
            message: note.textContent,
            focused: document.activeElement === input,
            others: [...document.querySelectorAll("[aria-invalid]")].map((e) => e.id),
            images: document.querySelectorAll("img").length,
            title: document.title,
        };
    }, id);
    const ok = state.invalid === "true" && state.describedBy.includes(`${id}-fehler`) && state.message === message
        && state.focused && state.others.length === 1 && got.report === "" && got.file === null && !got.drawn
        && got.comparison === null
        && state.images === 0 && state.title === "Feuchtomat 0.1";
    if (ok) {
        refused += 1;
    } else {
        fail(`refusing ${id} = ${JSON.stringify(text)}: ${JSON.stringify({ ...state, report: got.report })}`);
    }
}
violations += await axe(page, "with a refused field");

// A logger's series, each fixture given through the file input: its
// summary against the native program's, byte for byte; its dots where the
// diagram's own grid puts their x and t on the screen; its result file,
// downloaded, against the native one; the bad files' messages, and a good
// file loaded after them. At phone width, without sideways scrolling.
const fixtures = path.join(repo, "tests/data/reihe");
const place = ["450", "1013.25"];
function nativeSeries(file, output) {
    return spawnSync(hxProgram, ["--reihe", file, ...(output ? [output] : []), ...place], { encoding: "utf8" }).stdout;
}
// A number, a breakable space and a unit in the series' own texts (the
// file's quoted text left out): the units of the summary, its hours,
// gaps, days and months, and the time chart's.
const brokenSeriesUnit = /\d[ \t\n](°C|%|g\/kg|kJ\/kg|hPa|h\b|min\b|s\b|Stunden\b|Tage?\b)/g;
// Loads a file through the input; returns the summary's markup (null if
// none; its no-break spaces as the native program writes them), the
// message, the dots' distances (px) from their places, and the numbers
// torn from their units.
async function loadSeries(file) {
    await page.evaluate(() => { document.getElementById("reihe-datei").value = ""; });
    await (await page.$("#reihe-datei")).uploadFile(file);
    await page.waitForFunction(() => !document.getElementById("reihe").hidden
        || document.getElementById("reihe-fehler").textContent !== "", { timeout: 60000 });
    return page.evaluate((broken) => {
        const section = document.getElementById("reihe");
        const svg = document.querySelector("#reihe-diagramm svg");
        let far = 0;
        if (svg !== null) {
            const screen = (e) => {
                const r = e.getBoundingClientRect();
                return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
            };
            const end = (line) => {
                const m = line.getScreenCTM();
                return { x: m.a * line.x1.baseVal.value + m.e, y: m.d * line.y1.baseVal.value + m.f };
            };
            const first = (selector) => {
                const e = svg.querySelector(selector);
                const m = e.getScreenCTM();
                const p = e.tagName === "line" ? { x: e.x1.baseVal.value, y: e.y1.baseVal.value } : e.points[0];
                return { x: m.a * p.x + m.c * p.y + m.e, y: m.b * p.x + m.d * p.y + m.f };
            };
            const xs = [...svg.querySelectorAll("line[data-x]")].map((l) => Number(l.dataset.x));
            const top = Math.max(...xs);
            const x0 = end(svg.querySelector('line[data-x="0"]')).x;
            const x1 = end(svg.querySelector(`line[data-x="${top}"]`)).x;
            const ts = [...svg.querySelectorAll("[data-t]:not(circle)")].map((l) => Number(l.dataset.t));
            const [low, high] = [Math.min(...ts), Math.max(...ts)];
            const ordinate = (x, t) => 1.006 * t + 0.00186 * x * t;
            const y0 = first(`[data-t="${low}"]:not(circle)`).y;
            const y1 = first(`[data-t="${high}"]:not(circle)`).y;
            for (const dot of svg.querySelectorAll("#reihe-punkte circle")) {
                const x = Number(dot.dataset.x);
                const t = Number(dot.dataset.t);
                const want = { x: x0 + (x1 - x0) * x / top,
                    y: y0 + (y1 - y0) * (ordinate(x, t) - ordinate(0, low)) / (ordinate(0, high) - ordinate(0, low)) };
                const got = screen(dot);
                far = Math.max(far, Math.hypot(got.x - want.x, got.y - want.y));
            }
        }
        const own = [...document.querySelectorAll("#reihe, #reihe-zeitdiagramm svg text")]
            .map((e) => e.textContent.replace(/„[^“]*“/g, ""));
        return { summary: section.hidden ? null : section.innerHTML.replaceAll("&nbsp;", "\u00a0"), chart: seriesChartText,
            time: seriesTimeText, message: document.getElementById("reihe-fehler").textContent, far,
            bold: section.querySelectorAll("b").length,
            broken: own.flatMap((t) => t.match(new RegExp(broken, "g")) || []) };
    }, brokenSeriesUnit.source);
}
await page.setViewport({ width: 360, height: 740 });
await calculate(page, ["450", "1013.25", "20", "50"]);
let seriesDiffer = 0;
let seriesFar = 0;
// The forms devices and programs write, each read as the native program
// reads it: statistics rows after the data, °F in the header, two
// transmitters, units in the cells, UTF-16, date and clock apart, serial
// days, a home-automation history.
const forms = ["archiv-statistik.csv", "thermometer-fahrenheit.csv", "empfaenger-sender.csv", "einheiten-in-zellen.csv",
    "unicode-text-le.txt", "datum-uhrzeit.csv", "seriell.csv", "ha-verlauf.csv"];
// Also a year in a cellar (a day's range over days, the months), and two
// days with two days away between them: the gap named with its hours.
const awayFile = path.join(scratch, "weg.csv");
fs.writeFileSync(awayFile, ["Zeit;T;rF", ...[1, 4].flatMap((day) => Array.from({ length: 24 },
    (_, h) => `0${day}.02.2026 ${String(h).padStart(2, "0")}:00;${15 + h / 4};${60 + h}`))].join("\n") + "\n");
const seriesFiles = ["logger-de.csv", "logger-en.csv", "tabelle.tsv", "luecken.csv", "unbrauchbar.csv", ...forms,
    "keller-2026.csv"].map((name) => path.join(fixtures, name)).concat([awayFile]);
for (const file of seriesFiles) {
    const name = path.basename(file);
    const got = await loadSeries(file);
    seriesFar = Math.max(seriesFar, got.far);
    if (got.summary !== nativeSeries(file, "--zusammenfassung") || got.chart !== nativeSeries(file)
        || got.time !== nativeSeries(file, "--zeit")
        || got.far > 0.5 || got.bold > 0 || got.broken.length > 0) {
        seriesDiffer += 1;
        fail(`the series ${name}: ${JSON.stringify(got).slice(0, 600)}`);
    }
    if (name === "unbrauchbar.csv") {
        continue;
    }
    const download = path.join(downloads, "feumat_reihe.csv");
    fs.rmSync(download, { force: true });
    await page.click("#reihe-export");
    const want = Buffer.from(nativeSeries(file, "--csv"));
    const bytes = await waitForFile(download, want.length);
    if (bytes === null || !bytes.equals(want)) {
        seriesDiffer += 1;
        fail(`the series ${name}: its result file ${bytes === null ? "did not arrive" : "differs"}`);
    }
    if (await page.evaluate(() => document.documentElement.scrollWidth > document.documentElement.clientWidth)) {
        fail(`sideways scrolling at 360 px with the series ${name}`);
    }
}
violations += await axe(page, "with a series");
const bigFile = path.join(scratch, "gross.csv");
fs.writeFileSync(bigFile, "");
fs.truncateSync(bigFile, 100 * 1024 * 1024 + 1); // sparse: the page must refuse it before reading it
const badFiles = [
    // feumat_hx names the file before the reader's sentence: "feumat_hx: FILE: sentence".
    ...["leer.csv", "bild.png", "eine-spalte.csv", "ohne-zahlen.csv"].map((name) => path.join(fixtures, name))
        .map((file) => [file, spawnSync(hxProgram, ["--reihe", file, ...place], { encoding: "utf8" }).stderr
            .slice(`feumat_hx: ${file}: `.length).trim()]),
    [bigFile, "Die Datei ist größer als 100 MB. Bitte eine kleinere Datei wählen, etwa einen Teil der Messreihe."],
];
let seriesRefused = 0;
for (const [file, message] of badFiles) {
    const got = await loadSeries(file);
    if (got.message === message && got.summary === null) {
        seriesRefused += 1;
    } else {
        fail(`the bad file ${path.basename(file)}: ${JSON.stringify(got).slice(0, 300)}`);
    }
}
const afterBad = await loadSeries(path.join(fixtures, "logger-de.csv"));
if (afterBad.summary !== nativeSeries(path.join(fixtures, "logger-de.csv"), "--zusammenfassung")) {
    fail("a good file after the bad ones is not read");
}
// A file dropped on the page, as a file manager drops it.
const dropped = fs.readFileSync(path.join(fixtures, "logger-en.csv"));
await page.evaluate((bytes) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(bytes)], "logger-en.csv", { type: "text/csv" }));
    document.body.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
}, [...dropped]);
await page.waitForFunction(() => document.getElementById("reihe").innerHTML.includes("probe 1"));
if (await page.$eval("#reihe", (e) => e.innerHTML.replaceAll("&nbsp;", "\u00a0"))
    !== nativeSeries(path.join(fixtures, "logger-en.csv"), "--zusammenfassung")) {
    fail("a dropped file's summary differs from the native one");
}
await loadSeries(path.join(fixtures, "logger-de.csv"));
// Another column chosen: no time column, so no first and last time, and
// the dots in one colour.
await page.select("#reihe-spalte-zeit", "-1");
await page.waitForFunction(() => !document.getElementById("reihe").hidden
    && document.getElementById("reihe-spalte-zeit").value === "-1" && document.getElementById("reihe-von") === null);
const untimed = await page.evaluate(() => new Set([...document.querySelectorAll("#reihe-punkte circle")]
    .map((c) => c.getAttribute("fill"))).size);
if (untimed !== 1) {
    fail(`with no time column the dots have ${untimed} colours`);
}
// Two transmitters in one file: the first taken, the other chosen in the
// select, never mixed. By hand: "Wohnzimmer" is warmest at 21.5 °C, "Bad"
// at 23.8 °C, three lines each.
await loadSeries(path.join(fixtures, "empfaenger-sender.csv"));
const sensorShown = () => page.evaluate(() => Object.fromEntries(["sensor", "verwendet", "t-max"]
    .map((key) => [key, document.querySelector(`[data-groesse="${key}"]`)?.dataset.wert])));
const firstSensor = await sensorShown();
await page.select("#reihe-sensor", "1");
await page.waitForFunction(() => !document.getElementById("reihe").hidden
    && document.querySelector('[data-groesse="sensor"]')?.dataset.wert === "Bad");
const otherSensor = await sensorShown();
for (const [got, name, tMax] of [[firstSensor, "Wohnzimmer", 21.5], [otherSensor, "Bad", 23.8]]) {
    if (got.sensor !== name || got.verwendet !== "3" || Math.abs(Number(got["t-max"]) - tMax) > 1e-5) {
        fail(`the sensor ${name}: ${JSON.stringify(got)}`);
    }
}

// At 360 px each column's label stands on the row of its select.
await page.setViewport({ width: 360, height: 740 });
const torn = await page.evaluate(() => [...document.querySelectorAll(".spalten label")].filter((label) => {
    const l = label.getBoundingClientRect();
    const s = document.getElementById(label.htmlFor).getBoundingClientRect();
    return !(l.bottom > s.top && l.top < s.bottom && l.right <= s.left);
}).map((label) => label.htmlFor));
if (torn.length > 0 || await page.$$eval(".spalten label", (e) => e.length) !== 4) {
    fail(`labels torn from their selects at 360 px: ${torn.join(", ")}`);
}

// The README's cellar year at sea level, after the summer cellar's reading
// with both comparisons: the series' diagram keeps each number with its
// unit in its title, description and labels; and Chromium prints it all,
// the reading, its comparisons, the series' summary and its charts, on
// one A4 page. In print at the page's width (A4 less its margins, 186 mm
// by 96 px an inch): the date, time and place at the top, no empty field,
// no table torn across columns, each chart whole.
await page.setViewport({ width: 1280, height: 900 });
await calculate(page, comparisons[1][1], comparisons[1][2]);
await loadSeries(path.join(fixtures, "keller-2026.csv"));
const seriesBroken = await page.evaluate((broken) => [...document.querySelectorAll("#reihe-diagramm svg :is(title, desc, text)")]
    .flatMap((e) => e.textContent.match(new RegExp(broken, "g")) || []), brokenUnit.source);
if (seriesBroken.length > 0) {
    fail(`the series' diagram tears numbers from their units: ${seriesBroken.join(" | ")}`);
}
let printedSeries = "not made";
if (browserName === "chromium") {
    const pdf = Buffer.from(await page.pdf({ format: "A4", preferCSSPageSize: true })).toString("latin1");
    const pages = (pdf.match(/\/Type\s*\/Page\b(?!s)/g) || []).length;
    printedSeries = `${pages} page${pages === 1 ? "" : "s"}`;
    await page.setViewport({ width: Math.round(186 / 25.4 * 96), height: Math.round(277 / 25.4 * 96) });
    await page.emulateMediaType("print");
    const laid = await page.evaluate(() => {
        const shown = (e) => e !== null && e.getClientRects().length > 0;
        const record = document.getElementById("protokoll");
        return {
            first: shown(record) && record.getBoundingClientRect().bottom <= document.getElementById("eingabe").getBoundingClientRect().top,
            empty: [...document.querySelectorAll("input")].filter((e) => shown(e) && e.type !== "file" && e.value === "")
                .map((e) => e.id),
            torn: [...document.querySelectorAll("#reihe table, #vergleich table")]
                .filter((e) => e.getClientRects().length !== 1).map((e) => e.id || e.rows[0].textContent),
            charts: ["#diagramm svg", "#reihe-zeit", "#reihe-diagramm svg"]
                .filter((q) => document.querySelector(q)?.getClientRects().length !== 1),
        };
    });
    await page.emulateMediaType(null);
    await page.setViewport({ width: 1280, height: 900 });
    if (pages !== 1 || !laid.first || laid.empty.length > 0 || laid.torn.length > 0 || laid.charts.length > 0) {
        fail(`the printout with a series: ${printedSeries}, ${JSON.stringify(laid)}`);
    }
}

// Nothing went wrong on the page, from its first load to the last case.
// That each listener hears its kind shows a copy of the page broken on
// purpose: an inline script, allowed by the policy, that logs an error or
// throws one; an image that the policy forbids.
const heardCounts = [heard.console.length, heard.page.length, heard.policy.length];
for (const [kind, list] of Object.entries(heard)) {
    if (list.length > 0) {
        fail(`${kind === "policy" ? "policy violations" : `${kind} errors`}: ${list.slice(0, 3).map((m) => m.slice(0, 160)).join(" | ")}`);
    }
}
const pageText = fs.readFileSync(pagePath, "utf8");
function broken(kind, markup) {
    const script = /^<script>(.*)<\/script>$/s.exec(markup);
    const hash = script ? `'sha256-${crypto.createHash("sha256").update(script[1]).digest("base64")}' ` : "";
    const file = path.join(scratch, `broken-${kind}.html`);
    fs.writeFileSync(file, pageText.replace("script-src ", `script-src ${hash}`).replace("<main>", `<main>${markup}`));
    return pathToFileURL(file).href;
}
const brokenCopies = [
    ["console", "<script>console.error('broken on purpose')</script>"],
    ["page", "<script>throw new Error('broken on purpose')</script>"],
    ["policy", "<img alt=\"\" src=\"data:image/gif;base64,R0lGODlhAQABAAAAACw=\">"],
];
for (const [kind, markup] of brokenCopies) {
    const probePage = await browser.newPage();
    const probeHeard = await listen(probePage);
    await probePage.goto(broken(kind, markup));
    await probePage.waitForSelector("#berechnen:not([disabled])");
    for (let i = 0; i < 100 && probeHeard[kind].length === 0; i += 1) {
        await new Promise((resolve) => setTimeout(resolve, 20));
    }
    if (probeHeard[kind].length === 0) {
        fail(`the ${kind} listener did not hear a page broken on purpose`);
    }
    await probePage.close();
}

// Every request seen was the page's own or a blob: URL. That the listener
// sees requests at all shows a probe afterwards: a page on this machine's
// loopback, where nothing answers. (Firefox reports no file: requests.)
const foreign = requests.filter((url) => url !== pageUrl && !url.startsWith("blob:"));
if (foreign.length > 0) {
    fail(`requests beyond the page and its blob: URLs: ${foreign.join(" ")}`);
}
const seen = requests.length;
const probe = "http://127.0.0.1:45678/probe";
await page.goto(probe).catch(() => {});
for (let i = 0; i < 100 && !requests.includes(probe); i += 1) {
    await new Promise((resolve) => setTimeout(resolve, 20));
}
if (!requests.includes(probe)) {
    fail("the request listener did not see the probe");
}
const version = await browser.version();
await browser.close();
fs.rmSync(scratch, { recursive: true, force: true });
const worst = (key) => Math.max(...placed.map((g) => g[key])).toFixed(3);
console.log(`${version}: ${sets.length + 1} readings compared, ${differ} differences; `
    + `their diagrams: ${chartsDiffer} differ from the native SVG; state on its curve and isotherm within `
    + `${worst("curve")} and ${worst("isotherm")} px, dew point on the saturation curve within `
    + `${worst("saturation")} px; smallest text at 360 px ${Math.min(...placed.slice(1).map((g) => g.smallestText)).toFixed(1)} px; `
    + `${comparisons.length} comparisons, ${comparisonsDiffer} differ from the native program, their points `
    + `on their isotherms and lines within ${comparisonsWorst.toFixed(3)} px; `
    + `air treatment: ${treated} of 2 as the native program; `
    + `${answersChecked} answers in view, focused, with their words and no humidity above 100 %; `
    + `fog named: ${fog.keys.includes("nebel") ? "yes" : "NO"}; `
    + `print: ${printed}; with the cellar's year: ${printedSeries}; `
    + `${seriesFiles.length} series, ${seriesDiffer} differ from the native program, their dots within ${seriesFar.toFixed(3)} px; `
    + `${seriesRefused} of ${badFiles.length} bad files refused as expected; `
    + `${refused} of ${refusals.length} refusals as expected; axe violations ${violations}; `
    + `the page's requests: ${seen} (${requests.filter((u) => u === pageUrl).length} of the page itself, `
    + `${requests.filter((u) => u.startsWith("blob:")).length} blob:, ${foreign.length} other), `
    + `and the probe's ${requests.includes(probe) ? "seen" : "NOT seen"}; `
    + `console errors ${heardCounts[0]}, page errors ${heardCounts[1]}, policy violations ${heardCounts[2]}`);
process.exit(failures === 0 ? 0 : 1);
