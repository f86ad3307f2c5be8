#!/usr/bin/env bash
# The sample family's web site in chromium (site_browser_test.js). Skips (77) when node,
# chromium or the npm packages (scripts/install-browser-tests) are missing.
# Usage: site_browser_test.sh KORVELGEN STAMKIJKER_CLI NODE_MODULES WORK_DIR
set -euo pipefail
korvelgen=$1 cli=$2 modules=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)
for need in node /usr/bin/chromium; do
  if ! command -v "$need" >/dev/null 2>&1; then echo "$need is missing: skipped"; exit 77; fi
done
for package in puppeteer-core axe-core; do
  if [ ! -d "$modules/$package" ]; then echo "$package is not installed: skipped"; exit 77; fi
done
rm -rf "$work"
mkdir -p "$work/family" "$work/shots"
"$korvelgen" sample "$work/family" >/dev/null
"$cli" site "$work/family" --out "$work/site" --levenden volledig 2>"$work/site.err"
QT_QPA_PLATFORM=offscreen node "$here/site_browser_test.js" "$work/site" "$modules" "$work/shots"
