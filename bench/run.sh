#!/usr/bin/env bash
# Builds the project and runs the grid benchmark on a throwaway MariaDB server, as the tests do:
#   bash bench/run.sh [rows]      (100,000 rows unless told; 1000000 for a large firm's ledger)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-packages.sh
bash scripts/build.sh >/dev/null

# shellcheck source=scripts/test-server.sh
source scripts/test-server.sh

"${BUILD_DIR:-build}/bin/bench_grid" "$@"
