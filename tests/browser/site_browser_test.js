// The family web site in a real browser: Debian's chromium, headless, driven by puppeteer-core.
// Usage: node site_browser_test.js SITE_DIR NODE_MODULES SHOT_DIR
// Searches and follows a result, walks person -> parent/spouse/child and back, opens a photo,
// crawls every page (no console error, no link to a missing file), reads the page without
// JavaScript, takes screenshots at 360x800 and 1280x900 and runs axe-core.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { pathToFileURL, fileURLToPath } = require("url");

const [siteDir, modules, shotDir] = process.argv.slice(2);
const puppeteer = require(path.join(modules, "puppeteer-core"));
const axePath = path.join(modules, "axe-core", "axe.min.js");

const failures = [];
function check(ok, message) {
  if (!ok) failures.push(message);
}

function pageUrl(relative) {
  return pathToFileURL(path.join(siteDir, relative)).href;
}

async function main() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "stamkijker-chromium-"));
  const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile,
                "--allow-file-access-from-files"];
  if (process.geteuid && process.geteuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", args,
                                           headless: true, userDataDir: profile });
  try {
    const page = await browser.newPage();
    const problems = [];
    page.on("console", (m) => { if (m.type() === "error") problems.push(page.url() + ": " + m.text()); });
    page.on("pageerror", (e) => problems.push(page.url() + ": " + e.message));
    page.on("requestfailed", (r) => problems.push(page.url() + ": cannot load " + r.url()));
    await page.setViewport({ width: 1280, height: 900 });

    // Search: type a name, the result list answers, follow the first result.
    await page.goto(pageUrl("index.html"));
    check((await page.$eval("html", (h) => h.lang)) === "nl", "index.html: lang is not nl");
    await page.type("#zoekveld", "hendrik korv");
    await page.waitForSelector("#zoekresultaten a");
    const first = await page.$eval("#zoekresultaten a", (a) => [a.textContent, a.href]);
    check(/Hendrik/.test(first[0]) && /Korvel/.test(first[0]), "search: first result " + first[0]);
    const typedDiacritics = await page.evaluate(async () => {
      const field = document.getElementById("zoekveld");
      field.value = "DANIEL";
      field.dispatchEvent(new Event("input"));
      return Array.from(document.querySelectorAll("#zoekresultaten a")).map((a) => a.textContent);
    });
    check(typedDiacritics.some((t) => t.includes("Dani\u00ebl")), "search: DANIEL finds no Daniël");
    await page.type("#zoekveld", "");
    await page.evaluate(() => {
      const field = document.getElementById("zoekveld");
      field.value = "hendrik korv";
      field.dispatchEvent(new Event("input"));
    });
    await Promise.all([page.waitForNavigation(), page.click("#zoekresultaten a")]);
    check(page.url() === first[1], "search: the result opened " + page.url());

    // Person -> parent, spouse, child and back, on a person who has all three.
    const people = fs.readdirSync(path.join(siteDir, "personen"));
    let walker = null;
    for (const file of people) {
      const html = fs.readFileSync(path.join(siteDir, "personen", file), "utf8");
      if (html.includes("Vader: <a") && html.includes("<h4>Met <a") && html.includes("class=\"kinderen\"")) {
        walker = file;
        break;
      }
    }
    check(walker !== null, "no person with a father, a spouse and a child");
    if (walker) {
      for (const selector of ["ul.ouders a", "section.huwelijk h4 a", "ol.kinderen a"]) {
        await page.goto(pageUrl("personen/" + walker));
        const target = await page.$eval(selector, (a) => a.href);
        await Promise.all([page.waitForNavigation(), page.click(selector)]);
        check(page.url() === target, selector + ": opened " + page.url());
        check(fs.existsSync(fileURLToPath(page.url())), selector + ": no such page");
        await page.goBack();
        check(page.url() === pageUrl("personen/" + walker), selector + ": back gave " + page.url());
      }
    }

    // A photo: its thumbnail opens the view with its picture.
    const withPhoto = people.find((f) =>
      fs.readFileSync(path.join(siteDir, "personen", f), "utf8").includes("-klein.jpg"));
    check(withPhoto !== undefined, "no person page with a photo");
    if (withPhoto) {
      await page.goto(pageUrl("personen/" + withPhoto));
      await Promise.all([page.waitForNavigation(), page.click("figure a")]);
      check(/fotos\/\d+\.html$/.test(page.url()), "photo: opened " + page.url());
      const size = await page.$eval("figure.foto img", (img) => [img.complete, img.naturalWidth]);
      check(size[0] && size[1] > 0, "photo: the view did not load");
    }

    // Every page: loads without a console error, every link and picture names a file there.
    const seen = new Set(["index.html"]);
    const queue = ["index.html"];
    while (queue.length > 0) {
      const relative = queue.shift();
      await page.goto(pageUrl(relative));
      const links = await page.$$eval("a[href], img[src], link[href], script[src]", (els) =>
        els.map((e) => e.getAttribute("href") || e.getAttribute("src")));
      for (const link of links) {
        if (link.startsWith("#")) continue;
        check(!/^[a-z]+:/i.test(link), relative + ": outside resource " + link);
        const file = path.normalize(path.join(path.dirname(relative), link.split("#")[0]));
        const there = fs.existsSync(path.join(siteDir, file));
        check(there, relative + ": missing " + link);
        if (there && file.endsWith(".html") && !seen.has(file)) {
          seen.add(file);
          queue.push(file);
        }
      }
    }
    const written = ["personen", "namen", "nakomelingen"].reduce(
      (n, d) => n + fs.readdirSync(path.join(siteDir, d)).length, 1);
    check(seen.size >= written, "crawl reached " + seen.size + " of " + written + " pages");
    check(problems.length === 0, "console: " + problems.slice(0, 5).join("; "));

    // Screenshots and axe-core on the index and a person page, at both sizes.
    const person = walker || "1.html";
    for (const [w, h] of [[360, 800], [1280, 900]]) {
      await page.setViewport({ width: w, height: h });
      for (const [name, relative] of [["index", "index.html"], ["persoon", "personen/" + person]]) {
        await page.goto(pageUrl(relative));
        const wide = await page.evaluate(() => document.documentElement.scrollWidth);
        check(wide <= w, relative + " at " + w + " px scrolls sideways (" + wide + " px)");
        await page.screenshot({ path: path.join(shotDir, name + "-" + w + "x" + h + ".png"), fullPage: true });
        await page.addScriptTag({ path: axePath });
        const found = await page.evaluate(async () => (await axe.run()).violations
          .filter((v) => v.impact === "serious" || v.impact === "critical")
          .map((v) => v.id + ": " + v.nodes.length));
        check(found.length === 0, "axe " + relative + " at " + w + " px: " + found.join(", "));
      }
    }

    // Without JavaScript the search box says that it needs it; the rest is there.
    const plain = await browser.newPage();
    await plain.setJavaScriptEnabled(false);
    await plain.goto(pageUrl("index.html"));
    const help = await plain.$eval("#zoekuitleg", (p) => p.textContent);
    check(help.includes("alleen met JavaScript"), "without JavaScript: " + help);
    check((await plain.$$("ul.namen a")).length > 0, "without JavaScript: no surname index");
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  if (failures.length > 0) {
    for (const f of failures) console.error("FAIL " + f);
    process.exit(1);
  }
  console.log("site in chromium: all checks passed");
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
