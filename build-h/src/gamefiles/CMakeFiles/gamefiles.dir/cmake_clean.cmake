file(REMOVE_RECURSE
  "CMakeFiles/gamefiles.dir/LevelFileName.cpp.o"
  "CMakeFiles/gamefiles.dir/LevelFileName.cpp.o.d"
  "CMakeFiles/gamefiles.dir/NumberLine.cpp.o"
  "CMakeFiles/gamefiles.dir/NumberLine.cpp.o.d"
  "CMakeFiles/gamefiles.dir/Progress.cpp.o"
  "CMakeFiles/gamefiles.dir/Progress.cpp.o.d"
  "CMakeFiles/gamefiles.dir/TextFile.cpp.o"
  "CMakeFiles/gamefiles.dir/TextFile.cpp.o.d"
  "libgamefiles.a"
  "libgamefiles.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/gamefiles.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
