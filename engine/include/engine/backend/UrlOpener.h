#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens web addresses in the system browser. Only absolute http and https addresses with a host and
// no white space or control characters are opened; anything else (file:, javascript:, a bare path)
// is refused and logged. Headless, accepted addresses are recorded instead of opened.
class UrlOpener {
public:
    static bool IsAllowed(std::string_view url);
    static bool Open(std::string_view url);
    static const std::vector<std::string>& opened();
    static void ClearOpened();
};

}  // namespace engine
