// SPDX-License-Identifier: MIT
// Starting Debian's Chromium or Firefox ESR headless for the page's tests,
// found on PATH or in CHROMIUM or FIREFOX, with a new profile. Run them
// offline (offline.sh): browsers go to the network on their own.
import fs from "node:fs";
import path from "node:path";
import puppeteer from "puppeteer-core";

function onPath(...names) {
    for (const name of names) {
        for (const dir of (process.env.PATH || "").split(path.delimiter)) {
            const candidate = path.join(dir, name);
            if (fs.existsSync(candidate)) {
                return candidate;
            }
        }
    }
    throw new Error(`none of ${names.join(", ")} on PATH`);
}

// launch("chromium" | "firefox", profile, downloads): the browser, saving
// downloads without asking into the directory `downloads`.
export async function launch(name, profile, downloads) {
    if (name === "firefox") {
        return puppeteer.launch({
            headless: true,
            userDataDir: profile,
            browser: "firefox",
            executablePath: process.env.FIREFOX || onPath("firefox-esr", "firefox"),
            extraPrefsFirefox: {
                "browser.download.dir": downloads,
                "browser.download.folderList": 2,
                "browser.download.useDownloadDir": true,
                "browser.download.always_ask_before_handling_new_types": false,
                "browser.download.start_downloads_in_tmp_dir": false,
                "browser.helperApps.neverAsk.saveToDisk": "text/csv",
            },
        });
    }
    // Chromium's sandbox cannot start as root; the project's users are not root.
    const root = process.getuid?.() === 0 ? ["--no-sandbox"] : [];
    const browser = await puppeteer.launch({
        headless: true,
        userDataDir: profile,
        executablePath: process.env.CHROMIUM || onPath("chromium", "chromium-browser"),
        args: [...root, "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
            "--disable-component-update", "--disable-sync"],
    });
    const session = await browser.target().createCDPSession();
    await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    return browser;
}
