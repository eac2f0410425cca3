#pragma once
// Base of everything a scene holds. Each object owns a small shared life token; weak
// references (Ref<T>) keep the token, not the object, so they read empty once it is gone.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace lurch::engine::core {

class Object;
class TypeInfo;

namespace detail {
struct Life {
    Object* object = nullptr;
};
} // namespace detail

// Class name without namespaces, from a mangled type name.
std::string ShortTypeName(const char* mangled);

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    uint64_t InstanceId() const { return instanceId; }

    // The reflected type; null for classes that describe no fields.
    virtual const TypeInfo* Type() const { return nullptr; }
    std::string_view TypeName() const;
    // "name (Type)", the form messages use to name a target.
    std::string ToString() const;

    const std::shared_ptr<detail::Life>& LifeToken() const { return life; }
    // Destroy() was called; the object goes away at the end of the frame.
    bool IsDestroyPending() const { return destroyPending; }

protected:
    friend class Runtime;
    std::string name;
    bool destroyPending = false;

private:
    mutable std::string cachedTypeName;
    std::shared_ptr<detail::Life> life;
    uint64_t instanceId;
};

} // namespace lurch::engine::core
