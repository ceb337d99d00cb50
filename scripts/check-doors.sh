#!/usr/bin/env bash
# Keeps the layers' doors as CMake states them. Each layer's target_link_libraries is the
# one statement of the layer graph; cmake/layer_doors.cmake writes it to layer-graph.txt
# in the build folder, and this check reads it there. It fails on
#   - an include that crosses a door the wrong way: a layer includes only itself and the
#     layers its links let it see (those it links, and whatever they link publicly, as the
#     build has it), and nobody includes another layer's private/ headers;
#   - a circle in the links;
#   - a link that the table in docs/architecture.md does not state as CMake does, so that
#     a link added to make an include compile shows up where the layers are explained.
# The build already hides what a target does not link; this check also covers the files
# a build leaves out (the window's SDL sources in a build without SDL, the page's program
# in the desktop build). Tests, benchmarks and fuzz targets look inside every layer and
# are not checked.
# Usage: scripts/check-doors.sh SOURCE_ROOT GRAPH [--web-graph GRAPH]
#   --web-graph: the web build's graph, read when that build is there; without it the
#   page's program (frontends/browser) is not checked.
set -euo pipefail

usage() {
  echo "usage: scripts/check-doors.sh SOURCE_ROOT GRAPH [--web-graph GRAPH]" >&2
  exit 2
}
[ $# -ge 2 ] || usage
root=$1
graphs=("$2")
shift 2
if [ $# -gt 0 ]; then
  if [ $# -ne 2 ] || [ "$1" != --web-graph ]; then
    usage
  fi
  web_graph=$2
fi
web_folder=frontends/browser
if [ -n "${web_graph:-}" ] && [ -f "$web_graph" ]; then
  graphs+=("$web_graph")
  unchecked_web=""
else
  unchecked_web=$web_folder
  echo "check-doors: $web_folder not checked: no web build's layer graph (cmake --preset web)"
fi
for graph in "${graphs[@]}"; do
  [ -f "$graph" ] || { echo "check-doors: $graph: no layer graph; configure the build first" >&2; exit 2; }
done
# Folders outside the layers: the measuring scripts' helpers, which look at the program
# from outside only and include nothing of it.
standalone="scripts"
unchecked="tests fuzz bench"

faults=0
fault() {
  echo "$1" >&2
  faults=$((faults + 1))
}

declare -A folder_of public_of private_of only_of exclude_of
layers=()
# A fact of a layer both builds have (the web build's pc, framework and the rest) must be
# the same in both.
record() {
  local -n facts=$1
  local layer=$2 value=$3
  if [ -n "${facts[$layer]+set}" ] && [ "${facts[$layer]}" != "$value" ]; then
    fault "layer graph: the builds differ on $layer: ${facts[$layer]:-none} and ${value:-none}"
  fi
  facts["$layer"]=$value
}
while IFS= read -r line; do
  [[ -z $line || $line == \#* ]] && continue
  layer=${line%%: *}
  fact=${line#*: }
  key=${fact%% *}
  value=${fact#"$key"}
  value=${value# }
  [ -n "${folder_of[$layer]+set}" ] || layers+=("$layer")
  case $key in
    folder) record folder_of "$layer" "$value" ;;
    public) record public_of "$layer" "$value" ;;
    private) record private_of "$layer" "$value" ;;
    only) record only_of "$layer" "$value" ;;
    exclude) record exclude_of "$layer" "$value" ;;
    *) echo "check-doors: $line: unknown fact in the layer graph" >&2; exit 2 ;;
  esac
done < <(cat "${graphs[@]}")

# The layer a path (relative to the source root) lies in: the deepest layer folder that
# holds it whose ONLY/EXCLUDE patterns take it; nothing when there is none.
layerOf() {
  local path=$1 layer folder relative best="" bestLength=-1
  for layer in "${layers[@]}"; do
    folder=${folder_of[$layer]}
    [[ $path == "$folder"/* ]] || continue
    relative=${path#"$folder"/}
    if [ -n "${only_of[$layer]:-}" ] && ! [[ $relative =~ ${only_of[$layer]} ]]; then
      continue
    fi
    if [ -n "${exclude_of[$layer]:-}" ] && [[ $relative =~ ${exclude_of[$layer]} ]]; then
      continue
    fi
    if [ ${#folder} -gt "$bestLength" ]; then
      best=$layer
      bestLength=${#folder}
    fi
  done
  printf '%s' "$best"
}

# What a layer's sources see besides the layer: the layers it links, and what those pass
# on through their public links, to the end.
declare -A sees
for layer in "${layers[@]}"; do
  seen=" "
  todo="${public_of[$layer]:-} ${private_of[$layer]:-}"
  while [ -n "${todo// /}" ]; do
    read -r next todo <<<"$todo"
    [[ $seen == *" $next "* ]] && continue
    seen+="$next "
    todo+=" ${public_of[$next]:-}"
  done
  sees[$layer]=$seen
done

# No circle: a layer reached again while its own links are being followed.
declare -A state
visit() {
  local layer=$1 trail=$2 next
  state[$layer]=open
  for next in ${public_of[$layer]:-} ${private_of[$layer]:-}; do
    if [ "${state[$next]:-}" = open ]; then
      fault "layer graph: a circle in the links: $trail -> $next"
    elif [ -z "${state[$next]:-}" ]; then
      visit "$next" "$trail -> $next"
    fi
  done
  state[$layer]=finished
}
for layer in "${layers[@]}"; do
  [ -n "${state[$layer]:-}" ] || visit "$layer" "$layer"
done

# The docs' table: one row a library, "| `name` ... | folder | public links | private
# links |"; the links' names that are layers are compared, the libraries from outside
# (SDL2, libzip) and what stands in parentheses are not.
docs=docs/architecture.md
sorted() {
  [ $# -gt 0 ] && printf '%s\n' "$@" | sort | tr '\n' ' ' | sed 's/ $//'
  return 0
}
layerNames() {
  local list=$1 item names=()
  # shellcheck disable=SC2001 # a pattern of brackets, which bash's own replacing lacks
  list=$(sed 's/([^)]*)//g' <<<"$list")
  IFS=, read -ra items <<<"$list"
  for item in "${items[@]}"; do
    read -r item _ <<<"$item"
    [ -n "$item" ] && [ -n "${folder_of[$item]+set}" ] && names+=("$item")
  done
  sorted "${names[@]}"
}
declare -A documented
cd "$root"
while IFS='|' read -r _ name _ public private _; do
  # shellcheck disable=SC2016 # the backquotes of the table's markdown
  name=$(sed -n 's/^[[:space:]]*`\([^`]*\)`.*/\1/p' <<<"$name")
  [ -n "${folder_of[$name]+set}" ] || continue
  documented[$name]=1
  for kind in public private; do
    if [ $kind = public ]; then stated=$public; else stated=$private; fi
    inDocs=$(layerNames "$stated")
    if [ $kind = public ]; then linked=${public_of[$name]:-}; else linked=${private_of[$name]:-}; fi
    # shellcheck disable=SC2086 # the links are names without spaces
    inCmake=$(sorted $linked)
    if [ "$inDocs" != "$inCmake" ]; then
      fault "$docs: $name links ${kind}ly ${inCmake:-no layer} in CMake, the table says ${inDocs:-none}"
    fi
  done
done < <(grep '^| `' "$docs")
for layer in "${layers[@]}"; do
  [ -n "${documented[$layer]+set}" ] ||
    fault "$docs: the layer $layer (${folder_of[$layer]}/) has no row in the table of layers"
done

while IFS= read -r file; do
  top=${file%%/*}
  [[ " $unchecked " == *" $top "* ]] && continue
  [[ -n $unchecked_web && $file == "$unchecked_web"/* ]] && continue
  layer=$(layerOf "$file")
  own=""
  if [ -z "$layer" ]; then
    if [[ " $standalone " == *" $top "* ]]; then
      own=$top
    else
      fault "$file: in no layer; a folder of product code is a layer's (cmake/layer_doors.cmake)"
      continue
    fi
  fi
  while IFS=: read -r line included; do
    [[ $included == */* ]] || continue
    target=$(layerOf "$included")
    if [ -n "$own" ]; then
      [[ $included == "$own"/* ]] ||
        fault "$file:$line: includes $included; $own/ includes nothing of the layers"
    elif [[ $included == */private/* && $target != "$layer" ]]; then
      fault "$file:$line: includes $included, private to ${target:-no layer}"
    elif [ -z "$target" ]; then
      fault "$file:$line: includes $included, which is in no layer"
    elif [ "$target" != "$layer" ] && [[ ${sees[$layer]} != *" $target "* ]]; then
      seen=${sees[$layer]# }
      seen=${seen% }
      fault "$file:$line: includes $included of $target; $layer sees ${seen:+only }${seen:-no other layer}"
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
             sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/')
done < <(find . \( -path ./.git -o -path './build*' -o -name node_modules \) -prune -o \
           \( -name '*.h' -o -name '*.cpp' \) -print | sed 's|^\./||' | sort)

if [ "$faults" -gt 0 ]; then
  echo "check-doors: $faults fault(s) at the layers' doors" >&2
  exit 1
fi
echo "check-doors: every include keeps to its layer's doors, and the docs state CMake's links"
