#!/usr/bin/env bash
# Installs the Debian packages the project needs, when any is missing. Only Debian's own
# repositories are used. The database server comes as its programs only (mariadb-server-core):
# no system-wide service is installed or enabled; ours run in folders of their own.
set -euo pipefail

PACKAGES=(
  cmake ninja-build ccache g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-mysql qt6-translations-l10n
  libssl-dev libxlsxwriter-dev libqrencode-dev libzint-dev zlib1g-dev
  mariadb-server-core mariadb-client
  xvfb xauth imagemagick fonts-dejavu-core
  zbar-tools poppler-utils
  libcurl4-openssl-dev python3-aiosmtpd
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Run as root or install sudo: the packages above are missing." >&2; exit 1; }
  # sudo resets the environment: the front end travels as an assignment on the command line.
  SUDO=(sudo)
fi
APT=("${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)

# No package may start a service while installing.
policy_added=0
if [ ! -e /usr/sbin/policy-rc.d ]; then
  printf '#!/bin/sh\nexit 101\n' | "${SUDO[@]}" tee /usr/sbin/policy-rc.d >/dev/null
  "${SUDO[@]}" chmod +x /usr/sbin/policy-rc.d
  policy_added=1
fi
cleanup() {
  if [ "$policy_added" -eq 1 ]; then
    "${SUDO[@]}" rm -f /usr/sbin/policy-rc.d || true
  fi
}
trap cleanup EXIT

"${APT[@]}" update -qq
"${APT[@]}" install -y -qq --no-install-recommends "${missing[@]}"
