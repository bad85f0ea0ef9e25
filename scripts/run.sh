#!/usr/bin/env bash
# Sets up everything and starts Vinkoral on a private MariaDB server with a ready demo company.
#   program folder (P):  $VINKORAL_HOME, default ~/.local/share/vinkoral
#   database server:     P/mariadb, 127.0.0.1, port $VINKORAL_DB_PORT (default 33306)
# The first run creates the server, the program's two database accounts, the databases and the user
# "admin" with a generated password, which it prints once and keeps in P/admin-password.txt
# (readable by you only). The server stops when the program ends.
set -euo pipefail
cd "$(dirname "$0")/.."

home=${VINKORAL_HOME:-$HOME/.local/share/vinkoral}
port=${VINKORAL_DB_PORT:-33306}
mkdir -p "$home"
chmod 700 "$home"
datadir="$home/mariadb"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Vinkoral is a desktop program and this session has no display (DISPLAY is not set)." >&2
  echo "Run this command in a desktop session, or under a virtual display:" >&2
  echo "    xvfb-run -a -s '-screen 0 1600x1000x24' bash scripts/run.sh" >&2
  exit 2
fi

bash scripts/setup-packages.sh
bash scripts/build.sh

if ! bash scripts/dbserver.sh running "$datadir"; then
  if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
    echo "Port $port is in use by another program; choose another with VINKORAL_DB_PORT=<port>." >&2
    exit 1
  fi
fi
# A new server folder knows no program account yet: settings written for an older one are void.
[ -d "$datadir/mysql" ] || rm -f "$home/mysql.config"
# The stop is armed before the start, so a start that fails half way leaves nothing running.
trap 'bash scripts/dbserver.sh stop "$datadir"' EXIT
if ! bash scripts/dbserver.sh start "$datadir" "$port"; then
  echo "The database server could not be started (port $port; choose another with VINKORAL_DB_PORT=<port>)." >&2
  exit 1
fi

# The server's administrator is this system user, reached through the server's socket. With it the
# installer makes (or brings up to date) the program's own account, with rights on the program's
# databases only, and the report account that free reports run on (SELECT on the company
# databases); their passwords live only in P/mysql.config. A folder made by an older version of this
# script keeps its program account and password, which lose the rights they no longer need.
build/bin/vinkoral-setup --home "$home" --host 127.0.0.1 --port "$port" --user vinkoral --account-host 127.0.0.1 \
  --server-admin "$(id -un)" --server-admin-socket "$datadir/mysqld.sock" --save-config \
  --admin-password-file "$home/admin-password.txt" --company-name "Demo Asansör Ltd. Şti." --demo-data

echo "Starting Vinkoral (program folder $home; user: admin, password in $home/admin-password.txt)"
build/bin/vinkoral --home "$home" "$@"
