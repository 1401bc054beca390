#!/usr/bin/env bash
# Builds the Debian package from the build folder, unpacks it into a scratch root with dpkg -x
# and runs the installed programs from there: tavrix-cli --help, and the program started
# headless with a fresh home, which must create the per-user database and save a screenshot.
# Usage: package_test.sh build-folder
set -euo pipefail
build="$1"
source="$(cd "$(dirname "$0")/../.." && pwd)"
# Without the packaging programs the test is skipped on a developer's machine and fails in CI.
if ! "$source/scripts/check-programs" cpack dpkg-deb dpkg-shlibdeps file desktop-file-validate \
     timeout; then
  case "${CI:-}" in
    "" | 0 | false) echo "SKIP: the Debian package cannot be built or checked here"; exit 77 ;;
    *) echo "FAIL: a program the package test needs is missing"; exit 1 ;;
  esac
fi
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" > "$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb="$(ls "$scratch"/out/tavrix_*.deb)"

fail() { echo "FAIL: $*"; exit 1; }
fields="$(dpkg-deb -f "$deb" Package Depends Recommends)"
echo "$fields"
for dep in fonts-noto-cjk libqt6sql6-sqlite qt6-qpa-plugins qt6-translations-l10n libqt6widgets6; do
  grep -q "^Depends:.*\b$dep\b" <<< "$fields" || fail "Depends lacks $dep"
done
grep -q "^Recommends:.*fcitx5-frontend-qt6" <<< "$fields" || fail "Recommends lacks fcitx5-frontend-qt6"

root="$scratch/root"
dpkg -x "$deb" "$root"
for f in usr/bin/tavrix usr/bin/tavrix-cli usr/share/applications/tavrix.desktop \
         usr/share/metainfo/tavrix.metainfo.xml usr/share/icons/hicolor/scalable/apps/tavrix.svg \
         usr/share/icons/hicolor/48x48/apps/tavrix.png usr/share/icons/hicolor/256x256/apps/tavrix.png \
         usr/share/doc/tavrix/LICENSE usr/share/doc/tavrix/manual/index.md; do
  [ -e "$root/$f" ] || fail "the package lacks /$f"
done
desktop="$root/usr/share/applications/tavrix.desktop"
grep -qx "Name=Tavrix 化验工作台" "$desktop" || fail "desktop entry name"
grep -q "^Categories=.*Science;.*Chemistry;" "$desktop" || fail "desktop entry categories"
desktop-file-validate "$desktop" || fail "desktop entry does not validate"

"$root/usr/bin/tavrix-cli" --help > "$scratch/help.txt" || fail "tavrix-cli --help exited with $?"
[ -s "$scratch/help.txt" ] || fail "tavrix-cli --help printed nothing"

home="$scratch/home"
mkdir -p "$home"
shot="$scratch/main.png"
env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$scratch" QT_QPA_PLATFORM=offscreen \
  timeout 60 "$root/usr/bin/tavrix" --screenshot "$shot" || fail "the program exited with $?"
[ -s "$shot" ] || fail "no screenshot"
db="$(find "$home" -name '化学资料库.db' | head -n 1)"
[ -n "$db" ] || fail "the first start did not create the per-user database"
echo "database created at ${db#$home/}"
echo "PASS"
