#!/usr/bin/env bash
# Sets up everything and runs every test: missing Debian packages, the build, a throwaway MariaDB
# server on a free loopback port, ctest. The server is stopped and removed afterwards; the exit
# code is ctest's. VINKORAL_SANITIZE=1 runs them on the sanitizer build (./build-sanitize).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/setup-packages.sh
bash scripts/build.sh

base=$(mktemp -d /tmp/vinkoral-testdb.XXXXXX)
datadir=$base/data
cleanup() {
  bash "$root/scripts/dbserver.sh" stop "$datadir" || true
  rm -rf "$base"
}
trap cleanup EXIT

# A port found free can be taken by another program before the server binds it (dbserver.sh then
# exits 3): the start moves on to the next free port.
port=33400
for attempt in 1 2 3 4 5; do
  port=$(bash scripts/free-port.sh "$port")
  rc=0
  bash scripts/dbserver.sh start "$datadir" "$port" || rc=$?
  [ "$rc" -eq 0 ] && break
  if [ "$rc" -ne 3 ] || [ "$attempt" -eq 5 ]; then exit "$rc"; fi
  port=$((port + 1))
done
password=$(head -c 24 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)
bash scripts/dbserver.sh sql "$datadir" <<SQL
CREATE USER 'vktest'@'127.0.0.1' IDENTIFIED BY '$password';
GRANT ALL PRIVILEGES ON *.* TO 'vktest'@'127.0.0.1' WITH GRANT OPTION;
SQL

export VINKORAL_TEST_DB_HOST=127.0.0.1
export VINKORAL_TEST_DB_PORT=$port
export VINKORAL_TEST_DB_USER=vktest
export VINKORAL_TEST_DB_PASSWORD=$password
export VINKORAL_TEST_DB_DATADIR=$datadir

if [ "${VINKORAL_SANITIZE:-0}" = 1 ]; then
  BUILD_DIR=${BUILD_DIR:-build-sanitize}
  # Reports go to the output; a leak report alone does not end a test (Qt keeps some memory until exit).
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
fi
cd "$root/${BUILD_DIR:-build}"
ctest --output-on-failure --timeout 1200 "$@"
