# The game in an SDL window: the game's look, the SDL front end, and the
# app's window. Included last, once the app, the tests and the benchmarks exist.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf libpng)

# The look: what the game looks like, painted on the engine's canvas. It is
# game code and sees the game; it never sees SDL.
terka_layer(terka_look look)
target_link_libraries(terka_look PUBLIC terka_game)

# The SDL front end sees the engine's headers and its own, under their usual
# names, and nothing else of the source tree: including a game header fails
# to build. It asks the look for every picture through the engine's interface.
terka_layer(terka_sdl platform/sdl)
target_link_libraries(terka_sdl PUBLIC terka_engine PkgConfig::SDL2)

# The app wires the game and its look to the front end.
target_sources(terka PRIVATE ${CMAKE_SOURCE_DIR}/src/app/windowed.cpp)
target_link_libraries(terka PRIVATE terka_look terka_sdl)

# The sounds, next to terka.
set(TERKA_SOUNDS "")
foreach(name ${TERKA_SOUND_NAMES})
  list(APPEND TERKA_SOUNDS ${CMAKE_BINARY_DIR}/sounds/${name}.wav)
endforeach()
add_custom_command(
  OUTPUT ${TERKA_SOUNDS}
  COMMAND ${CMAKE_SOURCE_DIR}/assets/sounds/make.sh ${CMAKE_BINARY_DIR}/sounds
  DEPENDS ${CMAKE_SOURCE_DIR}/assets/sounds/make.sh
  COMMENT "Making the game's sounds")
add_custom_target(terka_sounds ALL DEPENDS ${TERKA_SOUNDS})
add_dependencies(terka terka_sounds)

# The drawing benchmark paints the game's look in the front end's renderer.
if(TARGET terka_bench)
  target_link_libraries(terka_bench PRIVATE terka_look terka_sdl)
endif()

# Unit tests of the front end and the look: their own executable, since the
# game's tests build without SDL.
file(GLOB SDL_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/sdl/*_test.cpp
  ${CMAKE_SOURCE_DIR}/tests/install/*_test.cpp)
if(SDL_TEST_SOURCES AND TARGET GTest::gtest_main)
  add_executable(terka_sdl_tests ${SDL_TEST_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support.cpp)
  target_include_directories(terka_sdl_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(terka_sdl_tests PRIVATE terka_headless terka_look terka_sdl GTest::gtest GTest::gtest_main)
  target_compile_definitions(terka_sdl_tests PRIVATE TERKA_SOUND_DIR="${CMAKE_BINARY_DIR}/sounds"
    TERKA_BINARY="$<TARGET_FILE:terka>")
  add_dependencies(terka_sdl_tests terka_sounds)
  gtest_discover_tests(terka_sdl_tests DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen")
endif()
find_program(PYTHON3 python3)
if(PYTHON3)
  add_test(NAME window.offscreen
    COMMAND ${CMAKE_SOURCE_DIR}/tests/sdl/window_test.sh $<TARGET_FILE:terka> offscreen)
  add_test(NAME window.xvfb
    COMMAND ${CMAKE_SOURCE_DIR}/tests/sdl/window_test.sh $<TARGET_FILE:terka> xvfb)
  # Alone: they start X servers and draw, which would skew the timing of
  # the kill tests that measure one play and then kill later ones in it.
  set_tests_properties(window.offscreen window.xvfb PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120 RUN_SERIAL TRUE)
endif()
