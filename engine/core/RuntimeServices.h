#pragma once
// The engine services of one runtime (its sound, input, animation, navigation, physics world,
// renderer, UI), one slot per type, reached with `runtime.Services()`. Two kinds:
// - owned: made on first use through GetOrAdd; the runtime destroys them in reverse order of
//   creation when it ends, after every object and component is gone and its stage hooks are
//   dropped, so a component can use them up to its destructor and a service's hooks never
//   outlive it;
// - attached: constructed by the program after the runtime and destroyed before it; the
//   runtime only points at them.
// The slots live inside the runtime, so a runtime made later at the same address starts with
// none. Main thread only, like the rest of Runtime.
#include <cassert>
#include <memory>
#include <type_traits>
#include <vector>

namespace lurch::engine::core {

class RuntimeServices {
public:
    RuntimeServices() = default;
    ~RuntimeServices();
    RuntimeServices(const RuntimeServices&) = delete;
    RuntimeServices& operator=(const RuntimeServices&) = delete;

    // The service of type T, owned or attached; null when there is none.
    template <class T> T* Find() const { return static_cast<T*>(FindSlot(KeyOf<T>())); }

    // The service of type T, made now by `make()` (which returns std::unique_ptr<T>) when
    // there is none. A service that `make` itself asks for is added first, so it outlives
    // this one. An attached T is returned as it is.
    template <class T, class Make> T& GetOrAdd(Make&& make);

    // Points the slot at a service the program owns. False, changing nothing, when the slot
    // holds another one already: the module decides what its second instance does. T is
    // always named, so a derived renderer still fills the Renderer slot.
    template <class T> bool Attach(std::type_identity_t<T>& service) { return AttachSlot(KeyOf<T>(), &service); }
    // Empties the slot if it points at `service`; false when it holds something else (an idle
    // second instance going away) or nothing.
    template <class T> bool Detach(const std::type_identity_t<T>& service) {
        return DetachSlot(KeyOf<T>(), &service);
    }

    // Destroys the owned services, newest first. A service destroyed here finds the older ones
    // still in place and itself and the newer ones gone. The runtime calls it at its end.
    void DestroyOwned();

private:
    using Key = const void*;
    using Destroy = void (*)(void*);
    struct Slot {
        Key key;
        void* service;
        Destroy destroy; // null for an attached service
    };

    // One address per type, without RTTI. Not const, so no two types' keys can be merged.
    template <class T> static Key KeyOf() { return PlainKeyOf<std::remove_cv_t<T>>(); }
    template <class T> static Key PlainKeyOf() {
        static char key;
        return &key;
    }

    void* FindSlot(Key key) const;
    void AddOwned(Key key, void* service, Destroy destroy);
    bool AttachSlot(Key key, void* service);
    bool DetachSlot(Key key, const void* service);

    std::vector<Slot> slots; // in order of creation
};

template <class T, class Make> T& RuntimeServices::GetOrAdd(Make&& make) {
    static_assert(!std::is_const_v<T>, "a service is looked up by its plain type");
    if (T* existing = Find<T>()) return *existing;
    std::unique_ptr<T> made = std::forward<Make>(make)();
    assert(made && "a service maker returned nothing");
    assert(!Find<T>() && "a service asked for itself while being made");
    T* service = made.release();
    AddOwned(KeyOf<T>(), service, [](void* p) { delete static_cast<T*>(p); });
    return *service;
}

} // namespace lurch::engine::core
