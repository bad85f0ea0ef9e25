#!/usr/bin/env bash
# A private MariaDB server in a folder of ours, listening on loopback only.
#   dbserver.sh start DATADIR PORT   create the folder's database on first use, start, wait until ready;
#                                    exit 3 when the port cannot be bound (another program holds it).
#                                    A start that fails leaves no server process behind.
#   dbserver.sh stop DATADIR         stop it (waits until it is gone)
#   dbserver.sh sql DATADIR          run SQL from standard input as the server's administrator
#   dbserver.sh running DATADIR      exit 0 when it runs
# The server reads and writes files (LOAD DATA, SELECT ... INTO OUTFILE) only in DATADIR-files, an
# empty folder of ours; no account of the program holds the right to do so at all.
# VINKORAL_DB_START_WAIT: seconds to wait for the server to answer (default 60).
set -euo pipefail

cmd=${1:?command}; datadir=${2:?data folder}
datadir=$(mkdir -p "$datadir" && cd "$datadir" && pwd)
sock="$datadir/mysqld.sock"
pidfile="$datadir/mysqld.pid"
me=$(id -un)

find_bin() { for b in "$@"; do command -v "$b" >/dev/null 2>&1 && { command -v "$b"; return; }; [ -x "/usr/sbin/$b" ] && { echo "/usr/sbin/$b"; return; }; done; echo "MariaDB program not found: $*" >&2; exit 1; }

running() { [ -f "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null; }

# Ends one process: asks first, then waits up to 30 s, then forces it.
end_process() {
  local pid=$1
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 1 60); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.5; done
  kill -9 "$pid" 2>/dev/null || true
}

case "$cmd" in
  start)
    port=${3:?port}
    if running; then exit 0; fi
    files="$datadir-files"
    mkdir -p "$files"
    chmod 700 "$files"
    if [ ! -d "$datadir/mysql" ]; then
      "$(find_bin mariadb-install-db mysql_install_db)" --no-defaults --datadir="$datadir" --user="$me" \
        --auth-root-authentication-method=socket --auth-root-socket-user="$me" --skip-test-db >"$datadir/install.log" 2>&1 \
        || { cat "$datadir/install.log" >&2; exit 1; }
    fi
    admin=$(find_bin mariadb-admin mysqladmin)
    log="$datadir/server.log"
    log_from=$(( $( [ -f "$log" ] && stat -c %s "$log" || echo 0) + 1 ))
    "$(find_bin mariadbd mysqld)" --no-defaults --datadir="$datadir" --socket="$sock" --pid-file="$pidfile" \
      --port="$port" --bind-address=127.0.0.1 --skip-name-resolve --user="$me" \
      --log-error="$log" --character-set-server=utf8mb4 --collation-server=utf8mb4_turkish_ci \
      --innodb-buffer-pool-size=128M --innodb-flush-log-at-trx-commit=2 --max-connections=200 \
      --secure-file-priv="$files" --skip-log-bin >/dev/null 2>&1 &
    pid=$!
    # Until the server answers, leaving this script for any reason ends the server it started.
    ready=0
    trap '[ "$ready" = 1 ] || end_process "$pid"' EXIT
    wait_s=${VINKORAL_DB_START_WAIT:-60}
    for _ in $(seq 1 $((wait_s * 2))); do
      if ! kill -0 "$pid" 2>/dev/null; then
        if tail -c +"$log_from" "$log" 2>/dev/null | grep -q -e "Bind on TCP/IP port" -e "Address already in use"; then
          echo "Port $port is in use by another program." >&2
          exit 3
        fi
        echo "The database server ended at start; its log:" >&2
        tail -c +"$log_from" "$log" 2>/dev/null | tail -n 30 >&2 || true
        exit 1
      fi
      if "$admin" --no-defaults -S "$sock" -u "$me" ping >/dev/null 2>&1; then
        ready=1
        exit 0
      fi
      sleep 0.5
    done
    echo "The database server did not answer within $wait_s s and was stopped; its log:" >&2
    tail -c +"$log_from" "$log" 2>/dev/null | tail -n 30 >&2 || true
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
