#pragma once

namespace engine {

// Keeps a window's loop at the display's rate. Presenting with vsync waits for the display, which
// paces the loop by itself; but a renderer may take the vsync request and not wait (software
// renderers, some virtual displays), and a frame with nothing new is not presented at all. Such
// frames are paced by sleeping until the next frame is due. Whether vsync waits is judged from the
// intervals between consecutive presented frames.
class FramePacer {
public:
    FramePacer(double displayHz, bool vsyncRequested);
    // The frame ended at `now` (seconds, any steady origin), presented or not: seconds to sleep
    // before the next one starts.
    double FrameEnd(double now, bool presented);
    double period() const { return period_; }
    // Presenting waits for the display (known after kProbeFrames presented frames; false until then
    // only when vsync was not requested).
    bool vsyncWaits() const { return vsyncWaits_; }
    static constexpr int kProbeFrames = 30;

private:
    double period_;
    bool vsyncWaits_;
    bool probing_;
    int probed_ = 0;
    double probedSeconds_ = 0;
    double lastEnd_ = -1;
    bool lastPresented_ = false;
    double nextStart_ = -1;
};

}  // namespace engine
