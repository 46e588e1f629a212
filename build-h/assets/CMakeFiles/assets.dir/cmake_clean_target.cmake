file(REMOVE_RECURSE
  "libassets.a"
)
