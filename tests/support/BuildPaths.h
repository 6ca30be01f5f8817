#pragma once

// Where this build's sources, assets and program are. They come from one source file
// (BuildPaths.cpp) rather than from every test's command line, so that the other files compile to
// the same output in every clone and a compiler cache can share them.
namespace velmora::buildpaths {
const char* SourceAssets();
const char* BuiltAssets();
const char* BuildDir();
const char* ProgramBinary();
}  // namespace velmora::buildpaths

#define VELMORA_SOURCE_ASSETS (::velmora::buildpaths::SourceAssets())
#define VELMORA_BUILT_ASSETS (::velmora::buildpaths::BuiltAssets())
#define VELMORA_BUILD_DIR (::velmora::buildpaths::BuildDir())
#define VELMORA_BINARY (::velmora::buildpaths::ProgramBinary())
