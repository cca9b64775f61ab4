#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite
# in the sanitizer builds (address and undefined behaviour, then threads) and in the release build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
jobs="$(nproc)"
for config in Asan Tsan Release; do
  dir="$root/build/$(echo "$config" | tr 'A-Z' 'a-z')"
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$config"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
done

# Every outside input fuzzed for a bounded time with clang's libFuzzer, all targets at once; a
# crash or a broken round trip fails the script. The whole tree is built with clang as well, so
# that it compiles under both compilers' warnings.
fuzzdir="$root/build/fuzz"
cmake -S "$root" -B "$fuzzdir" -G Ninja -DCMAKE_BUILD_TYPE=Asan -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DGRIDMARQ_FUZZ=ON -DGRIDMARQ_BENCH=OFF
cmake --build "$fuzzdir" -j "$jobs"
seeds="$(mktemp -d)"
trap 'rm -rf "$seeds"' EXIT

# The workbook targets start from a few workbooks of the shared corpus; the others from the
# seeds beside them, copied, since libFuzzer adds what it finds to its first folder.
mkdir -p "$seeds/workbook_reader" "$seeds/workbook_parts"
corpus="$root/../shared/corpus"
for seed in excel-made/format01.xlsx excel-made/merge_range01.xlsx excel-made/set_column01.xlsx \
  real-world/DateFormatTests.xlsx excel-made/textbox01.xlsx real-world/WithTextBox.xlsx; do
  if [ -f "$corpus/$seed" ]; then cp "$corpus/$seed" "$seeds/workbook_reader/"; fi
done
# The zip's checksums stop most mutations of a package before its XML, so the parts target
# takes the same workbooks as their parts, one after another, each under its name.
python3 - "$seeds/workbook_parts" "$seeds/workbook_reader"/*.xlsx <<'EOF_PARTS'
import os, sys, zipfile
for path in sys.argv[2:]:
    with zipfile.ZipFile(path) as package:
        chunks = [info.filename.encode() + b"\n" + package.read(info)
                  for info in package.infolist() if not info.is_dir()]
    with open(os.path.join(sys.argv[1], os.path.basename(path) + ".parts"), "wb") as out:
        out.write(b"\n=====\n".join(chunks))
EOF_PARTS
# Drawing parts of every kind, and damaged ones, beside them.
cp "$root/fuzz/seeds/workbook_parts/"*.parts "$seeds/workbook_parts/"
targets="registry_hive design_file archive blob_linkages cell_record level_color_mapping font_map_file"
for target in $targets; do
  cp -r "$root/fuzz/seeds/$target" "$seeds/$target"
done

fuzz() {
  local target="$1"
  shift
  "$fuzzdir/fuzz/fuzz_$target" -max_total_time=60 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$fuzzdir/$target-" "$@" "$seeds/$target" >"$fuzzdir/$target.log" 2>&1
}
declare -A running
fuzz workbook_reader & running[workbook_reader]=$!
fuzz workbook_parts -max_len=65536 & running[workbook_parts]=$!
for target in $targets; do
  fuzz "$target" & running[$target]=$!
done
failed=0
for target in "${!running[@]}"; do
  if ! wait "${running[$target]}"; then
    echo "fuzz_$target failed:"
    tail -n 60 "$fuzzdir/$target.log"
    failed=1
  fi
done
exit "$failed"
