#!/usr/bin/env bash
# Runs the install path of scripts/setup-packages.sh with the package tools replaced by stubs: a
# warm machine never takes that path, so only this shows it failing. The script runs with a PATH
# that holds the stubs and nothing that could install or write anything: dpkg-query answers from a
# list, apt-get, tee, chmod and rm only record their calls, sudo records its call and runs the rest
# with an emptied environment (as sudo's env_reset does), id answers the user id of each case.
#   setup_packages_test.sh <path of setup-packages.sh>
set -euo pipefail

script=$(cd "$(dirname "${1:?path of setup-packages.sh}")" && pwd)/$(basename "$1")
work=$(mktemp -d /tmp/vinkoral-setuptest.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
policy=/usr/sbin/policy-rc.d

fail() { echo "FAIL [$case_name]: $*" >&2; failures=$((failures + 1)); }

# The stubs log to files of this case; the paths are written into them because sudo's stub empties
# the environment.
make_stubs() {
  local bin=$1 log=$2
  mkdir -p "$bin"
  cat >"$bin/dpkg-query" <<EOF
#!/bin/bash
pkg=\${@: -1}
printf '%s\n' "\$pkg" >>"$log/queried"
for p in \$(<"$log/installed"); do
  if [ "\$p" = "\$pkg" ]; then printf 'install ok installed'; exit 0; fi
done
exit 1
EOF
  cat >"$bin/apt-get" <<EOF
#!/bin/bash
printf 'apt-get %s | DEBIAN_FRONTEND=%s\n' "\$*" "\${DEBIAN_FRONTEND-<unset>}" >>"$log/calls"
if [ "\$1" = install ] && [ -e "$log/apt-fails" ]; then exit 100; fi
exit 0
EOF
  cat >"$bin/sudo" <<EOF
#!/bin/bash
printf 'sudo %s\n' "\$*" >>"$log/calls"
exec /usr/bin/env -i PATH="\$PATH" "\$@"
EOF
  cat >"$bin/id" <<EOF
#!/bin/bash
if [ "\$1" = -u ]; then printf '%s\n' "\$(<"$log/uid")"; exit 0; fi
exit 1
EOF
  for tool in tee chmod rm; do
    cat >"$bin/$tool" <<EOF
#!/bin/bash
printf '$tool %s\n' "\$*" >>"$log/calls"
if [ $tool = tee ]; then while IFS= read -r _; do :; done; fi
exit 0
EOF
  done
  chmod +x "$bin"/*
  # Real programs the script needs besides the stubs; nothing else is reachable.
  for tool in grep env; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
}

# run_case NAME UID "INSTALLED PACKAGES" [no-sudo] [apt-fails]: runs the script, leaves its exit
# code in $rc and its logs in $log.
run_case() {
  case_name=$1
  log="$work/$1"
  local bin="$log/bin"
  mkdir -p "$log"
  printf '%s\n' "$2" >"$log/uid"
  printf '%s\n' "$3" >"$log/installed"
  : >"$log/calls"
  : >"$log/queried"
  make_stubs "$bin" "$log"
  shift 3
  for option in "$@"; do
    case $option in
      no-sudo) rm "$bin/sudo" ;;
      apt-fails) : >"$log/apt-fails" ;;
    esac
  done
  rc=0
  /usr/bin/env -u DEBIAN_FRONTEND PATH="$bin" /bin/bash "$script" >"$log/out" 2>&1 || rc=$?
}

calls_of() { grep -E "^$1 " "$log/calls" || true; }
missing_packages() { grep -vxF -f <(tr ' ' '\n' <"$log/installed" | grep .) "$log/queried" || true; }

# apt-get was asked to refresh its lists and to install exactly the packages found missing, with
# the non-interactive front end in its own environment.
check_apt_calls() {
  local apt expected
  apt=$(calls_of apt-get)
  expected="apt-get update -qq | DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq --no-install-recommends $(missing_packages | tr '\n' ' ' | sed 's/ $//') | DEBIAN_FRONTEND=noninteractive"
  [ "$apt" = "$expected" ] || fail "apt-get calls: expected
$expected
got
$apt"
}

# The machine's own policy-rc.d is never touched; one the script adds (through the stubs) is removed
# again at the end.
check_policy() {
  if [ -e "$policy" ]; then
    if grep -q "$policy" "$log/calls"; then fail "the machine's $policy was touched: $(grep "$policy" "$log/calls")"; fi
  else
    grep -qx "tee $policy" "$log/calls" || fail "no service policy was set up while installing"
    [ "$(tail -n 1 "$log/calls")" = "rm -f $policy" ] || fail "the added $policy was not removed at the end"
  fi
}

# As root: no sudo, every package of the list missing.
run_case root 0 ""
[ "$rc" -eq 0 ] || fail "exit code $rc: $(cat "$log/out")"
[ "$(wc -l <"$log/queried")" -gt 10 ] || fail "only $(wc -l <"$log/queried") packages were queried"
grep -qx mariadb-server-core "$log/queried" || fail "mariadb-server-core is not among the packages"
grep -qx mariadb-client "$log/queried" || fail "mariadb-client is not among the packages"
! grep -qx mariadb-server "$log/queried" || fail "mariadb-server (with its system service) is among the packages"
check_apt_calls
[ -z "$(calls_of sudo)" ] || fail "sudo was used as root: $(calls_of sudo)"
check_policy

# As a user with sudo: every change goes through sudo, and the front end survives its emptied
# environment. Two packages are already there.
run_case user 1000 "cmake g++"
[ "$rc" -eq 0 ] || fail "exit code $rc: $(cat "$log/out")"
check_apt_calls
previous=
while IFS= read -r line; do
  case $line in
    apt-get*) [ "$previous" = "sudo env DEBIAN_FRONTEND=noninteractive ${line%% |*}" ] || fail "not run through sudo: $line" ;;
    tee*|chmod*|rm*) [[ "$previous" == "sudo $line" ]] || fail "not run through sudo: $line" ;;
  esac
  previous=$line
done <"$log/calls"
check_policy

# Nothing missing (every package the first case asked about is there): nothing is installed and
# nothing asks for rights.
run_case warm 1000 "$(tr '\n' ' ' <"$work/root/queried")"
[ "$rc" -eq 0 ] || fail "exit code $rc: $(cat "$log/out")"
[ ! -s "$log/calls" ] || fail "a warm machine ran: $(cat "$log/calls")"

# A failing install is a failure, not a success.
run_case apt-fails 0 "" apt-fails
[ "$rc" -ne 0 ] || fail "a failed apt-get install exited 0"
check_policy

# Not root and no sudo: a clear refusal, nothing run.
run_case no-sudo 1000 "" no-sudo
[ "$rc" -ne 0 ] || fail "exited 0 without root and without sudo"
grep -q "sudo" "$log/out" || fail "the refusal does not say what is missing: $(cat "$log/out")"
[ ! -s "$log/calls" ] || fail "ran without rights: $(cat "$log/calls")"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "setup-packages.sh: install path passes as root, through sudo, warm, failing and without sudo"
