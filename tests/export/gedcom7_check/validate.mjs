// Validates a GEDCOM 7 file with the independent validator: prints each error and warning, and
// exits 1 when there is an error, 77 when the validator is not installed.
// usage: node validate.mjs MODULES_DIR FILE.ged
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";
import path from "node:path";

const [modules, file] = process.argv.slice(2);
let gedcom;
try {
  gedcom = await import(pathToFileURL(path.join(modules, "@fetsorn/js-gedcom/src/index.js")).href);
} catch (e) {
  console.log(`validator missing: ${e.message}`);
  process.exit(77);
}
const { GEDCStruct, g7ConfGEDC, G7Dataset, G7Lookups, g7validation } = gedcom;

const errors = [];
const warnings = [];
const lookup = new G7Lookups(g7validation, (m) => errors.push(m), (m) => warnings.push(m));
// The 7.0 line grammar lets a payload begin with a blank ("1 NOTE  x"): the delimiter before it
// is one blank, the rest is payload. The parser would read the blanks as one long delimiter.
const config = { ...g7ConfGEDC, delim: /^ +$/ };
const text = readFileSync(file, "utf8");
// G7Dataset.fromString passes its input wrongly; parse in the two steps it means.
const gedc = GEDCStruct.fromString(text, config, (m) => errors.push(m));
// A DATE without payload (a date phrase alone: "2 DATE" then "3 PHRASE ...") is the empty
// DateValue the 7.0 grammar allows, and the validator's date type has a case for it; its parser
// hands the type `undefined`, which it reads as the text "undefined". Give it the empty text.
const emptyDates = (structures) => {
  for (const s of structures) {
    if (s.tag === "DATE" && s.payload === undefined) s.payload = "";
    emptyDates(s.sub ?? []);
  }
};
emptyDates(gedc);
const dataset = G7Dataset.fromGEDC(gedc, lookup);
dataset.validate();
for (const w of warnings) console.log(`warning: ${w}`);
for (const e of errors) console.log(`error: ${e}`);
console.log(`${errors.length} errors, ${warnings.length} warnings`);
process.exit(errors.length === 0 ? 0 : 1);
