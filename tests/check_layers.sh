#!/usr/bin/env bash
# Fails when an include points up: every folder of src may include only its own headers and
# those of the layers below it (see docs/architecture.md), and the machine no header of the
# operating system or of a library its adapters wrap, so any computer can build it. Prints each
# wrong include.
set -u
src=$1

# What each folder may include besides itself. The machine (platform/) sees nothing else; its
# adapters see the machine; the hosts see both. The program's layers go up from video/ to core/.
declare -A may_use=(
  [platform]=""
  [platform/adapters]="platform"
  [platform/host]="platform platform/adapters"
  [video]="platform"
  [pictures]="platform video"
  [pacing]="platform"
  [show]="platform video pictures pacing"
  [ui]="platform video pictures pacing show"
  [print]="platform video pictures pacing show ui"
  [diskmaker]="platform video pictures pacing show ui"
  [core]="platform video pictures pacing show ui print diskmaker"
)

# The folder of a header or source, relative to src: the deepest one the table names.
layer_of() {
  local path=$1
  local dir=${path%/*}
  [ "$dir" = "$path" ] && return 1
  while [ -z "${may_use[$dir]+set}" ]; do
    [ "${dir%/*}" = "$dir" ] && return 1
    dir=${dir%/*}
  done
  echo "$dir"
}

# System and library headers only the adapters and hosts may use.
machine_refuses='^(unistd\.h|fcntl\.h|dirent\.h|sys/|linux/|cups/|png\.h|zlib\.h|libav|libsw|SDL)'

status=0
while IFS= read -r file; do
  rel=${file#"$src"/}
  from=$(layer_of "$rel") || continue
  while IFS= read -r line; do
    if [[ $line =~ \<([^\>]+)\> ]]; then
      if [ "$from" = platform ] && [[ ${BASH_REMATCH[1]} =~ $machine_refuses ]]; then
        echo "$rel: the machine may not include <${BASH_REMATCH[1]}>"
        status=1
      fi
      continue
    fi
    [[ $line =~ \"([^\"]+)\" ]] || continue
    target=${BASH_REMATCH[1]}
    to=$(layer_of "$target") || continue
    [ "$to" = "$from" ] && continue
    case " ${may_use[$from]} " in
      *" $to "*) ;;
      *)
        echo "$rel: $from/ may not include \"$target\" ($to/ is not below it)"
        status=1
        ;;
    esac
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include' "$file")
done < <(find "$src" -name '*.cpp' -o -name '*.h' | sort)

[ $status -eq 0 ] && echo "every include points down"
exit $status
