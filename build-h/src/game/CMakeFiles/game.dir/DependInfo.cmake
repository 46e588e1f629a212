
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/qt/src/game/BeginLevel.cpp" "src/game/CMakeFiles/game.dir/BeginLevel.cpp.o" "gcc" "src/game/CMakeFiles/game.dir/BeginLevel.cpp.o.d"
  "/work/wt/qt/src/game/FormShow.cpp" "src/game/CMakeFiles/game.dir/FormShow.cpp.o" "gcc" "src/game/CMakeFiles/game.dir/FormShow.cpp.o.d"
  "/work/wt/qt/src/game/Keyboard.cpp" "src/game/CMakeFiles/game.dir/Keyboard.cpp.o" "gcc" "src/game/CMakeFiles/game.dir/Keyboard.cpp.o.d"
  "/work/wt/qt/src/game/ShipTimers.cpp" "src/game/CMakeFiles/game.dir/ShipTimers.cpp.o" "gcc" "src/game/CMakeFiles/game.dir/ShipTimers.cpp.o.d"
  "/work/wt/qt/src/game/SpaceTimerTimer.cpp" "src/game/CMakeFiles/game.dir/SpaceTimerTimer.cpp.o" "gcc" "src/game/CMakeFiles/game.dir/SpaceTimerTimer.cpp.o.d"
  "/work/wt/qt/src/game/SpriteSheets.cpp" "src/game/CMakeFiles/game.dir/SpriteSheets.cpp.o" "gcc" "src/game/CMakeFiles/game.dir/SpriteSheets.cpp.o.d"
  "/work/wt/qt/src/game/TForm1.cpp" "src/game/CMakeFiles/game.dir/TForm1.cpp.o" "gcc" "src/game/CMakeFiles/game.dir/TForm1.cpp.o.d"
  "/work/wt/qt/src/game/UnitVantor2.cpp" "src/game/CMakeFiles/game.dir/UnitVantor2.cpp.o" "gcc" "src/game/CMakeFiles/game.dir/UnitVantor2.cpp.o.d"
  "/work/wt/qt/src/game/World.cpp" "src/game/CMakeFiles/game.dir/World.cpp.o" "gcc" "src/game/CMakeFiles/game.dir/World.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/qt/build-h/src/platform/CMakeFiles/platform.dir/DependInfo.cmake"
  "/work/wt/qt/build-h/src/gamefiles/CMakeFiles/gamefiles.dir/DependInfo.cmake"
  "/work/wt/qt/build-h/assets/CMakeFiles/assets.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
