file(REMOVE_RECURSE
  "libplatform_headless.a"
)
