#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and run.
# Idempotent: runs apt-get update and install only when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libmariadb-dev mariadb-server mariadb-client
  galera-4 mariadb-backup socat iproute2
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  libzstd-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core python3-biopython poppler-utils procps emboss openssl passwd util-linux
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
echo "install-deps: installing ${missing[*]}" >&2
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
