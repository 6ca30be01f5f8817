/*
 * Fills a new share request on each call, and the sheet's reply decides whether a notice appears.
 */
#include "features/ShareAction.h"

#include "engine/core/Log.h"
#include "platform/ShareSheet.h"
#include "text/Texts.h"

void ShareAction::OnEventShare() {
    ShareSheet& sheet = ShareSheet::Current();
    if (!sheet.IsSupported()) {
        engine::Log::Info("Share not supported");
        return;
    }
    ShareRequest request;
    request.message = Texts::Get("share.message");
    request.url = storeLink;
    request.popoverAnchor = {100, 100, 200, 50};
    request.anyArrowDirection = true;
    const std::string said = sheet.Share(request);
    // An empty reply stays silent; without a notice linked, the reply is dropped.
    if (!said.empty() && notice) notice->ShowNotice(said);
}
