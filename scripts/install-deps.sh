#!/usr/bin/env bash
# Installs every Debian package the game needs to build, run and test. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libepoxy-dev libgl-dev libgl1-mesa-dri libimgui-dev
  libpng-dev libjpeg62-turbo-dev
  libassimp-dev assimp-testmodels
  libbullet-dev
  libopenal-dev libmpg123-dev libsndfile1-dev lame
  libcurl4-openssl-dev libzip-dev libssl-dev nlohmann-json3-dev
  libenet-dev
  clang clang-14 libclang-rt-14-dev
  fonts-dejavu-core fonts-symbola
  xvfb xauth zip python3
  xdg-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ -z "$(ls -A /var/lib/apt/lists 2>/dev/null | grep -v -e lock -e partial -e auxfiles)" ] \
   || ! apt-cache show "${missing[0]}" >/dev/null 2>&1; then
  $sudo apt-get update
fi
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
