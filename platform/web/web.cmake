# The web backend of the platform layer (emscripten), and each program as a page.

set(GABLETON_GLYPH_ATLAS_TOOL "" CACHE FILEPATH
    "MakeGlyphAtlas of a desktop build, which writes the picture font's glyphs as Qt draws them")
if(NOT EXISTS "${GABLETON_GLYPH_ATLAS_TOOL}")
    message(FATAL_ERROR "GABLETON_GLYPH_ATLAS_TOOL must name a built MakeGlyphAtlas (make web does)")
endif()
set(atlas ${CMAKE_CURRENT_BINARY_DIR}/atlas/GlyphAtlas.inc)
add_custom_command(OUTPUT ${atlas}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/atlas
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${GABLETON_GLYPH_ATLAS_TOOL} ${atlas}
    DEPENDS ${GABLETON_GLYPH_ATLAS_TOOL}
    COMMENT "The picture font's glyphs, as Qt draws them"
    VERBATIM)

# Exceptions are caught (an error box, and the page goes on), and Asyncify lets a press wait
# for the person inside it: a question, the colour dialog, a walk between two visits.
add_compile_options(-fexceptions)
# The shared headers hold the desktop's own state of a few classes, which a page leaves unused.
add_compile_options(-Wno-unused-private-field)
add_link_options(-fexceptions)

add_library(platform STATIC ${platform_shared}
    platform/web/Application.cpp
    platform/web/Automation.cpp
    platform/web/CommandLine.cpp
    platform/web/Controls.cpp
    platform/web/Dialogs.cpp
    platform/web/Form.cpp
    platform/web/Graphics.cpp
    platform/web/Image.cpp
    platform/web/Page.cpp
    platform/web/WalkWindow.cpp
    ${atlas})
target_include_directories(platform PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/platform/web/native
                           PRIVATE ${PROJECT_SOURCE_DIR}/platform ${CMAKE_CURRENT_BINARY_DIR}/atlas)
# Its libc++ has no <source_location>: a stand-in over clang's builtins.
target_include_directories(platform SYSTEM PUBLIC ${PROJECT_SOURCE_DIR}/platform/web/std)
target_compile_definitions(platform PRIVATE GABLETON_VERSION="${PROJECT_VERSION}")

set(GABLETON_WEB_PAGES ${PROJECT_BINARY_DIR}/../web CACHE PATH "Where the pages go")

# Each program as a script and its WebAssembly beside its page, the WebAssembly also in base64
# as a script for a page opened from the disk; and the index of the three, with the style
# they share.
find_program(GABLETON_NODE node REQUIRED)
function(add_web_pages)
    set(page ${PROJECT_SOURCE_DIR}/platform/web/page)
    foreach(program IN LISTS ARGN)
        set_target_properties(${program} PROPERTIES SUFFIX .js
            RUNTIME_OUTPUT_DIRECTORY ${GABLETON_WEB_PAGES})
        # Asyncify instruments whatever an indirect call might lead to a wait from, which
        # is nearly everything; never-waits.json names the code that cannot wait (the class
        # names' demangler, the runtime's type matching of a catch, printf), by the names a
        # symbol map keeps while Asyncify runs. The map itself stays out of the pages.
        # At the link, binaryen's optimizer for size: the code compiled at -O3 keeps its speed,
        # and the WebAssembly, Asyncify's rewriting included, is smaller (Gableton3's by 32 kB).
        # A page writes no files, so its script goes without emscripten's file system, which
        # took a few milliseconds to set up at every load: streams.js takes the two streams.
        target_link_options(${program} PRIVATE -Oz
            -sASYNCIFY -sASYNCIFY_REMOVE=@${PROJECT_SOURCE_DIR}/platform/web/never-waits.json
            --emit-symbol-map
            -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sFILESYSTEM=0
            -sEXPORTED_FUNCTIONS=_main,_malloc -sEXPORTED_RUNTIME_METHODS=ccall
            --extern-pre-js ${page}/compile-hints.js --pre-js ${page}/gableton.js
            --js-library ${page}/streams.js)
        set(wasm ${GABLETON_WEB_PAGES}/${program}.wasm)
        add_custom_command(TARGET ${program} POST_BUILD
            COMMAND ${CMAKE_COMMAND} -E rm -f $<TARGET_FILE:${program}>.symbols
            COMMAND ${GABLETON_NODE} ${page}/wasm-script.mjs ${wasm} ${wasm}.js
            VERBATIM)
        set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS
                     ${page}/compile-hints.js ${page}/gableton.js ${page}/streams.js
                     ${PROJECT_SOURCE_DIR}/platform/web/never-waits.json)
        set(PROGRAM ${program})
        configure_file(${page}/program.html ${GABLETON_WEB_PAGES}/${program}.html @ONLY)
    endforeach()
    configure_file(${page}/index.html ${GABLETON_WEB_PAGES}/index.html COPYONLY)
    configure_file(${page}/gableton.css ${GABLETON_WEB_PAGES}/gableton.css COPYONLY)
    # The npm package the guide's diagrams are checked with draws a page's --trace=mermaid;
    # the page loads it only then.
    configure_file(${PROJECT_SOURCE_DIR}/node_modules/mermaid/dist/mermaid.min.js
                   ${GABLETON_WEB_PAGES}/mermaid.min.js COPYONLY)
endfunction()
