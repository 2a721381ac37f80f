#!/usr/bin/env bash
# Fails when an include points up: every folder of src may include only its own headers and
# those of the folders below it (see docs/architecture.md), a quoted include always names a
# folder of src (no loose header, no system header in quotes), and the machine includes no header
# of the operating system or of a library its adapters wrap, so any computer can build it. Prints
# each wrong include.
#   check_layers.sh SRC               checks the tree
#   check_layers.sh --list SRC FILE   writes the tree's include lines to FILE, touching it only
#                                     when they changed, so the build checks again only then
set -u

list_includes() {
  grep -r -E '^[[:space:]]*#[[:space:]]*include' --include='*.cpp' --include='*.h' "$1" |
    sed "s#^$1/##" | LC_ALL=C sort
}

if [ "${1:-}" = "--list" ]; then
  list_includes "$2" >"$3.new"
  if cmp -s "$3.new" "$3"; then rm "$3.new"; else mv "$3.new" "$3"; fi
  exit 0
fi

list_includes "$1" | awk '
BEGIN {
  # What each folder may include besides itself. The machine sees nothing else; its adapters see
  # the machine; the hosts see both and what they share. The program goes up from video to core;
  # app, the entry points and the command line, sees everything.
  may["machine"] = ""
  may["adapters"] = "machine"
  may["hosts/shared"] = "machine adapters"
  may["hosts/headless"] = "machine adapters hosts/shared"
  may["hosts/export"] = "machine adapters hosts/shared hosts/headless"
  may["hosts/sdl"] = "machine adapters hosts/shared hosts/headless"
  may["hosts/web"] = "machine adapters hosts/shared"
  may["video"] = "machine"
  may["pictures"] = "machine video"
  may["pacing"] = "machine"
  may["show"] = "machine video pictures pacing"
  may["ui"] = "machine video pictures pacing show"
  may["print"] = "machine video pictures pacing show ui"
  may["diskmaker"] = "machine video pictures pacing show ui"
  may["core"] = "machine video pictures pacing show ui print diskmaker"
  may["app"] = "machine adapters hosts/shared hosts/headless hosts/export hosts/sdl hosts/web " \
               "video pictures pacing show ui print diskmaker core"
  # System and library headers only the adapters and hosts may use.
  machine_refuses = "^(unistd\\.h|fcntl\\.h|dirent\\.h|sys/|linux/|cups/|png\\.h|zlib\\.h|libav|libsw|SDL|emscripten)"
  status = 0
}
# The folder of a path relative to src: the deepest one the table names.
function folder_of(path,    dir) {
  dir = path
  while (sub(/\/[^\/]*$/, "", dir)) {
    if (dir in may) return dir
  }
  return ""
}
{
  colon = index($0, ":")
  file = substr($0, 1, colon - 1)
  line = substr($0, colon + 1)
  from = folder_of(file)
  if (from == "") next
  if (match(line, /<[^>]+>/)) {
    header = substr(line, RSTART + 1, RLENGTH - 2)
    if (from == "machine" && header ~ machine_refuses) {
      printf "%s: the machine may not include <%s>\n", file, header
      status = 1
    }
    next
  }
  if (!match(line, /"[^"]+"/)) next
  target = substr(line, RSTART + 1, RLENGTH - 2)
  to = folder_of(target)
  if (to == "") {
    printf "%s: \"%s\" names no folder of src (a system header goes in <>)\n", file, target
    status = 1
  } else if (to != from && index(" " may[from] " ", " " to " ") == 0) {
    printf "%s: %s/ may not include \"%s\" (%s/ is not below it)\n", file, from, target, to
    status = 1
  }
}
END {
  if (status == 0) print "every include points down"
  exit status
}'
