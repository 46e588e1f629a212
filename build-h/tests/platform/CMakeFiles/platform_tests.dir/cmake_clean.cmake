file(REMOVE_RECURSE
  "CMakeFiles/platform_tests.dir/ApplicationTest.cpp.o"
  "CMakeFiles/platform_tests.dir/ApplicationTest.cpp.o.d"
  "CMakeFiles/platform_tests.dir/CanvasCopyTest.cpp.o"
  "CMakeFiles/platform_tests.dir/CanvasCopyTest.cpp.o.d"
  "CMakeFiles/platform_tests.dir/CanvasRectangleTest.cpp.o"
  "CMakeFiles/platform_tests.dir/CanvasRectangleTest.cpp.o.d"
  "CMakeFiles/platform_tests.dir/ErrorEdgeTest.cpp.o"
  "CMakeFiles/platform_tests.dir/ErrorEdgeTest.cpp.o.d"
  "CMakeFiles/platform_tests.dir/FormTest.cpp.o"
  "CMakeFiles/platform_tests.dir/FormTest.cpp.o.d"
  "CMakeFiles/platform_tests.dir/ImageListTest.cpp.o"
  "CMakeFiles/platform_tests.dir/ImageListTest.cpp.o.d"
  "CMakeFiles/platform_tests.dir/TimerTest.cpp.o"
  "CMakeFiles/platform_tests.dir/TimerTest.cpp.o.d"
  "platform_tests"
  "platform_tests.pdb"
  "platform_tests[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
