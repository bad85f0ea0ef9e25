#!/usr/bin/env bash
# Sets up everything and runs every test: missing Debian packages, the build, a throwaway MariaDB
# server on a free loopback port, ctest. The server is stopped and removed afterwards; the exit
# code is ctest's.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/setup-packages.sh
bash scripts/build.sh

datadir=$(mktemp -d /tmp/vinkoral-testdb.XXXXXX)
cleanup() {
  bash "$root/scripts/dbserver.sh" stop "$datadir" || true
  rm -rf "$datadir"
}
trap cleanup EXIT

port=$(bash scripts/free-port.sh 33400)
bash scripts/dbserver.sh start "$datadir" "$port"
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

cd "$root/build"
ctest --output-on-failure --timeout 1200 "$@"
