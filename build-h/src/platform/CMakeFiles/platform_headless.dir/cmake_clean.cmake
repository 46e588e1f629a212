file(REMOVE_RECURSE
  "CMakeFiles/platform_headless.dir/headless/HeadlessBackend.cpp.o"
  "CMakeFiles/platform_headless.dir/headless/HeadlessBackend.cpp.o.d"
  "libplatform_headless.a"
  "libplatform_headless.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform_headless.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
