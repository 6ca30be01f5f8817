# Install-time step: the game's text data (levels, config, position files, board template), each
# file gzip-compressed, beside the art, sounds and fonts that are compact already. The game reads
# "<name>.json.gz" where the build has "<name>.json".
# Expects SRC (the build's assets folder) and DST (share/velmora under the install prefix).
set(dest "$ENV{DESTDIR}${DST}")
foreach(dir levels config LevelPosition board words)
  file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/${dir}/*.json" "${SRC}/${dir}/*.txt")
  foreach(rel ${files})
    get_filename_component(sub "${rel}" DIRECTORY)
    file(MAKE_DIRECTORY "${dest}/${sub}")
    file(REMOVE "${dest}/${rel}")  # an uncompressed copy from an earlier install would be read first
    file(ARCHIVE_CREATE OUTPUT "${dest}/${rel}.gz" PATHS "${SRC}/${rel}" FORMAT raw COMPRESSION GZip
         COMPRESSION_LEVEL 9)
  endforeach()
endforeach()
