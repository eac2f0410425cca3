#pragma once
// Weak reference to an Object: empty once the target is destroyed, so "if it still exists"
// is a plain test. Cheap to copy; safe to keep across frames and inside entity records.
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace lurch::engine::core {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : life(other.Token()), ptr(other.Get()) {}

    T* Get() const { return life && life->object ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    void Reset(T* target = nullptr) {
        ptr = target;
        life = target ? static_cast<const Object*>(target)->LifeToken() : nullptr;
    }
    const std::shared_ptr<detail::Life>& Token() const { return life; }

private:
    std::shared_ptr<detail::Life> life;
    T* ptr = nullptr;
};

} // namespace lurch::engine::core
