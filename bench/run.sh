#!/usr/bin/env bash
# Builds the project and runs a benchmark on a throwaway MariaDB server, as the tests do:
#   bash bench/run.sh [rows]      the grid (100,000 rows unless told; 1000000 for a large firm's ledger)
#   bash bench/run.sh customers   the customer list of a firm with 20,000 customers
#   bash bench/run.sh sites       the site list of a firm with 50,000 sites
#   bash bench/run.sh stock       the stock reports and checks of a firm with 1,000,000 stock movements
#   bash bench/run.sh service     the fault list of a firm with 200,000 faults and 1,000,000 lines
#   bash bench/run.sh maintenance the due list and checklists of a firm with 50,000 sites and 5,000,000 checklist rows
#   bash bench/run.sh workorders  the planning window, the work-order list over 600,000 plans and the plan of 5,000 sites
#   bash bench/run.sh invoices    the invoice list and report over 200,000 invoices, and saving an invoice
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-packages.sh
bash scripts/build.sh >/dev/null

# shellcheck source=scripts/test-server.sh
source scripts/test-server.sh

if [ "${1:-}" = customers ]; then
  "${BUILD_DIR:-build}/bin/bench_customer_list"
elif [ "${1:-}" = sites ]; then
  "${BUILD_DIR:-build}/bin/bench_site_list"
elif [ "${1:-}" = stock ]; then
  "${BUILD_DIR:-build}/bin/bench_stock"
elif [ "${1:-}" = service ]; then
  "${BUILD_DIR:-build}/bin/bench_service"
elif [ "${1:-}" = maintenance ]; then
  "${BUILD_DIR:-build}/bin/bench_maintenance"
elif [ "${1:-}" = workorders ]; then
  "${BUILD_DIR:-build}/bin/bench_workorders"
elif [ "${1:-}" = invoices ]; then
  "${BUILD_DIR:-build}/bin/bench_invoices"
else
  "${BUILD_DIR:-build}/bin/bench_grid" "$@"
fi
