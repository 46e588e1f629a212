file(REMOVE_RECURSE
  "CMakeFiles/gamefiles_tests.dir/HeldFile.cpp.o"
  "CMakeFiles/gamefiles_tests.dir/HeldFile.cpp.o.d"
  "CMakeFiles/gamefiles_tests.dir/LevelFileNameTest.cpp.o"
  "CMakeFiles/gamefiles_tests.dir/LevelFileNameTest.cpp.o.d"
  "CMakeFiles/gamefiles_tests.dir/NumberLineTest.cpp.o"
  "CMakeFiles/gamefiles_tests.dir/NumberLineTest.cpp.o.d"
  "CMakeFiles/gamefiles_tests.dir/TempFolder.cpp.o"
  "CMakeFiles/gamefiles_tests.dir/TempFolder.cpp.o.d"
  "CMakeFiles/gamefiles_tests.dir/TextFileTest.cpp.o"
  "CMakeFiles/gamefiles_tests.dir/TextFileTest.cpp.o.d"
  "CMakeFiles/gamefiles_tests.dir/TextLineTest.cpp.o"
  "CMakeFiles/gamefiles_tests.dir/TextLineTest.cpp.o.d"
  "gamefiles_tests"
  "gamefiles_tests.pdb"
  "gamefiles_tests[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/gamefiles_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
