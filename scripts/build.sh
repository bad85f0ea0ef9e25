#!/usr/bin/env bash
# Configures (once) and builds the project into ./build with Ninja and ccache.
# VINKORAL_SANITIZE=1 builds into ./build-sanitize with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
sanitize=()
if [ "${VINKORAL_SANITIZE:-0}" = 1 ]; then
  BUILD_DIR=${BUILD_DIR:-build-sanitize}
  sanitize=(-DVINKORAL_SANITIZE=ON)
fi
BUILD_DIR=${BUILD_DIR:-build}
# Paths relative to the checkout, so a fresh clone elsewhere still finds its objects in the cache.
export CCACHE_BASEDIR="$(pwd)"
export CCACHE_NOHASHDIR=true
# Precompiled headers are included with -include, which ccache can cache once it may ignore the
# header's time stamps and the macros the compiler defines for it.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${sanitize[@]}" "$@"
fi
# A source file added since the last build is found by the glob, but the automatic moc step of
# its target may still count as up to date; dropping its stamp lets it look again (it only
# re-runs moc where something changed).
find "$BUILD_DIR" -path '*_autogen/timestamp' -delete 2>/dev/null || true
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
