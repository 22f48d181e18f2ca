# The game for a browser: the same layers, look and SDL front end as the
# desktop window, compiled to wasm with emcc against the libraries that
# scripts/web builds into TERKA_WEB_LIBS. The link makes terka.js, terka.wasm
# and terka.data (the text fonts and the content: what the title needs) in the
# build folder, beside terka-later.data (the emoji font and the sounds), which
# the page fetches once the title is up.
set(TERKA_WEB_LIBS "" CACHE PATH "Prefix of the wasm SDL libraries")
if(NOT EXISTS "${TERKA_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "terka: no wasm libraries in '${TERKA_WEB_LIBS}': build them with scripts/web --libs")
endif()
# The python that cuts the fonts needs fontTools: the first python3 on the
# path that has it (a python of its own, as pyenv's, may not), or the one
# given as -DTERKA_PYTHON3=...
function(terka_python_has_fonttools result candidate)
  execute_process(COMMAND ${candidate} -c "import fontTools" RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
  if(failed)
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()
find_program(TERKA_PYTHON3 NAMES python3 VALIDATOR terka_python_has_fonttools NO_CMAKE_FIND_ROOT_PATH REQUIRED)

# SimpleIni is one header: the host's, in a folder of its own, since the
# host's other headers are not for wasm; its templates' bodies are compiled
# here, where the desktop takes them from Debian's library.
# Where the host's pkg-config puts it (emcmake points pkg-config at the wasm
# sysroot; the host's own folders are asked for here), else in CMAKE_PREFIX_PATH;
# -DTERKA_SIMPLEINI_H=... names it.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=PKG_CONFIG_LIBDIR ${PKG_CONFIG_EXECUTABLE}
    --variable=includedir simpleini
  OUTPUT_VARIABLE TERKA_HOST_SIMPLEINI OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
find_file(TERKA_SIMPLEINI_H SimpleIni.h HINTS ${TERKA_HOST_SIMPLEINI} PATH_SUFFIXES include simpleini
  NO_CMAKE_FIND_ROOT_PATH REQUIRED)
configure_file(${TERKA_SIMPLEINI_H} ${CMAKE_BINARY_DIR}/simpleini/SimpleIni.h COPYONLY)
add_library(terka_simpleini INTERFACE)
target_include_directories(terka_simpleini SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/simpleini)
target_compile_definitions(terka_simpleini INTERFACE SI_IMPLEMENTATION)
set(TERKA_SIMPLEINI terka_simpleini)

function(terka_web_app)
  set(L ${TERKA_WEB_LIBS})
  terka_layer(terka_look look)
  target_link_libraries(terka_look PUBLIC terka_game)

  # The front end sees the engine's headers, its own and SDL's, as on the desktop.
  terka_layer(terka_sdl platform/sdl)
  target_include_directories(terka_sdl SYSTEM PUBLIC ${L}/include ${L}/include/SDL2)
  target_link_libraries(terka_sdl PUBLIC terka_engine)

  # What the game reads, cut for the page: the fonts to the characters it
  # draws, the sounds to half the rate in 4-bit ADPCM.
  set(files ${CMAKE_BINARY_DIR}/files)
  set(fonts ${files}/DejaVuSans.ttf ${files}/DejaVuSans-Bold.ttf ${files}/NotoColorEmoji.ttf)
  file(GLOB_RECURSE drawn CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/* ${CMAKE_SOURCE_DIR}/src/*.cpp
    ${CMAKE_SOURCE_DIR}/src/*.h)
  add_custom_command(OUTPUT ${fonts}
    COMMAND ${TERKA_PYTHON3} ${CMAKE_SOURCE_DIR}/web/tools/fonts.py ${files} ${CMAKE_SOURCE_DIR}/content
      ${CMAKE_SOURCE_DIR}/src
    DEPENDS ${CMAKE_SOURCE_DIR}/web/tools/fonts.py ${drawn}
    COMMENT "Cutting the fonts to the characters the game draws")
  set(sounds "")
  foreach(name ${TERKA_SOUND_NAMES})
    list(APPEND sounds ${files}/sounds/${name}.wav)
  endforeach()
  add_custom_command(OUTPUT ${sounds}
    COMMAND ${CMAKE_SOURCE_DIR}/assets/sounds/make.sh ${files}/full-sounds
    COMMAND ${CMAKE_SOURCE_DIR}/web/tools/sounds.sh ${files}/full-sounds ${files}/sounds
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/sounds/make.sh ${CMAKE_SOURCE_DIR}/web/tools/sounds.sh
    COMMENT "Making the game's sounds for the page")
  set(later ${CMAKE_BINARY_DIR}/terka-later.data)
  add_custom_command(OUTPUT ${later}
    COMMAND ${TERKA_PYTHON3} ${CMAKE_SOURCE_DIR}/web/tools/later.py ${later}
      ${files}/NotoColorEmoji.ttf@/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf ${files}/sounds@/sounds
    DEPENDS ${CMAKE_SOURCE_DIR}/web/tools/later.py ${files}/NotoColorEmoji.ttf ${sounds}
    COMMENT "Packing the files that follow the title")
  add_custom_target(terka_web_files DEPENDS ${fonts} ${sounds} ${later})

  set(dejavu /usr/share/fonts/truetype/dejavu)
  target_sources(terka PRIVATE ${CMAKE_SOURCE_DIR}/src/app/windowed.cpp)
  target_link_libraries(terka PRIVATE terka_look terka_sdl
    ${L}/lib/libSDL2_ttf.a ${L}/lib/libharfbuzz.a
    ${L}/lib/libfreetype.a ${L}/lib/libpng16.a ${L}/lib/libz.a ${L}/lib/libSDL2.a)
  add_dependencies(terka terka_web_files)
  set_target_properties(terka PROPERTIES SUFFIX .js LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js;${fonts};${sounds}")
  # The preloaded files stand where the desktop build finds them: the fonts
  # at Debian's paths, the content beside the program (and so do the later
  # file's emoji font and sounds). The link optimises for size (-Oz; the
  # objects stay -Os) and takes emscripten's small allocator.
  target_link_options(terka PRIVATE -Oz -sMALLOC=emmalloc
    -sMODULARIZE=1 -sEXPORT_ES6=1 -sEXPORT_NAME=createTerka -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
    "-sEXPORTED_FUNCTIONS=_main,_terka_script,_terka_back,_terka_pause,_terka_tick_cost,_terka_tap_answered,_terka_ad,_terka_hold,_terka_between" -sEXPORTED_RUNTIME_METHODS=ccall
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    # SDL's sound needs these from emcc's JavaScript library (without the
    # first, opening sound stops main); a file, since make and the shell eat `$`.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
    "SHELL:--preload-file ${files}/DejaVuSans.ttf@${dejavu}/DejaVuSans.ttf"
    "SHELL:--preload-file ${files}/DejaVuSans-Bold.ttf@${dejavu}/DejaVuSans-Bold.ttf"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/content/README.md")
endfunction()
