#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Zorvue needs.
# Safe to run again: apt-get is skipped when everything is already installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache mold pkg-config git
  qtbase5-dev qtbase5-dev-tools libqt5opengl5-dev qttools5-dev qttools5-dev-tools libqt5websockets5-dev
  qtwebengine5-dev libqt5webchannel5-dev libqt5x11extras5-dev libqt5svg5-dev qtmultimedia5-dev
  libxcb1-dev libxcb-keysyms1-dev libxcb-xtest0-dev libxcb-randr0-dev
  python3 python3-aiohttp
  libssl-dev libbenchmark-dev libass-dev libfreetype-dev libfontconfig-dev libharfbuzz-dev
  libcld2-dev libopencc-dev libopencc-data libuchardet-dev librapidxml-dev
  xvfb xauth dbus-daemon ffmpeg soundstretch fonts-noto-cjk breeze-icon-theme
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev libpng-dev
  libmediainfo-dev libzen-dev mkvtoolnix libmpv-dev xdg-utils libarchive-tools
  libxlsxwriter-dev libminizip-dev python3-openpyxl
  mpv libqt5multimedia5-plugins
  libopencv-video-dev libopencv-calib3d-dev libopencv-imgcodecs-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
