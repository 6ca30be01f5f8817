/*
 * Builds clip descriptors from a path without opening the file, and keeps a process-wide list of
 * effect paths for a front end to preload.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <filesystem>

namespace engine {

namespace {
std::shared_ptr<AudioClip> Make(std::string_view path) {
    auto clip = std::make_shared<AudioClip>();
    clip->path = std::string(path);
    clip->name = std::filesystem::path(clip->path).stem().string();
    return clip;
}

std::vector<std::string>& Effects() {
    static std::vector<std::string> paths;
    return paths;
}
}  // namespace

std::shared_ptr<const AudioClip> AudioClip::FromPath(std::string_view path) {
    auto clip = Make(path);
    // Compared by exact spelling, so repeated requests for one path add a single entry.
    if (std::find(Effects().begin(), Effects().end(), clip->path) == Effects().end()) Effects().push_back(clip->path);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Stream(std::string_view path) {
    auto clip = Make(path);
    // Streaming a path does not put it in Effects().
    clip->streamed = true;
    return clip;
}

std::vector<std::string> AudioClip::EffectPaths() { return Effects(); }

}  // namespace engine
