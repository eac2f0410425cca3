#include "engine/storage/DataDir.h"

#include "engine/core/Log.h"
#include "tests/engine/storage/FileBytes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace lurch::engine::storage::test {
namespace {

namespace fs = std::filesystem;

// Sets or unsets an environment variable for one scope, then puts the old value back.
class EnvVar {
public:
    EnvVar(const char* name_, std::optional<std::string> value) : name(name_) {
        if (const char* old = std::getenv(name)) previous = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~EnvVar() {
        if (previous) ::setenv(name, previous->c_str(), 1);
        else ::unsetenv(name);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    const char* name;
    std::optional<std::string> previous;
};

struct Case {
    const char* name;
    bool giveOverride;
    std::optional<std::string> xdg; // "$T" stands for the temp dir
    std::optional<std::string> home;
    const char* expected; // below the temp dir
    const char* source;
};

std::optional<std::string> Expand(const std::optional<std::string>& value, const fs::path& root) {
    if (!value || value->rfind("$T", 0) != 0) return value;
    return root.string() + value->substr(2);
}

TEST(DataDirTest, OverrideThenXdgDataHomeThenHome) {
    const Case cases[] = {
        {"override wins over both", true, "$T/xdg", "$T/home", "custom/dir", "--data-dir"},
        {"XDG_DATA_HOME wins over HOME", false, "$T/xdg", "$T/home", "xdg/lurchway", "XDG_DATA_HOME"},
        {"XDG_DATA_HOME alone", false, "$T/xdg", std::nullopt, "xdg/lurchway", "XDG_DATA_HOME"},
        {"HOME when XDG_DATA_HOME is unset", false, std::nullopt, "$T/home", "home/.local/share/lurchway", "HOME"},
        {"HOME when XDG_DATA_HOME is empty", false, "", "$T/home", "home/.local/share/lurchway", "HOME"},
        {"relative XDG_DATA_HOME is ignored", false, "relative/xdg", "$T/home", "home/.local/share/lurchway", "HOME"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lurch::testing::TempDir root;
        EnvVar xdg("XDG_DATA_HOME", Expand(c.xdg, root.Path()));
        EnvVar home("HOME", Expand(c.home, root.Path()));
        std::optional<fs::path> overrideDir;
        if (c.giveOverride) overrideDir = root.Path() / "custom" / "dir";

        DataDirResult resolved = ResolveDataDir(overrideDir);
        ASSERT_TRUE(resolved.Ok()) << resolved.error;
        EXPECT_EQ(resolved.path, root.Path() / c.expected);
        EXPECT_EQ(resolved.source, c.source);
        EXPECT_TRUE(fs::is_directory(resolved.path));
    }
}

TEST(DataDirTest, ProblemsAreReportedWithThePath) {
    core::LogCapture log;
    lurch::testing::TempDir root;
    {
        EnvVar xdg("XDG_DATA_HOME", std::nullopt);
        EnvVar home("HOME", std::nullopt);
        DataDirResult resolved = ResolveDataDir(std::nullopt);
        EXPECT_FALSE(resolved.Ok());
        EXPECT_NE(resolved.error.find("HOME"), std::string::npos) << resolved.error;
    }
    {
        const fs::path file = root.Path() / "a_file";
        WriteBytes(file, "x");
        DataDirResult resolved = ResolveDataDir(file / "below");
        EXPECT_FALSE(resolved.Ok());
        EXPECT_NE(resolved.error.find((file / "below").string()), std::string::npos) << resolved.error;
        EXPECT_EQ(ReadBytes(file), "x");
    }
    EXPECT_FALSE(ResolveDataDir(fs::path()).Ok());
    EXPECT_TRUE(log.Messages(core::LogLevel::Error).empty()) << "the caller reports it, once";
}

} // namespace
} // namespace lurch::engine::storage::test
