# Sourced by the bench scripts: throw-away profiles whose companions are the given characters.
#   write_profile HOME corgi cat fox
#   in_profile HOME PROGRAM [ARGUMENTS...]
write_profile() {
  local home=$1
  shift
  local list="" slots="" i=0
  for pet in "$@"; do
    list+="${list:+, }$i"
    slots+="Slot_$i\\\\Pet=$pet\\n"
    i=$((i + 1))
  done
  mkdir -p "$home/.config/栗墩墩"
  printf '%b' "[Slots]\\nMigrated=true\\nList=$list\\nPrimary=0\\n$slots" > "$home/.config/栗墩墩/mossbell.ini"
}

# Becomes the program, run on the profile with its own temporary and runtime folders (an instance
# of another profile running at the same time is then another instance, not one to hand over to).
# It replaces the shell it runs in: call it in the background or inside $( ).
in_profile() {
  local home=$1
  shift
  mkdir -p -m 0700 "$home/tmp" "$home/run"
  exec env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_CACHE_HOME="$home/.cache" TMPDIR="$home/tmp" XDG_RUNTIME_DIR="$home/run" \
    MB_SERVER_URL=http://127.0.0.1:9 "$@"
}
