/*
 * Holds the one share sheet of the process, a clipboard one until Set replaces it.
 */
#include "platform/ShareSheet.h"

#include "engine/backend/Clipboard.h"
#include "text/Texts.h"

namespace {
std::unique_ptr<ShareSheet>& Slot() {
    static std::unique_ptr<ShareSheet> sheet = std::make_unique<ClipboardShareSheet>();
    return sheet;
}
}  // namespace

ShareSheet& ShareSheet::Current() { return *Slot(); }

void ShareSheet::Set(std::unique_ptr<ShareSheet> sheet) {
    // The previous sheet is destroyed here, so a reference from Current() must not be kept across
    // a Set.
    Slot() = sheet ? std::move(sheet) : std::make_unique<ClipboardShareSheet>();
}

std::string ClipboardShareSheet::Share(const ShareRequest& request) {
    engine::Clipboard::SetText(request.message + request.url);
    return Texts::Get("notice.copied");
}
