/*
 * Gives both store addresses a built-in default, so they are filled even without a links file,
 * whose absence is not logged.
 */
#include "config/LinkSettings.h"

namespace config {

const config::Table<LinkSettings>& LinkSettings::Table() {
    using L = LinkSettings;
    static const config::Table<L> table = [] {
        config::Table<L> t;
        t.Value("rateLink", &L::rateLink, std::string("https://example.com/velmora/rate"))
            .Value("storeLink", &L::storeLink, std::string("https://example.com/velmora"));
        return t;
    }();
    return table;
}

}  // namespace config
