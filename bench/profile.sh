# Sourced by the bench scripts: a throw-away profile whose companions are the given characters.
#   write_profile HOME corgi cat fox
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
