#pragma once
#include <string>
#include <string_view>

#include "config/Table.h"

namespace config {

// The store-page addresses, config/links.json. An empty one is refused by the opener.
struct LinkSettings {
    std::string rateLink;
    std::string storeLink;

    LinkSettings() { Table().Reset(*this); }
    static constexpr std::string_view kPath = "config/links";
    static constexpr bool kMissingIsError = false;
    static const config::Table<LinkSettings>& Table();
};

}  // namespace config
