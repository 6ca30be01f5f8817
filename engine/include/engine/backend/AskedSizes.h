#pragma once
#include <algorithm>
#include <vector>

namespace engine {

// The sizes something was asked to be drawn at in this frame and in the one before: a size asked for
// again is at rest, one that differs from last frame's belongs to a scale animation, and a copy made
// at it would serve a single frame.
template <class Size>
struct AskedSizes {
    // Records `size` as asked for in `frame`.
    void Note(long frame, const Size& size) {
        if (frame_ != frame) {
            if (frame_ == frame - 1) before_.swap(now_);
            else before_.clear();
            now_.clear();
            frame_ = frame;
        }
        if (std::find(now_.begin(), now_.end(), size) == now_.end()) now_.push_back(size);
    }
    // Drawn last frame, but at other sizes only.
    bool Animated(const Size& size) const {
        return !before_.empty() && std::find(before_.begin(), before_.end(), size) == before_.end();
    }

private:
    std::vector<Size> now_, before_;
    long frame_ = -1;
};

}  // namespace engine
