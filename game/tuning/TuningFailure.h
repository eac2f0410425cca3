#pragma once
// A property setter cannot hand an error back through a reflected write, yet a tuning table
// that does not parse must stop the binder's pass. Setters report here instead: to the write in
// progress when one has opened a scope, or straight to the log when nobody is listening.
#include <optional>
#include <string>

namespace lurch::game::tuning {

class TuningFailure {
public:
    // Collects what is reported while it lives (the innermost scope of the thread wins).
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        // The first failure reported inside this scope.
        const std::optional<std::string>& Failure() const { return failure; }

    private:
        friend class TuningFailure;
        Scope* outer;
        std::optional<std::string> failure;
    };

    static void Report(std::string message);
};

} // namespace lurch::game::tuning
