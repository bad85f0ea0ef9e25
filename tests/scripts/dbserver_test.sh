#!/usr/bin/env bash
# scripts/dbserver.sh on failing starts: a port held by another server gives exit code 3 (test.sh
# then tries another port), a server that does not answer in time is stopped again, and neither
# leaves a server process behind. A server that starts reads and writes files only in its own empty
# folder.
#   dbserver_test.sh <path of dbserver.sh> <path of free-port.sh>
set -euo pipefail

dbserver=${1:?path of dbserver.sh}
freeport=${2:?path of free-port.sh}
work=$(mktemp -d /tmp/vinkoral-dbservertest.XXXXXX)
cleanup() {
  for d in "$work"/*/; do bash "$dbserver" stop "${d%/}" >/dev/null 2>&1 || true; done
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Server processes started on a data folder (by its exact --datadir argument).
processes_of() { pgrep -f -- "--datadir=$1 " || true; }

# A port found free may be taken before the server binds it (exit 3): like test.sh, try the next one.
port=34600
for attempt in 1 2 3 4 5; do
  port=$(bash "$freeport" "$port")
  rc=0
  bash "$dbserver" start "$work/a" "$port" || rc=$?
  [ "$rc" -eq 0 ] && break
  if [ "$rc" -ne 3 ] || [ "$attempt" -eq 5 ]; then echo "FAIL: the first server did not start" >&2; exit 1; fi
  port=$((port + 1))
done
[ -n "$(processes_of "$work/a")" ] || fail "no process for the started server"
files=$(echo "SELECT @@secure_file_priv" | bash "$dbserver" sql "$work/a")
[ "${files%/}" = "$work/a-files" ] || fail "secure_file_priv is '$files', not the server's own folder"
[ "$(stat -c %a "$work/a-files")" = 700 ] || fail "the file folder is not private: $(stat -c %a "$work/a-files")"
[ -z "$(ls -A "$work/a-files")" ] || fail "the file folder is not empty"

# The same port again, from another folder: exit 3 and nothing left running.
rc=0
bash "$dbserver" start "$work/b" "$port" 2>"$work/b.err" || rc=$?
[ "$rc" -eq 3 ] || fail "a taken port gave exit code $rc, not 3: $(cat "$work/b.err")"
[ -z "$(processes_of "$work/b")" ] || fail "a server that could not bind is still running"
bash "$dbserver" running "$work/a" || fail "the first server is gone"

# No answer in time (the same folder on a free port): the server is ended again.
rc=0
VINKORAL_DB_START_WAIT=0 bash "$dbserver" start "$work/b" "$(bash "$freeport" $((port + 1)))" 2>"$work/b.err" || rc=$?
[ "$rc" -ne 0 ] || fail "a server that did not answer in time was reported as started"
grep -q "did not answer" "$work/b.err" || fail "the time-out is not reported: $(cat "$work/b.err")"
[ -z "$(processes_of "$work/b")" ] || fail "a server that did not answer in time is still running"

bash "$dbserver" stop "$work/a"
[ -z "$(processes_of "$work/a")" ] || fail "the stopped server is still running"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "dbserver.sh: taken port, time-out and stop leave no process behind"
