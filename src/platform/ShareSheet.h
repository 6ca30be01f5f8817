#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"

// What the game hands to the platform's share sheet.
struct ShareRequest {
    std::string message;
    std::string imagePath;  // empty: no image
    std::string url;
    engine::Rect popoverAnchor;  // where a tablet's popover points
    bool anyArrowDirection = true;
};

// The platform's share sheet. The desktop has none of its own: the local one copies the message and
// the link to the clipboard and says so.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual bool IsSupported() const = 0;
    // Hands the request over; returns what to tell the player, empty when the platform shows its
    // own sheet.
    virtual std::string Share(const ShareRequest& request) = 0;

    static ShareSheet& Current();
    // Null puts the local one back.
    static void Set(std::unique_ptr<ShareSheet> sheet);
};

class ClipboardShareSheet : public ShareSheet {
public:
    bool IsSupported() const override { return true; }
    std::string Share(const ShareRequest& request) override;
};
