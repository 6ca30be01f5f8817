# Builds the game's runtime assets from committed sources: art/*.png from assets/art/*.svg,
# sounds/ from assets/sounds/make_sounds.sh, fonts/main.ttf and fonts/fallback.ttf.
# Usage: include(cmake/VelmoraAssets.cmake)
#        velmora_add_assets(velmora_assets "${CMAKE_BINARY_DIR}/assets" [ZOOM 2])
#        add_dependencies(velmora velmora_assets)
# The target builds with ALL; ${TARGET}_OUTPUTS lists every generated file.

include_guard(GLOBAL)

# Resolved here, not inside the function, where it would name the caller's directory.
set(_VELMORA_ASSET_SOURCES "${CMAKE_CURRENT_LIST_DIR}/../assets")
get_filename_component(_VELMORA_ASSET_SOURCES "${_VELMORA_ASSET_SOURCES}" ABSOLUTE)

# Keep in step with what make_sounds.sh writes.
set(_VELMORA_SOUND_FILES
    button.wav tile_select.wav word_correct.wav word_wrong.wav
    hint_used.wav gold_earn.wav complete_level.wav music.ogg)

set(VELMORA_MAIN_FONT "" CACHE FILEPATH
    "Main UI font (empty: Quicksand Bold from fonts-quicksand)")
set(VELMORA_FALLBACK_FONT "" CACHE FILEPATH
    "Fallback font for glyphs the main font lacks (empty: DejaVu Sans Bold from fonts-dejavu-core)")

function(_velmora_find_font out_var override names package)
    if(override)
        if(NOT EXISTS "${override}")
            message(FATAL_ERROR "Font '${override}' does not exist")
        endif()
        set(${out_var} "${override}" PARENT_SCOPE)
        return()
    endif()
    string(MAKE_C_IDENTIFIER "VELMORA_FONT_${package}" cache_var)
    find_file(${cache_var} NAMES ${names}
        PATHS /usr/share/fonts/truetype /usr/share/fonts/opentype /usr/share/fonts
        PATH_SUFFIXES quicksand dejavu
        NO_DEFAULT_PATH)
    if(NOT ${cache_var})
        message(FATAL_ERROR "Font ${names} not found; install it with: apt-get install ${package}")
    endif()
    set(${out_var} "${${cache_var}}" PARENT_SCOPE)
endfunction()

function(velmora_add_assets TARGET_NAME OUTPUT_DIR)
    cmake_parse_arguments(PARSE_ARGV 2 ARG "" "ZOOM" "")
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "velmora_add_assets: unexpected arguments: ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT ARG_ZOOM)
        set(ARG_ZOOM 1)
    endif()
    get_filename_component(OUTPUT_DIR "${OUTPUT_DIR}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")

    find_program(VELMORA_RSVG_CONVERT rsvg-convert)
    if(NOT VELMORA_RSVG_CONVERT)
        message(FATAL_ERROR "rsvg-convert not found; install it with: apt-get install librsvg2-bin")
    endif()
    find_program(VELMORA_SOX sox)
    if(NOT VELMORA_SOX)
        message(FATAL_ERROR "sox not found; install it with: apt-get install sox")
    endif()
    find_program(VELMORA_BASH bash)
    if(NOT VELMORA_BASH)
        message(FATAL_ERROR "bash not found; it runs assets/sounds/make_sounds.sh")
    endif()
    _velmora_find_font(main_font "${VELMORA_MAIN_FONT}" "Quicksand-Bold.ttf;QuicksandBold.ttf" fonts-quicksand)
    _velmora_find_font(fallback_font "${VELMORA_FALLBACK_FONT}" "DejaVuSans-Bold.ttf" fonts-dejavu-core)

    set(outputs "")

    # CONFIGURE_DEPENDS: a newly added SVG is picked up without a manual re-run of cmake.
    file(GLOB svgs CONFIGURE_DEPENDS "${_VELMORA_ASSET_SOURCES}/art/*.svg")
    if(NOT svgs)
        message(FATAL_ERROR "No SVG sources in ${_VELMORA_ASSET_SOURCES}/art")
    endif()
    list(SORT svgs)
    foreach(svg IN LISTS svgs)
        get_filename_component(name "${svg}" NAME_WE)
        set(png "${OUTPUT_DIR}/art/${name}.png")
        # Render to a temporary name so an interrupted run never leaves a truncated PNG
        # that looks newer than its source.
        add_custom_command(
            OUTPUT "${png}"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${OUTPUT_DIR}/art"
            COMMAND "${VELMORA_RSVG_CONVERT}" --format png --zoom "${ARG_ZOOM}" -o "${png}.part" "${svg}"
            COMMAND "${CMAKE_COMMAND}" -E rename "${png}.part" "${png}"
            DEPENDS "${svg}"
            COMMENT "Rasterising art/${name}.svg"
            VERBATIM)
        list(APPEND outputs "${png}")
    endforeach()

    set(script "${_VELMORA_ASSET_SOURCES}/sounds/make_sounds.sh")
    set(sounds "")
    foreach(sound IN LISTS _VELMORA_SOUND_FILES)
        list(APPEND sounds "${OUTPUT_DIR}/sounds/${sound}")
    endforeach()
    add_custom_command(
        OUTPUT ${sounds}
        COMMAND "${CMAKE_COMMAND}" -E env "SOX=${VELMORA_SOX}"
                "${VELMORA_BASH}" "${script}" "${OUTPUT_DIR}/sounds"
        DEPENDS "${script}"
        COMMENT "Synthesising sounds"
        VERBATIM)
    list(APPEND outputs ${sounds})

    set(fonts "${OUTPUT_DIR}/fonts/main.ttf" "${OUTPUT_DIR}/fonts/fallback.ttf")
    add_custom_command(
        OUTPUT ${fonts}
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${OUTPUT_DIR}/fonts"
        COMMAND "${CMAKE_COMMAND}" -E copy "${main_font}" "${OUTPUT_DIR}/fonts/main.ttf"
        COMMAND "${CMAKE_COMMAND}" -E copy "${fallback_font}" "${OUTPUT_DIR}/fonts/fallback.ttf"
        DEPENDS "${main_font}" "${fallback_font}"
        COMMENT "Copying fonts"
        VERBATIM)
    list(APPEND outputs ${fonts})

    add_custom_target(${TARGET_NAME} ALL DEPENDS ${outputs})
    set_target_properties(${TARGET_NAME} PROPERTIES VELMORA_ASSET_DIR "${OUTPUT_DIR}")
    set(${TARGET_NAME}_OUTPUTS ${outputs} PARENT_SCOPE)
endfunction()
