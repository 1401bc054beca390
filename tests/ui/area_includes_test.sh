#!/usr/bin/env bash
# No window area includes another area's headers, and ui/common includes none: an area reaches
# another only through ui/common/window_commands.h. Names every include that crosses.
# Usage: area_includes_test.sh source-folder
set -euo pipefail
src="$1/src/ui"
crossing=0
for folder in "$src"/*/; do
  area="$(basename "$folder")"
  while IFS= read -r line; do
    target="$(sed -E 's|.*#include "ui/([a-z_]+)/.*|\1|' <<< "${line#*:}")"
    if [ "$target" != "$area" ] && { [ "$area" = common ] || [ "$target" != common ]; }; then
      echo "ui/$area includes ui/$target: ${line#"$1/"}"
      crossing=1
    fi
  done < <(grep -rHn '#include "ui/[a-z_]*/' "$folder" || true)
done
[ $crossing -eq 0 ] && echo "PASS: no include crosses the window areas"
exit $crossing
