# The bonus-word list, words/english.txt in the run-time assets, made at build time from the
# system's British and American word lists (Debian's wbritish and wamerican) by
# scripts/make_word_list.py, less the words of assets/words/offensive.txt.
# Usage: include(cmake/VelmoraWords.cmake)
#        velmora_add_word_list(velmora_words "${CMAKE_BINARY_DIR}/assets")

include_guard(GLOBAL)

set(_VELMORA_WORDS_ROOT "${CMAKE_CURRENT_LIST_DIR}/..")
get_filename_component(_VELMORA_WORDS_ROOT "${_VELMORA_WORDS_ROOT}" ABSOLUTE)

set(VELMORA_WORDS_BRITISH "/usr/share/dict/british-english" CACHE FILEPATH "British word list (wbritish)")
set(VELMORA_WORDS_AMERICAN "/usr/share/dict/american-english" CACHE FILEPATH "American word list (wamerican)")

function(velmora_add_word_list TARGET_NAME OUTPUT_DIR)
    foreach(pair "VELMORA_WORDS_BRITISH;wbritish" "VELMORA_WORDS_AMERICAN;wamerican")
        list(GET pair 0 var)
        list(GET pair 1 package)
        if(NOT EXISTS "${${var}}")
            message(FATAL_ERROR "Word list ${${var}} not found; install it with: apt-get install ${package}")
        endif()
    endforeach()
    find_program(VELMORA_PYTHON3 python3)
    if(NOT VELMORA_PYTHON3)
        message(FATAL_ERROR "python3 not found; it makes the bonus-word list")
    endif()
    set(script "${_VELMORA_WORDS_ROOT}/scripts/make_word_list.py")
    set(offensive "${_VELMORA_WORDS_ROOT}/assets/words/offensive.txt")
    set(out "${OUTPUT_DIR}/words/english.txt")
    # The glob is checked again at every build, so a filter list added later re-makes the list too.
    file(GLOB filter CONFIGURE_DEPENDS "${offensive}")
    set(depends "${script}" "${VELMORA_WORDS_BRITISH}" "${VELMORA_WORDS_AMERICAN}" ${filter})
    add_custom_command(
        OUTPUT "${out}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${OUTPUT_DIR}/words"
        COMMAND "${VELMORA_PYTHON3}" "${script}" "${out}" "${offensive}"
                "${VELMORA_WORDS_BRITISH}" "${VELMORA_WORDS_AMERICAN}"
        DEPENDS ${depends}
        COMMENT "Making the bonus-word list"
        VERBATIM)
    add_custom_target(${TARGET_NAME} ALL DEPENDS "${out}")
endfunction()
