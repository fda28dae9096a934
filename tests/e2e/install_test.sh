#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed program from there:
# it must find its resources and keep its saves in the XDG data folder.
set -euo pipefail
build_dir="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build_dir" --prefix "$work/prefix" > "$work/install.log"
for f in bin/watersort share/watersort/resources/settings.json share/applications/watersort.desktop \
         share/icons/hicolor/scalable/apps/watersort.svg; do
  [ -e "$work/prefix/$f" ] || { echo "missing after install: $f"; exit 1; }
done
cd "$work"
XDG_DATA_HOME="$work/xdg" HOME="$work/home" "$work/prefix/bin/watersort" --headless --frames 30
[ -f "$work/xdg/watersort/prefs.db" ] || { echo "no store in the XDG data folder"; exit 1; }
echo "installed program ran and saved in $work/xdg/watersort"
