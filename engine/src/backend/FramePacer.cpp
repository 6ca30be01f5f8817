#include "engine/backend/FramePacer.h"

#include <algorithm>

namespace engine {

FramePacer::FramePacer(double displayHz, bool vsyncRequested)
    : period_(1.0 / (displayHz >= 20 && displayHz <= 500 ? displayHz : 60.0)),
      vsyncWaits_(vsyncRequested),
      probing_(vsyncRequested) {}

double FramePacer::FrameEnd(double now, bool presented) {
    if (probing_ && presented && lastPresented_ && lastEnd_ >= 0) {
        probedSeconds_ += now - lastEnd_;
        if (++probed_ == kProbeFrames) {
            probing_ = false;
            // Waiting presents come a period apart; a quarter off is far beyond any jitter.
            vsyncWaits_ = probedSeconds_ / kProbeFrames > 0.75 * period_;
        }
    }
    lastEnd_ = now;
    lastPresented_ = presented;
    if (presented && vsyncWaits_) {
        nextStart_ = now;
        return 0;
    }
    if (nextStart_ < 0) nextStart_ = now;
    nextStart_ += period_;
    if (nextStart_ < now - period_) nextStart_ = now;  // far behind (a long frame): no burst to catch up
    return std::max(0.0, nextStart_ - now);
}

}  // namespace engine
