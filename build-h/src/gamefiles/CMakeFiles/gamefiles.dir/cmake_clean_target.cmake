file(REMOVE_RECURSE
  "libgamefiles.a"
)
