#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A sound file under the assets root (WAV or OGG); the audio device loads and keeps it on first play.
struct AudioClip {
    std::string name;
    std::string path;
    static std::shared_ptr<const AudioClip> FromPath(std::string_view path);
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
