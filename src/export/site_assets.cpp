/*
 * Keeps a style sheet and a search script as raw string literals in the program and hands out
 * views of them, so neither has to be found on disk. The style lays out the pages and turns the
 * ancestor list into a grid on wide screens. The script looks up the form elements that IndexPage
 * writes and answers from the ZOEKINDEX rows that SearchIndex writes, so element ids and column
 * order must change on both sides together. Both texts are compile-time constants, so the
 * accessors need no set-up or order of calls.
 */
#include "export/site_assets.h"

namespace site {

namespace {

// The kwartierstaat's grid: generation g (0 to 4) in column g + 1; Kekulé number k of
// generation g is row ((k - 2^g) * 16 / 2^g) + 1, spanning 16 / 2^g rows.
constexpr std::string_view kStyle =
    R"css(html { font-family: sans-serif; line-height: 1.45; color: #1a1a1a; background: #fff; }
body { margin: 0 auto; max-width: 72rem; padding: 0 1rem 2rem; }
a { color: #0b4f8a; }
a:focus { outline: 3px solid #e0a000; }
.overslaan { position: absolute; left: -999rem; }
.overslaan:focus { left: 1rem; top: 1rem; background: #fff; padding: .5rem; }
header .site { margin: .75rem 0; font-weight: bold; }
h1 { font-size: 1.6rem; margin: .5rem 0 1rem; }
h2 { font-size: 1.3rem; border-bottom: 1px solid #bbb; margin-top: 2rem; }
h3 { font-size: 1.1rem; }
h4, h5 { font-size: 1rem; margin: .75rem 0 .25rem; }
dl { display: grid; grid-template-columns: max-content 1fr; gap: .25rem 1rem; }
dt { font-weight: bold; }
dd { margin: 0; }
.memo { white-space: normal; }
.huwelijk { border-left: 3px solid #ccc; padding-left: .75rem; margin: .5rem 0 1rem; }
table { border-collapse: collapse; width: 100%; display: block; overflow-x: auto; }
caption { text-align: left; font-weight: bold; margin: .5rem 0; }
th, td { border: 1px solid #ccc; padding: .25rem .5rem; text-align: left; vertical-align: top; }
.fotos { display: flex; flex-wrap: wrap; gap: .75rem; }
figure { margin: 0; max-width: 200px; }
figure img { max-width: 100%; height: auto; display: block; }
figcaption { font-size: .9rem; }
.foto img { max-width: 100%; height: auto; }
input[type=search] { font-size: 1rem; padding: .4rem; width: 100%; max-width: 28rem; box-sizing: border-box; }
label { display: block; margin-bottom: .25rem; }
.namen { columns: 14rem; padding-left: 1.2rem; }
.kwartier { list-style: none; padding: 0; }
.kwartier li { border: 1px solid #aaa; border-radius: 4px; padding: .3rem .5rem; margin: .25rem 0; }
.kwartier li::before { display: block; font-size: .8rem; color: #555; }
.kwartier .g0::before { content: "Persoon"; }
.kwartier .g1::before { content: "Ouder"; }
.kwartier .g2::before { content: "Grootouder"; }
.kwartier .g3::before { content: "Overgrootouder"; }
.kwartier .g4::before { content: "Betovergrootouder"; }
@media (min-width: 60rem) {
  .kwartier { display: grid; grid-template-columns: repeat(5, 1fr); grid-template-rows: repeat(16, minmax(2.6rem, auto)); gap: .25rem; }
  .kwartier li { margin: 0; display: flex; flex-direction: column; justify-content: center; font-size: .9rem; }
  .kwartier li::before { display: none; }
)css"
    R"css(  .k1 { grid-column: 1; grid-row: 1 / span 16; }
  .k2 { grid-column: 2; grid-row: 1 / span 8; } .k3 { grid-column: 2; grid-row: 9 / span 8; }
  .k4 { grid-column: 3; grid-row: 1 / span 4; } .k5 { grid-column: 3; grid-row: 5 / span 4; }
  .k6 { grid-column: 3; grid-row: 9 / span 4; } .k7 { grid-column: 3; grid-row: 13 / span 4; }
  .k8 { grid-column: 4; grid-row: 1 / span 2; } .k9 { grid-column: 4; grid-row: 3 / span 2; }
  .k10 { grid-column: 4; grid-row: 5 / span 2; } .k11 { grid-column: 4; grid-row: 7 / span 2; }
  .k12 { grid-column: 4; grid-row: 9 / span 2; } .k13 { grid-column: 4; grid-row: 11 / span 2; }
  .k14 { grid-column: 4; grid-row: 13 / span 2; } .k15 { grid-column: 4; grid-row: 15 / span 2; }
  .k16 { grid-column: 5; grid-row: 1; } .k17 { grid-column: 5; grid-row: 2; }
  .k18 { grid-column: 5; grid-row: 3; } .k19 { grid-column: 5; grid-row: 4; }
  .k20 { grid-column: 5; grid-row: 5; } .k21 { grid-column: 5; grid-row: 6; }
  .k22 { grid-column: 5; grid-row: 7; } .k23 { grid-column: 5; grid-row: 8; }
  .k24 { grid-column: 5; grid-row: 9; } .k25 { grid-column: 5; grid-row: 10; }
  .k26 { grid-column: 5; grid-row: 11; } .k27 { grid-column: 5; grid-row: 12; }
  .k28 { grid-column: 5; grid-row: 13; } .k29 { grid-column: 5; grid-row: 14; }
  .k30 { grid-column: 5; grid-row: 15; } .k31 { grid-column: 5; grid-row: 16; }
}
@media print {
  header, .overslaan, #zoekformulier, #zoekuitleg, #zoekresultaten { display: none; }
  a { color: #000; text-decoration: none; }
  body { max-width: none; padding: 0; }
  .kwartier li, figure, .huwelijk { break-inside: avoid; }
}
)css";

// fold lowers the case, replaces special letters, drops diacritics and turns each run of other
// characters into one space; the ZOEKINDEX fields it is compared with must be folded alike.
// readings lists [given, surname] guesses: "jan van smit" gives ["", all], [all, ""], ["jan", "van
// smit"] and ["jan van", "smit"], while a comma fixes the split and puts the surname first. In
// matches one fitting reading is enough; the surname may start column 2 (surname) or column 3
// (prefix and surname). givenMatch only walks forward: "jan p" fits "jan willem pieter", "pieter
// jan" does not.
constexpr std::string_view kScript = R"js((function () {
  "use strict";
  var field = document.getElementById("zoekveld");
  var list = document.getElementById("zoekresultaten");
  var help = document.getElementById("zoekuitleg");
  var form = document.getElementById("zoekformulier");
  if (!field || !list || typeof ZOEKINDEX === "undefined") return;
  help.textContent = "Typ een achternaam (met of zonder voorvoegsel), voornamen, beide of een nummer.";
  var special = { "\u00e6": "ae", "\u0153": "oe", "\u00f8": "o", "\u00f0": "d", "\u0111": "d",
                  "\u00fe": "th", "\u00df": "ss", "\u0192": "f" };
  function fold(text) {
    var t = text.toLowerCase().replace(/[\u00e6\u0153\u00f8\u00f0\u0111\u00fe\u00df\u0192]/g,
                                       function (c) { return special[c]; });
    t = t.normalize("NFD").replace(/[\u0300-\u036f]/g, "");
    return t.replace(/[^a-z0-9]+/g, " ").trim();
  }
  function givenMatch(given, typed) {
    var names = given === "" ? [] : given.split(" ");
    var words = typed.split(" ");
    var g = 0;
    for (var w = 0; w < words.length; ++w) {
      while (g < names.length && names[g].lastIndexOf(words[w], 0) !== 0) ++g;
      if (g === names.length) return false;
      ++g;
    }
    return true;
  }
  function readings(text) {
    var comma = text.indexOf(",");
    if (comma >= 0) {
      var s = fold(text.slice(0, comma)), g = fold(text.slice(comma + 1));
      return s === "" && g === "" ? [] : [[g, s]];
    }
    var f = fold(text);
    if (f === "") return [];
    var all = [["", f], [f, ""]];
    for (var i = f.indexOf(" "); i >= 0; i = f.indexOf(" ", i + 1)) {
      all.push([f.slice(0, i), f.slice(i + 1)]);
    }
    return all;
  }
  function matches(entry, rs) {
    for (var i = 0; i < rs.length; ++i) {
      var g = rs[i][0], s = rs[i][1];
      if ((s === "" || entry[2].lastIndexOf(s, 0) === 0 || entry[3].lastIndexOf(s, 0) === 0) &&
          (g === "" || givenMatch(entry[1], g))) return true;
    }
    return false;
  }
  var most = 200;
  function show(found, total) {
    list.textContent = "";
    for (var i = 0; i < found.length; ++i) {
      var item = document.createElement("li");
      var link = document.createElement("a");
      link.href = "personen/" + found[i][0] + ".html";
      link.textContent = found[i][4];
      item.appendChild(link);
      item.appendChild(document.createTextNode(found[i][5]));
      list.appendChild(item);
    }
    help.textContent = total === 0 ? "Niemand gevonden." :
        total === 1 ? "1 persoon gevonden." :
        total > found.length ? total + " personen gevonden; de eerste " + found.length + " staan hieronder." :
        total + " personen gevonden.";
  }
  function search() {
    var text = field.value;
    if (text.trim() === "") { list.textContent = ""; return; }
    var found = [], total = 0;
    var number = /^\s*(\d{1,9})\s*$/.exec(text);
    if (number) {
      var n = parseInt(number[1], 10);
      for (var k = 0; k < ZOEKINDEX.length; ++k) {
        if (ZOEKINDEX[k][0] === n) { found.push(ZOEKINDEX[k]); total = 1; break; }
      }
      show(found, total);
      return;
    }
    var rs = readings(text);
    for (var j = 0; j < ZOEKINDEX.length && rs.length > 0; ++j) {
      if (matches(ZOEKINDEX[j], rs)) {
        if (found.length < most) found.push(ZOEKINDEX[j]);
        ++total;
      }
    }
    show(found, total);
  }
  field.addEventListener("input", search);
  form.addEventListener("submit", function (event) {
    event.preventDefault();
    var first = list.querySelector("a");
    if (first) window.location.href = first.href;
  });
  search();
})();
)js";

}  // namespace

// A view into static storage, so it can be kept without copying. The sheet is two adjacent
// literals that the compiler joins; the first ends inside the open block for wide screens and the
// second closes it, so their order matters. On a narrow screen the list items stack, each labelled
// with its generation; from 60rem the labels go and each number gets a fixed cell. Number 13 is in
// generation 3, so it stands in column 4 at row (13 - 8) * 2 + 1 = 11, two rows high. An absent
// number leaves its cells empty.
std::string_view StyleSheet() { return kStyle; }
// A view into static storage as well. On each input event the script searches again: one to nine
// digits are looked up as a person number, with at most one hit, and other text goes through
// readings and matches. found stops at 200 rows to keep the list short while total counts on, so
// 350 matches are reported as 350 with the first 200 listed. Text that folds to nothing, such as
// "-", has no readings and finds nobody. Submitting opens the first link in the list instead of
// sending the form, and the closing search() call handles text already in the field when the
// script starts.
std::string_view SearchScript() { return kScript; }

}  // namespace site
