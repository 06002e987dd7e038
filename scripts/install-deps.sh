#!/usr/bin/env bash
# Installs every Debian package the build, the tests and `make run` need. Quick when all are present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qtbase5-dev qtbase5-dev-tools qtmultimedia5-dev libqt5multimedia5-plugins libqt5svg5-dev
  libqrcodegencpp-dev libstb-dev libsodium-dev libarchive-dev libcpp-httplib-dev
  fonts-noto-cjk fonts-wqy-microhei curl xvfb xauth x11-utils pulseaudio-utils libxcb1-dev
  libxcb-screensaver0-dev libxcb-shape0-dev fonts-noto-color-emoji openbox xcompmgr x11-xserver-utils
  gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
  libxcb-xinput-dev libxcb-keysyms1-dev xdotool
  adwaita-icon-theme xdg-utils file
  gstreamer1.0-plugins-base gstreamer1.0-tools
  qttranslations5-l10n desktop-file-utils
  xfwm4 mutter marco mate-settings-daemon-common i3-wm dbus-x11 dbus-daemon
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
