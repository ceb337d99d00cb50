#!/usr/bin/env bash
# Fails on an include that crosses a layer's door the wrong way: a layer includes only
# itself and the layers it stands on, and nobody includes another layer's private/
# headers. The build already hides what a target does not link (cmake/layer_doors.cmake);
# this check keeps the rule itself, so that linking one more library to make an include
# compile shows up here. Tests, benchmarks and fuzz targets look inside every layer and
# are not checked. docs/architecture.md draws the same graph.
# Usage: scripts/check-doors.sh [SOURCE_ROOT]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# Each layer folder and the layers it may include besides itself.
declare -A below=(
  [pc]=""
  [frontends/headless]="pc"
  [frontends/window]="pc"
  [frontends/browser]="player modules framework pc"
  [framework]="pc"
  [modules]="framework"
  [player]="modules framework pc"
  [tools]="player modules framework pc"
  [report]="player modules framework pc"
  [packaging]="tools player modules framework pc"
  [app]="tools report packaging player modules framework frontends/headless frontends/window pc"
  # The measuring scripts' helpers look at the program from outside only.
  [scripts]=""
)
unchecked="tests fuzz bench"

# The layer folder a path lies in, or nothing.
layerOf() {
  local path=$1 layer best=""
  for layer in "${!below[@]}"; do
    if [[ $path == "$layer"/* && ${#layer} -gt ${#best} ]]; then
      best=$layer
    fi
  done
  printf '%s' "$best"
}

faults=0
fault() {
  echo "$1" >&2
  faults=$((faults + 1))
}

while IFS= read -r file; do
  top=${file%%/*}
  [[ " $unchecked " == *" $top "* ]] && continue
  layer=$(layerOf "$file")
  if [ -z "$layer" ]; then
    fault "$file: in no layer; give its folder a row in scripts/check-doors.sh"
    continue
  fi
  while IFS=: read -r line included; do
    [[ $included == */* ]] || continue
    target=$(layerOf "$included")
    if [[ $included == */private/* && $target != "$layer" ]]; then
      fault "$file:$line: includes $included, private to $target"
    elif [ -z "$target" ]; then
      fault "$file:$line: includes $included, which is in no layer"
    elif [ "$target" != "$layer" ] && [[ " ${below[$layer]} " != *" $target "* ]]; then
      fault "$file:$line: includes $included; $layer may include only${below[$layer]:+ }${below[$layer]:-itself}"
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
             sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/')
done < <(find . \( -path ./.git -o -path './build*' -o -name node_modules \) -prune -o \
           \( -name '*.h' -o -name '*.cpp' \) -print | sed 's|^\./||' | sort)

if [ "$faults" -gt 0 ]; then
  echo "check-doors: $faults fault(s) at the layers' doors" >&2
  exit 1
fi
echo "check-doors: every include keeps to its layer's doors"
