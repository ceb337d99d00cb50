#!/usr/bin/env bash
# scripts/check-doors.sh on small source trees, each made from one that keeps every rule
# by breaking one of them: it must pass the first and, for each other, fail naming what
# broke. The tree: layers low, mid (which links low publicly and side privately), side,
# top (which links mid publicly), with a table of them as docs/architecture.md has it.
# Usage: tests/doors/check-doors-test.sh CHECK_DOORS_SCRIPT
set -euo pipefail

check=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# The tree that keeps the rules, in $work/tree.
makeTree() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree"/{low/private,mid,side,top,docs,scripts}
  cd "$work/tree"
  cat >layer-graph.txt <<'EOF'
# The layers' links as CMake has them (cmake/layer_doors.cmake).
low: folder low
low: public
low: private
side: folder side
side: public
side: private
mid: folder mid
mid: public low
mid: private side
top: folder top
top: public mid
top: private
EOF
  cat >docs/architecture.md <<'EOF'
| library | folder | links publicly | links privately |
|---|---|---|---|
| `low` | `low/` | — | libpng (its pictures) |
| `side` | `side/` | — | — |
| `mid` | `mid/` | low, SDL2 | side |
| `top` | `top/` | mid | — |
| `program` (not a layer) | `top/main.cpp` | — | top |
EOF
  echo '#include "low/private/detail.h"' >low/a.h
  echo '#pragma once' >low/private/detail.h
  echo '#pragma once' >side/s.h
  printf '#include "low/a.h"\n#include "side/s.h"\n' >mid/b.h
  # low through mid's public link.
  printf '#include "mid/b.h"\n#include "low/a.h"\n' >top/c.cpp
  echo '#include <vector>' >scripts/helper.cpp
}

# expect NAME pass|"MESSAGE": the check on the tree as the case left it.
expect() {
  local name=$1 expected=$2 output status=0
  output=$(bash "$check" "$work/tree" "$work/tree/layer-graph.txt" \
             ${web_graph:+--web-graph "$web_graph"} 2>&1) || status=$?
  if [ "$expected" = pass ]; then
    [ $status -eq 0 ] && return
    echo "FAIL $name: expected to pass, got:" >&2
  elif [ $status -eq 1 ] && [[ $output == *"$expected"* ]]; then
    return
  else
    echo "FAIL $name: expected a fault with \"$expected\", got (status $status):" >&2
  fi
  echo "$output" >&2
  failures=$((failures + 1))
}

# Each case: a name, what it does to the tree, and what the check must say (or pass).
cases=(
  "the tree as it stands @@ : @@ pass"
  "a link in CMake the table lacks @@ sed -i 's/^top: private$/top: private side/' layer-graph.txt @@ docs/architecture.md: top links privately side in CMake, the table says none"
  "a link in the table CMake lacks @@ sed -i 's/| \`top\` | \`top\/\` | mid |/| \`top\` | \`top\/\` | mid, low |/' docs/architecture.md @@ top links publicly mid in CMake, the table says low mid"
  "a layer without a row @@ sed -i '/^| \`side\`/d' docs/architecture.md @@ the layer side (side/) has no row"
  "an include upwards @@ echo '#include \"top/c.h\"' >>low/a.h @@ low/a.h:2: includes top/c.h of top; low sees no other layer"
  "an include through another layer's private link @@ echo '#include \"side/s.h\"' >>top/c.cpp @@ top/c.cpp:3: includes side/s.h of side; top sees only mid low"
  "another layer's private header @@ echo '#include \"low/private/detail.h\"' >>mid/b.h @@ mid/b.h:3: includes low/private/detail.h, private to low"
  "an include of no layer @@ echo '#include \"nowhere/x.h\"' >>mid/b.h @@ includes nowhere/x.h, which is in no layer"
  "a file in no layer @@ mkdir stray && touch stray/x.cpp @@ stray/x.cpp: in no layer"
  "a helper outside the layers including one @@ echo '#include \"low/a.h\"' >>scripts/helper.cpp @@ scripts/ includes nothing of the layers"
  "a circle in the links @@ sed -i 's/^low: public$/low: public top/' layer-graph.txt && sed -i 's/| \`low\` | \`low\/\` | — |/| \`low\` | \`low\/\` | top |/' docs/architecture.md @@ a circle in the links: low -> top -> mid -> low"
)
for entry in "${cases[@]}"; do
  name=${entry%% @@ *}
  change=${entry#* @@ }
  change=${change%% @@ *}
  expected=${entry##* @@ }
  makeTree
  eval "$change"
  expect "$name" "$expected"
done

# Two layers in one folder, told apart by their patterns: mid's checks (mid/*_check.*)
# link mid; mid does not see them.
makeTree
cat >>layer-graph.txt <<'EOF'
mid: exclude _check\.(cpp|h)$
midchecks: folder mid
midchecks: only _check\.(cpp|h)$
midchecks: public mid
midchecks: private
EOF
echo '| `midchecks` | `mid/*_check.*` | mid | — |' >>docs/architecture.md
echo '#include "mid/b.h"' >mid/b_check.cpp
echo '#pragma once' >mid/b_check.h
expect "a folder's second layer including the first" pass
echo '#include "mid/b_check.h"' >>mid/b.h
expect "a folder's first layer including the second" \
  "mid/b.h:3: includes mid/b_check.h of midchecks; mid sees only low side"

# The web build's graph: read when it is there, and agreeing with this build's.
makeTree
mkdir -p page
echo '#include "mid/b.h"' >page/p.cpp
web_graph=$work/web-graph.txt
printf 'page: folder page\npage: public\npage: private mid\nlow: folder low\nlow: public\nlow: private\n' >"$web_graph"
echo '| `page` | `page/` | — | mid |' >>docs/architecture.md
expect "the web build's layer" pass
sed -i 's/^low: public$/low: public side/' "$web_graph"
expect "the builds differing on a layer" "the builds differ on low: none and side"
web_graph=""

if [ $failures -gt 0 ]; then
  echo "check-doors-test: $failures case(s) failed" >&2
  exit 1
fi
echo "check-doors-test: every broken rule was caught"
