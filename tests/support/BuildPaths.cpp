/*
 * Turns the VELMORA_PATH_ macros, which must be defined when this file compiles, into ordinary
 * functions.
 */
#include "support/BuildPaths.h"

namespace velmora::buildpaths {
const char* SourceAssets() { return VELMORA_PATH_SOURCE_ASSETS; }
const char* BuiltAssets() { return VELMORA_PATH_BUILT_ASSETS; }
const char* BuildDir() { return VELMORA_PATH_BUILD_DIR; }
const char* ProgramBinary() { return VELMORA_PATH_BINARY; }
}  // namespace velmora::buildpaths
