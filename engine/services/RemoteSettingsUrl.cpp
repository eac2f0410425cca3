/*
 * Splits a URL into scheme, host, port and target, and refuses what it cannot accept with a reason
 * that quotes the input. Parse works from left to right: it checks every byte, cuts off the
 * scheme, separates the authority from the rest, then reads host and port. The result is built in
 * a local object, so the caller's one changes only on success. Origin joins the parts again,
 * always with an explicit port.
 */
#include "engine/services/RemoteSettingsUrl.h"

#include <charconv>

namespace lurch::engine::services {
namespace {

bool IsHostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool IsHexOrColon(char c) {
    return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || (c >= '0' && c <= '9') || c == ':' || c == '.';
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

} // namespace

std::string RemoteSettingsUrl::Origin() const { return scheme + "://" + host + ":" + std::to_string(port); }

bool RemoteSettingsUrl::Parse(std::string_view text, RemoteSettingsUrl& out, std::string& error) {
    // Always returns false, so each refusal can set the error and leave in one statement.
    auto fail = [&](std::string why) {
        error = "'" + std::string(text) + "' " + why;
        return false;
    };
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and pass
    // for control characters in a plain comparison.
    for (char c : text)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            return fail("holds white space, a control character or a non-ASCII character");
    size_t colon = text.find("://");
    if (colon == std::string_view::npos) return fail("is not an http:// or https:// URL");
    RemoteSettingsUrl url;
    url.scheme = Lower(text.substr(0, colon));
    if (url.scheme != "http" && url.scheme != "https") return fail("is not an http:// or https:// URL");
    std::string_view rest = text.substr(colon + 3);
    // The authority ends at the first of these three, so a query may follow the host without a
    // slash. With none of them, end is npos, the authority is all of rest and the tail is empty.
    size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    std::string_view tail = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    if (authority.find('@') != std::string_view::npos) return fail("names a user; credentials do not belong in the URL");

    std::string_view portText;
    // Brackets are handled apart because the colons inside an IPv6 address would be mistaken for
    // the port separator. For [::1]:8080 the closing bracket is at index 4, the host becomes [::1]
    // and portText 8080. Only the characters are checked, not the grouping of the address.
    if (!authority.empty() && authority.front() == '[') {
        size_t close = authority.find(']');
        if (close == std::string_view::npos) return fail("has an unclosed IPv6 address");
        std::string_view inside = authority.substr(1, close - 1);
        if (inside.empty()) return fail("has an empty IPv6 address");
        for (char c : inside)
            if (!IsHexOrColon(c)) return fail("has a malformed IPv6 address");
        url.host = std::string(authority.substr(0, close + 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return fail("has text after its IPv6 address");
            portText = after.substr(1);
            if (portText.empty()) return fail("has an empty port");
        }
    } else {
        size_t portColon = authority.find(':');
        std::string_view host = authority.substr(0, portColon);
        if (host.empty()) return fail("has no host");
        for (char c : host)
            if (!IsHostChar(c)) return fail("has a host with characters other than letters, digits, '-' and '.'");
        url.host = std::string(host);
        if (portColon != std::string_view::npos) {
            portText = authority.substr(portColon + 1);
            if (portText.empty()) return fail("has an empty port");
        }
    }
    // Empty here means that no colon was given; a colon with nothing after it has been refused
    // above.
    if (portText.empty()) {
        url.port = url.scheme == "https" ? 443 : 80;
    } else {
        int port = 0;
        auto [ptr, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
        // The pointer test catches trailing text: 80a parses as 80 but stops before the end. A
        // number too large for int sets ec.
        if (ec != std::errc() || ptr != portText.data() + portText.size() || port < 1 || port > 65535)
            return fail("has a port that is not a number from 1 to 65535");
        url.port = port;
    }
    std::string_view target = tail.substr(0, tail.find('#'));
    // The fragment is dropped and a leading slash is ensured: ?x=1#top gives /?x=1, and an empty
    // tail gives a single slash.
    url.target = target.empty() || target.front() != '/' ? "/" + std::string(target) : std::string(target);
    out = std::move(url);
    return true;
}

} // namespace lurch::engine::services
