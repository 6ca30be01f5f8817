# The page's own link of the game (velmora_web.js and .wasm), beside the Node-run `velmora`: a browser
# program whose files live in the page's memory, its saves in IndexedDB (IDBFS), and whose runtime
# stays up after main has handed the frame loop to the browser.
add_executable(velmora_web src/main.cpp)
target_link_libraries(velmora_web PRIVATE velmora_game)
target_link_options(velmora_web PRIVATE -sENVIRONMENT=web -sNODERAWFS=0 -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1
  -lidbfs.js "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','UTF8ToString']" -sMIN_CHROME_VERSION=91 -Oz)
# The Node-run program takes the host's environment (its locale), as the native program does.
target_link_options(velmora PRIVATE "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/node-env.js")
set_property(TARGET velmora APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/node-env.js)
