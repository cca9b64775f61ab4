#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite
# in the sanitizer build and in the release build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
jobs="$(nproc)"
for config in Asan Release; do
  dir="$root/build/$(echo "$config" | tr 'A-Z' 'a-z')"
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$config"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
done

# Fuzz the workbook reader for a bounded time with clang's libFuzzer, seeded with a few
# workbooks of the shared corpus; a crash fails the script.
fuzzdir="$root/build/fuzz"
cmake -S "$root" -B "$fuzzdir" -G Ninja -DCMAKE_BUILD_TYPE=Asan -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DGRIDMARQ_FUZZ=ON -DGRIDMARQ_BENCH=OFF
cmake --build "$fuzzdir" -j "$jobs" --target fuzz_workbook_reader fuzz_workbook_parts
seeds="$(mktemp -d)"
trap 'rm -rf "$seeds"' EXIT
corpus="$root/../shared/corpus"
for seed in excel-made/format01.xlsx excel-made/merge_range01.xlsx excel-made/set_column01.xlsx \
  real-world/DateFormatTests.xlsx; do
  if [ -f "$corpus/$seed" ]; then cp "$corpus/$seed" "$seeds/"; fi
done
"$fuzzdir/fuzz/fuzz_workbook_reader" -max_total_time=60 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$fuzzdir/" "$seeds"

# The zip's checksums stop most mutations of a package before its XML, so the parts target
# takes the same workbooks as their parts, one after another, each under its name.
parts="$seeds/parts"
mkdir -p "$parts"
python3 - "$parts" "$seeds"/*.xlsx <<'EOF_PARTS'
import os, sys, zipfile
for path in sys.argv[2:]:
    with zipfile.ZipFile(path) as package:
        chunks = [info.filename.encode() + b"\n" + package.read(info)
                  for info in package.infolist() if not info.is_dir()]
    with open(os.path.join(sys.argv[1], os.path.basename(path) + ".parts"), "wb") as out:
        out.write(b"\n=====\n".join(chunks))
EOF_PARTS
"$fuzzdir/fuzz/fuzz_workbook_parts" -max_total_time=60 -timeout=10 -rss_limit_mb=2048 \
  -max_len=65536 -artifact_prefix="$fuzzdir/" "$parts"
