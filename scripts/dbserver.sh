#!/usr/bin/env bash
# A private MariaDB server in a folder of ours, listening on loopback only.
#   dbserver.sh start DATADIR PORT   create the folder's database on first use, start, wait until ready
#   dbserver.sh stop DATADIR         stop it (waits until it is gone)
#   dbserver.sh sql DATADIR          run SQL from standard input as the server's administrator
#   dbserver.sh running DATADIR      exit 0 when it runs
set -euo pipefail

cmd=${1:?command}; datadir=${2:?data folder}
datadir=$(mkdir -p "$datadir" && cd "$datadir" && pwd)
sock="$datadir/mysqld.sock"
pidfile="$datadir/mysqld.pid"
me=$(id -un)

find_bin() { for b in "$@"; do command -v "$b" >/dev/null 2>&1 && { command -v "$b"; return; }; [ -x "/usr/sbin/$b" ] && { echo "/usr/sbin/$b"; return; }; done; echo "MariaDB program not found: $*" >&2; exit 1; }

running() { [ -f "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null; }

case "$cmd" in
  start)
    port=${3:?port}
    if running; then exit 0; fi
    if [ ! -d "$datadir/mysql" ]; then
      "$(find_bin mariadb-install-db mysql_install_db)" --no-defaults --datadir="$datadir" --user="$me" \
        --auth-root-authentication-method=socket --auth-root-socket-user="$me" --skip-test-db >"$datadir/install.log" 2>&1 \
        || { cat "$datadir/install.log" >&2; exit 1; }
    fi
    "$(find_bin mariadbd mysqld)" --no-defaults --datadir="$datadir" --socket="$sock" --pid-file="$pidfile" \
      --port="$port" --bind-address=127.0.0.1 --skip-name-resolve --user="$me" \
      --log-error="$datadir/server.log" --character-set-server=utf8mb4 --collation-server=utf8mb4_turkish_ci \
      --innodb-buffer-pool-size=128M --innodb-flush-log-at-trx-commit=2 --max-connections=200 \
      --skip-log-bin >/dev/null 2>&1 &
    for _ in $(seq 1 120); do
      if "$(find_bin mariadb-admin mysqladmin)" --no-defaults -S "$sock" -u "$me" ping >/dev/null 2>&1; then exit 0; fi
      sleep 0.5
    done
    echo "The database server did not start; its log:" >&2
    tail -n 30 "$datadir/server.log" >&2 || true
    exit 1
    ;;
  stop)
    running || exit 0
    pid=$(cat "$pidfile")
    "$(find_bin mariadb-admin mysqladmin)" --no-defaults -S "$sock" -u "$me" shutdown >/dev/null 2>&1 || kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 60); do kill -0 "$pid" 2>/dev/null || exit 0; sleep 0.5; done
    kill -9 "$pid" 2>/dev/null || true
    ;;
  sql)
    "$(find_bin mariadb mysql)" --no-defaults -S "$sock" -u "$me" --batch --skip-column-names
    ;;
  running)
    running
    ;;
  *) echo "unknown command: $cmd" >&2; exit 2 ;;
esac
