#pragma once
// The backup code as the player types it, key by key or from the on-screen keys: letters and
// digits only, in capitals, never longer than a code can be. The "LW1-" start may be left out;
// it is put back for reading.
#include <string>
#include <string_view>

namespace lurch::game::settings {

class CodeEntry {
public:
    // Adds the letters and digits of `text`; anything else (spaces, dashes) is passed over.
    void Type(std::string_view text);
    void Erase();
    void Clear() { typed.clear(); }
    bool Empty() const { return typed.empty(); }
    const std::string& Typed() const { return typed; }

    // What ProgressBackup::Read is given.
    std::string Code() const;
    // In groups of five, as the code is shown; "" when nothing is typed.
    std::string Shown() const;

    // Puts spaces between the groups of a written code so a long one wraps between groups.
    static std::string Spaced(std::string_view code);

private:
    std::string typed;
};

} // namespace lurch::game::settings
