#pragma once
// Where remote settings may come from: an http:// or https:// URL with a host name or address,
// an optional port and a path. Anything else (other schemes, user names in the URL, white
// space or control characters) is refused before a request is made.
#include <string>
#include <string_view>

namespace lurch::engine::services {

struct RemoteSettingsUrl {
    std::string scheme; // "http" or "https"
    std::string host;   // as written; IPv6 addresses keep their brackets
    int port = 0;       // 80 or 443 when the URL gives none
    std::string target; // path and query, at least "/"

    // "scheme://host:port", the form the HTTP client takes.
    std::string Origin() const;

    [[nodiscard]] static bool Parse(std::string_view text, RemoteSettingsUrl& out, std::string& error);
};

} // namespace lurch::engine::services
