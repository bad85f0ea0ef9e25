#!/usr/bin/env bash
# Sets up everything and runs every test: missing Debian packages, the build, a throwaway MariaDB
# server on a free loopback port, ctest. The server is stopped and removed afterwards; the exit
# code is ctest's. VINKORAL_SANITIZE=1 runs them on the sanitizer build (./build-sanitize).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/setup-packages.sh
bash scripts/build.sh

# shellcheck source=scripts/test-server.sh
source scripts/test-server.sh

if [ "${VINKORAL_SANITIZE:-0}" = 1 ]; then
  BUILD_DIR=${BUILD_DIR:-build-sanitize}
  # Reports go to the output; a leak report alone does not end a test (Qt keeps some memory until exit).
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
fi
cd "$root/${BUILD_DIR:-build}"
ctest --output-on-failure --timeout 1200 "$@"
