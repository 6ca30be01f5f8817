# Mirrors the data folders of assets/ into the build's assets/ (unchanged files are skipped).
foreach(dir levels config LevelPosition board text words)
  if(EXISTS "${SRC}/${dir}")
    file(COPY "${SRC}/${dir}" DESTINATION "${DST}")
  endif()
endforeach()
