/*
 * Gives objects their life token, unique id and readable type name. The destructor clears the
 * pointer in the shared token, which is how surviving weak references learn that the object is
 * gone.
 */
#include "engine/core/Object.h"

#include <atomic>
#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

#include "engine/core/Reflect.h"

namespace lurch::engine::core {
namespace {
std::atomic<uint64_t> nextInstanceId{1};
}

Object::Object() : life(std::make_shared<detail::Life>()), instanceId(nextInstanceId++) { life->object = this; }

Object::~Object() { life->object = nullptr; }

std::string_view Object::TypeName() const {
    if (const TypeInfo* type = Type()) return type->Name();
    // Cached because TypeName() returns a view, which needs storage that outlives the call.
    if (cachedTypeName.empty()) cachedTypeName = ShortTypeName(typeid(*this).name());
    return cachedTypeName;
}

std::string ShortTypeName(const char* mangled) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    size_t template_start = full.find('<');
    // Searching back from the first '<' ignores namespaces in template arguments: a::Box<b::Item>
    // gives Box<b::Item>.
    size_t cut = full.rfind("::", template_start);
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

std::string Object::ToString() const { return name + " (" + std::string(TypeName()) + ")"; }

} // namespace lurch::engine::core
