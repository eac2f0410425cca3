#pragma once
// Problems that repeat every frame (a bad draw list, a broken shader) are logged the first time
// each renderer meets them.
#include <string>
#include <unordered_set>

namespace lurch::engine::render::detail {

class LogOnce {
public:
    void Error(const std::string& message);

private:
    std::unordered_set<std::string> seen;
};

} // namespace lurch::engine::render::detail
