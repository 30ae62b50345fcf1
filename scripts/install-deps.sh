#!/usr/bin/env bash
# Installs the Debian packages Tarnwick needs to build, run and test, when missing.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config libwxgtk3.2-dev libgtk-3-dev libgtest-dev
          libbenchmark-dev xvfb xauth xdotool x11-utils ccache clang-format
          # GLib's case folding, for finding text without regard to case.
          libglib2.0-dev
          # Locale sources: a test makes a Latin-1 locale of its own.
          locales
          # A window manager for the tests of focus and activation.
          openbox
          # A session bus and the accessibility bus it starts, for the tests
          # that run with the accessibility bridge on.
          dbus-daemon at-spi2-core
          # The session bus GLib starts for a program on a display without
          # one, for the test of the signals its children get.
          dbus-x11
          # A process tracer, for the test that a start runs no other program.
          strace
          # A stand-in screen reader for those tests is built on this.
          libatspi2.0-dev
          # The desktop's own screen reader, its speech written to a file,
          # for the tests of what a blind user hears.
          orca speech-dispatcher
          libx11-dev libxtst-dev
          # Window tests read a window's own pixels through the display's
          # composite extension.
          libxcomposite-dev
          # The benchmarks see a command's paint through the damage the
          # display reports.
          libxdamage-dev libxfixes-dev
          # Another program reading and offering the primary selection and
          # the clipboard, for the tests of what they carry.
          xclip
          ruby3.1 ruby3.1-dev libruby3.1
          # Validators of the export formats, used by the tests.
          libxml2-utils w3c-sgml-lib unrtf qpdf poppler-utils texlive-latex-base
          texlive-fonts-recommended
          # PostScript printed to a file is read through its conversion to PDF.
          ghostscript
          # A Unicode TeX engine, and small fonts with CJK characters and
          # emoji, for the exports that keep every character.
          texlive-luatex fonts-wqy-microhei fonts-symbola)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
