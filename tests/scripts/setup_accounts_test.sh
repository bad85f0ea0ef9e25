#!/usr/bin/env bash
# vinkoral-setup with a server administrator, as run.sh and a firm's administrator use it, on the
# test server of scripts/test.sh (its account is the administrator here): a new folder gets both
# accounts and their passwords in mysql.config, a second run changes nothing, an account left with
# every right on the server by an older installation is brought back to its own databases, and
# generated passwords are never made without a place to keep them.
#   setup_accounts_test.sh <path of vinkoral-setup>
set -euo pipefail

setup=${1:?path of vinkoral-setup}
: "${VINKORAL_TEST_DB_PORT:?no test database server: run the tests through scripts/test.sh}"
host=${VINKORAL_TEST_DB_HOST:-127.0.0.1}
work=$(mktemp -d /tmp/vinkoral-setuptest.XXXXXX)
prefix="c$(printf '%06x' $((RANDOM * RANDOM % 16777216)))_"
program="${prefix}app"
report="${prefix}rep"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

admin_sql() {
  MYSQL_PWD="$VINKORAL_TEST_DB_PASSWORD" mariadb --no-defaults -h "$host" -P "$VINKORAL_TEST_DB_PORT" \
    -u "$VINKORAL_TEST_DB_USER" --batch --skip-column-names --raw -e "$1"
}
cleanup() {
  admin_sql "DROP USER IF EXISTS '$program'@'%'; DROP USER IF EXISTS '$report'@'%';
             DROP DATABASE IF EXISTS \`${prefix}vinkoral\`; DROP DATABASE IF EXISTS \`${prefix}demo_2026\`;" || true
  rm -rf "$work"
}
trap cleanup EXIT

run_setup() {
  VINKORAL_SERVER_ADMIN_PASSWORD="$VINKORAL_TEST_DB_PASSWORD" "$setup" --home "$work/P" --host "$host" \
    --port "$VINKORAL_TEST_DB_PORT" --prefix "$prefix" --user "$program" --report-user "$report" \
    --server-admin "$VINKORAL_TEST_DB_USER" --year 2026 --admin-password-file "$work/P/admin-password.txt" "$@"
}

# Without a place for the passwords nothing is made.
rc=0
run_setup >"$work/out0" 2>&1 || rc=$?
[ "$rc" -ne 0 ] || fail "accounts were made without --save-config"
[ -z "$(admin_sql "SELECT User FROM mysql.user WHERE User IN ('$program', '$report')")" ] || fail "an account was made without --save-config"

run_setup --save-config >"$work/out1" 2>&1 || fail "first run failed: $(cat "$work/out1")"
grep -q "Veritabanı hesapları hazırlandı" "$work/out1" || fail "the accounts are not reported: $(cat "$work/out1")"
[ -s "$work/P/mysql.config" ] || fail "no mysql.config"
! grep -q "$report" "$work/P/mysql.config" || fail "mysql.config is not scrambled"
grants=$(admin_sql "SHOW GRANTS FOR '$program'@'%'; SHOW GRANTS FOR '$report'@'%'" | sed 's/ IDENTIFIED BY PASSWORD .*//')
expected="GRANT USAGE ON *.* TO \`$program\`@\`%\`
GRANT ALL PRIVILEGES ON \`${prefix%_}\\_%\`.* TO \`$program\`@\`%\`
GRANT USAGE ON *.* TO \`$report\`@\`%\`
GRANT SELECT ON \`${prefix%_}\\_demo\\_2026\`.* TO \`$report\`@\`%\`"
[ "$grants" = "$expected" ] || fail "grants after the first run:
$grants
expected
$expected"
definers=$(admin_sql "SELECT DISTINCT DEFINER FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA LIKE '${prefix%_}\\_%'")
[ "$definers" = "$program@%" ] || fail "routines are defined by '$definers', not by the program account"

run_setup --save-config >"$work/out2" 2>&1 || fail "second run failed: $(cat "$work/out2")"
grep -q "Zaten kurulu: hiçbir şey değişmedi." "$work/out2" || fail "a second run changed something: $(cat "$work/out2")"

# An older installation gave the program account every right on the server.
admin_sql "GRANT ALL PRIVILEGES ON *.* TO '$program'@'%' WITH GRANT OPTION"
run_setup --save-config >"$work/out3" 2>&1 || fail "run on an older installation failed: $(cat "$work/out3")"
now=$(admin_sql "SHOW GRANTS FOR '$program'@'%'; SHOW GRANTS FOR '$report'@'%'" | sed 's/ IDENTIFIED BY PASSWORD .*//')
[ "$now" = "$expected" ] || fail "the older account kept its rights:
$now"
grep -q "Kurulum tamamlandı." "$work/out3" || fail "taking the rights away was not reported as a change"

# The statements for a firm's own server name the same rights.
printed=$("$setup" --home "$work/P" --print-grants --prefix "$prefix" --user "$program" --report-user "$report" --company-db "${prefix}demo_2026")
grep -qxF "GRANT ALL PRIVILEGES ON \`${prefix%_}\\_%\`.* TO '$program'@'%';" <<<"$printed" || fail "printed grants: $printed"
grep -qxF "GRANT SELECT ON \`${prefix%_}\\_demo\\_2026\`.* TO '$report'@'%';" <<<"$printed" || fail "printed grants: $printed"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "vinkoral-setup --server-admin: accounts made, kept, brought back to their rights; grants printed"
