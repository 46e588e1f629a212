file(REMOVE_RECURSE
  "CMakeFiles/assets.dir/EmbeddedAssets.cpp.o"
  "CMakeFiles/assets.dir/EmbeddedAssets.cpp.o.d"
  "EmbeddedAssets.cpp"
  "libassets.a"
  "libassets.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/assets.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
