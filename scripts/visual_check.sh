#!/usr/bin/env bash
# The visual check of table drawing (not run by CI): writes the check workbook, draws its range
# A1:F30 as the system does into an SVG view and screenshots it with headless Chromium, renders
# the same range with LibreOffice, and leaves the two pictures side by side to compare by eye.
#
#   ./scripts/visual_check.sh [build folder]   (default build/release; pictures in it, visual/)
#
# Needs Debian's chromium, libreoffice-calc and poppler-utils.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/release}"
for tool in chromium soffice pdftoppm; do
  if ! command -v "$tool" >/dev/null; then
    echo "missing $tool: apt-get install chromium libreoffice-calc poppler-utils" >&2
    exit 1
  fi
done
cmake --build "$build" --target visual_check_workbook draw_range_svg
out="$build/visual"
rm -rf "$out"
mkdir -p "$out"
export GRIDMARQ_ROOT="$out/platform-root"

"$build/tools/visual_check_workbook" "$out/check.xlsx"
"$build/tools/draw_range_svg" "$out/check.xlsx" Check '$A$1:$F$30' "$out/drawn.svg"

# The view is drawn on black as the CAD view shows it, shot at its own size; a fresh profile
# every run.
size="$(sed -n '1s/.* width="\([0-9]*\)" height="\([0-9]*\)".*/\1,\2/p' "$out/drawn.svg")"
profile="$(mktemp -d)"
trap 'rm -rf "$profile"' EXIT
sandbox=()
if [ "$(id -u)" = 0 ]; then sandbox=(--no-sandbox); fi
chromium --headless --disable-gpu --disable-background-networking --no-first-run \
  --user-data-dir="$profile" "${sandbox[@]}" --hide-scrollbars --window-size="${size:-1400,1800}" \
  --screenshot="$out/drawn.png" "file://$out/drawn.svg" 2>"$out/chromium.log"

# The workbook's print area is the range; LibreOffice prints it to PDF, one page a sheet.
soffice --headless -env:UserInstallation="file://$profile/lo" --convert-to pdf \
  --outdir "$out" "$out/check.xlsx" >"$out/soffice.log" 2>&1
pdftoppm -png -r 110 -f 1 -l 1 "$out/check.pdf" "$out/excel"

echo "drawn:    $out/drawn.png"
echo "rendered: $(ls "$out"/excel*.png)"
