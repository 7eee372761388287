#!/usr/bin/env bash
# Installs the Debian packages the build, tests, demo, benchmarks and fuzzing
# need, when any is missing. Runs apt-get as root; otherwise prints the line
# to run and fails.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev ccache pkg-config make
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev libfreetype-dev fonts-dejavu-core
  libpolyclipping-dev libcairo2-dev locales nlohmann-json3-dev
  libpugixml-dev libfontconfig-dev libharfbuzz-dev librsvg2-bin openclipart-svg
  librsvg2-dev  # the marble and SVG document benchmarks compare with librsvg
  adwaita-icon-theme  # the symbolic icons the conversion fidelity test fills
  chromium  # applied documents are opened in a browser by the command's tests
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The text-format tests check numbers under a locale with a decimal comma.
need_locale() { ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; }
make_locale() {
  if need_locale; then
    if [ "$(id -u)" -ne 0 ]; then
      echo "Missing the de_DE.UTF-8 locale. Run as root: localedef -i de_DE -f UTF-8 de_DE.UTF-8" >&2
      exit 1
    fi
    localedef -i de_DE -f UTF-8 de_DE.UTF-8
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  make_locale
  exit 0
fi

line="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run as root: apt-get update && $line" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
$line
make_locale
