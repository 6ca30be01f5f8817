#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A sound file under the assets root (WAV or OGG). The audio device decodes and keeps a clip whole on
// first play, except a streamed one, which it reads bit by bit as it plays (long music).
struct AudioClip {
    std::string name;
    std::string path;
    bool streamed = false;
    static std::shared_ptr<const AudioClip> FromPath(std::string_view path);
    static std::shared_ptr<const AudioClip> Stream(std::string_view path);
    // Every clip made by FromPath so far (not the streamed ones), once each: what a device decodes
    // before the first frame.
    static std::vector<std::string> EffectPaths();
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
