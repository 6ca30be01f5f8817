#include "engine/audio/AudioClip.h"

#include <filesystem>

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::FromPath(std::string_view path) {
    auto clip = std::make_shared<AudioClip>();
    clip->path = std::string(path);
    clip->name = std::filesystem::path(clip->path).stem().string();
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Stream(std::string_view path) {
    auto clip = std::make_shared<AudioClip>(*FromPath(path));
    clip->streamed = true;
    return clip;
}

}  // namespace engine
