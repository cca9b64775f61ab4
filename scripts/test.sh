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
