# Sourced by the test and benchmark scripts (from the checkout's top folder): starts a throwaway
# MariaDB server on a free loopback port with an administrator account of its own, exports the
# VINKORAL_TEST_DB_* variables that name it, and stops and removes it when the calling script ends.
root=$(pwd)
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
