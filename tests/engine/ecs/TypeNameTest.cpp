/*
 * Pins the short names made for types: namespaces and enclosing scopes are dropped, while template
 * arguments stay and are shortened in the same way. One test goes through real types as the
 * compiler in use spells them, the other feeds fixed strings to detail::StripQualifiers, so
 * several spellings are covered on any compiler.
 */
#include "engine/ecs/TypeName.h"
#include "engine/ecs/World.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace outer::inner {
struct Plain {};
template <class T> struct Box {
    struct Nested {};
};
} // namespace outer::inner

namespace {
struct Hidden {};
} // namespace

namespace lurch::engine::ecs {
namespace {

TEST(TypeNameTest, NamesTypesWithoutTheirNamespacesOrScopes) {
    struct Local {};
    EXPECT_EQ(TypeName<outer::inner::Plain>(), "Plain");
    EXPECT_EQ(TypeName<World>(), "World");
    EXPECT_EQ(TypeName<outer::inner::Box<outer::inner::Plain>>(), "Box<Plain>");
    // The enclosing Box<int> goes as a whole, arguments included.
    EXPECT_EQ(TypeName<outer::inner::Box<int>::Nested>(), "Nested");
    EXPECT_EQ(TypeName<Hidden>(), "Hidden");
    EXPECT_EQ(TypeName<Local>(), "Local");
    EXPECT_EQ(TypeName<int>(), "int");
}

TEST(TypeNameTest, StripQualifiersCases) {
    // Pairs of raw spelling and expected result; spaces, qualifiers and pointer marks are kept.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a::b::C", "C"},
        {"C", "C"},
        {"x::Y<z::W, q::R<s::T> >", "Y<W, R<T> >"},
        {"Foo_Test::TestBody()::Local", "Local"},
        {"{anonymous}::K", "K"},
        {"(anonymous namespace)::K", "K"},
        {"a::Outer<int>::Nested", "Nested"},
        {"const a::B*", "const B*"},
        {"f::G<h::I*, j::K&>", "G<I*, K&>"},
    };
    for (const auto& [raw, expected] : cases) EXPECT_EQ(detail::StripQualifiers(raw), expected) << raw;
}

} // namespace
} // namespace lurch::engine::ecs
