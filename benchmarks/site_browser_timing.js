// Times the family web site in Debian's chromium: person pages from disk (navigation start to
// the end of load, as the browser measures it) and the search box's answer to a keystroke on
// the whole family. Usage: node site_browser_timing.js SITE_DIR NODE_MODULES
// Prints "page_ms MAX" and "keystroke_ms MAX".
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { pathToFileURL } = require("url");

const [siteDir, modules] = process.argv.slice(2);
const puppeteer = require(path.join(modules, "puppeteer-core"));

(async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "stamkijker-chromium-"));
  const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile];
  if (process.geteuid && process.geteuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", args,
                                           userDataDir: profile });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 900 });
    const people = fs.readdirSync(path.join(siteDir, "personen"));
    let worstPage = 0;
    // A first page warms the browser up; then every 300th person.
    await page.goto(pathToFileURL(path.join(siteDir, "personen", people[0])).href);
    for (let i = 0; i < people.length; i += 300) {
      await page.goto(pathToFileURL(path.join(siteDir, "personen", people[i])).href);
      const ms = await page.evaluate(() => {
        const t = performance.getEntriesByType("navigation")[0];
        return t.loadEventEnd - t.startTime;
      });
      worstPage = Math.max(worstPage, ms);
    }
    await page.goto(pathToFileURL(path.join(siteDir, "index.html")).href);
    const worstKey = await page.evaluate(() => {
      const field = document.getElementById("zoekveld");
      let worst = 0;
      for (const text of ["k", "ko", "kor", "korv", "korvel", "j", "jan", "jan k", "jan korvel",
                          "smit, j", "van", "van der", "a", "e", "2500"]) {
        const t0 = performance.now();
        field.value = text;
        field.dispatchEvent(new Event("input"));
        document.body.getBoundingClientRect();  // the list laid out
        worst = Math.max(worst, performance.now() - t0);
      }
      return worst;
    });
    console.log("page_ms " + worstPage.toFixed(1));
    console.log("keystroke_ms " + worstKey.toFixed(1));
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
