#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/RemoteSettings.h"
#include "engine/services/RemoteSettingsPayload.h"
#include "engine/services/RemoteSettingsUrl.h"

using namespace lurch::engine::services;
using lurch::engine::core::LogCapture;
using lurch::engine::core::LogLevel;
using lurch::engine::core::Value;

namespace {

TEST(RemoteSettings, TypedReadsReturnTheHeldValueOrTheDefault) {
    RemoteSettings settings;
    settings.Replace({{"flag", Value(true)},
                      {"count", Value(12)},
                      {"whole", Value(3.0)},
                      {"speed", Value(1.5)},
                      {"text", Value("[1,0,1,1]")},
                      {"empty", Value("")}},
                     "test");
    EXPECT_TRUE(settings.HasKey("flag"));
    EXPECT_FALSE(settings.HasKey("Flag"));
    EXPECT_TRUE(settings.GetBool("flag", false));
    EXPECT_EQ(settings.GetInt("count", 0), 12);
    EXPECT_EQ(settings.GetInt("whole", 0), 3);
    EXPECT_EQ(settings.GetFloat("speed", 0), 1.5f);
    EXPECT_EQ(settings.GetFloat("count", 0), 12.0f);
    EXPECT_EQ(settings.GetString("text", std::nullopt), "[1,0,1,1]");
    EXPECT_EQ(settings.GetString("empty", "default"), "");
    // Missing keys give the default, absent text included.
    EXPECT_TRUE(settings.GetBool("missing", true));
    EXPECT_EQ(settings.GetInt("missing", 7), 7);
    EXPECT_EQ(settings.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(settings.GetString("missing", std::nullopt), std::nullopt);
}

TEST(RemoteSettings, AValueOfAnotherKindIsLoggedAndGivesTheDefault) {
    RemoteSettings settings;
    settings.Replace({{"text", Value("1.5")},
                      {"fraction", Value(2.5)},
                      {"huge", Value(int64_t(1) << 40)},
                      {"number", Value(1)},
                      {"flag", Value(true)},
                      {"beyond", Value(1e300)}},
                     "http://example.test/settings");
    LogCapture log;
    EXPECT_EQ(settings.GetFloat("text", 4.0f), 4.0f);
    EXPECT_EQ(settings.GetInt("fraction", 4), 4);
    EXPECT_EQ(settings.GetInt("huge", 4), 4);
    EXPECT_FALSE(settings.GetBool("number", false));
    EXPECT_EQ(settings.GetString("flag", "d"), "d");
    EXPECT_EQ(settings.GetFloat("beyond", 4.0f), 4.0f);
    auto warnings = log.Messages(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 6u);
    EXPECT_NE(warnings[0].find("'text' from http://example.test/settings"), std::string::npos) << warnings[0];
}

TEST(RemoteSettings, ReplaceNotifiesOnlyWhenTheValuesChange) {
    RemoteSettings settings;
    int notified = 0;
    auto subscription = settings.OnValuesUpdated([&] { ++notified; });
    EXPECT_TRUE(settings.Replace({{"a", Value(1)}}, "one"));
    EXPECT_FALSE(settings.Replace({{"a", Value(1)}}, "two"));
    EXPECT_EQ(settings.Source(), "two");
    EXPECT_TRUE(settings.Replace({}, "three"));
    EXPECT_EQ(notified, 2);

    subscription.Reset();
    settings.Replace({{"b", Value(2)}}, "four");
    EXPECT_EQ(notified, 2);
}

TEST(RemoteSettings, ASubscriptionMayOutliveItsSettingsAndTheLastMadeIsCurrent) {
    EXPECT_EQ(RemoteSettings::CurrentOrNull(), nullptr);
    RemoteSettings::Subscription kept;
    {
        RemoteSettings outer;
        EXPECT_EQ(RemoteSettings::CurrentOrNull(), &outer);
        {
            RemoteSettings inner;
            EXPECT_EQ(RemoteSettings::CurrentOrNull(), &inner);
            kept = inner.OnValuesUpdated([] {});
        }
        EXPECT_EQ(RemoteSettings::CurrentOrNull(), &outer);
    }
    EXPECT_EQ(RemoteSettings::CurrentOrNull(), nullptr);
    kept.Reset(); // its settings are gone: nothing to do, nothing to crash
}

TEST(RemoteSettingsUrl, OnlyHttpAndHttpsUrlsAreAccepted) {
    struct Good {
        const char* text;
        const char* origin;
        const char* target;
    };
    const Good good[] = {
        {"http://127.0.0.1:8080/settings.json", "http://127.0.0.1:8080", "/settings.json"},
        {"https://tuning.example.com/v1/values?build=7", "https://tuning.example.com:443", "/v1/values?build=7"},
        {"HTTP://Example.com", "http://Example.com:80", "/"},
        {"http://example.com?x=1#part", "http://example.com:80", "/?x=1"},
        {"http://[::1]:9000/s", "http://[::1]:9000", "/s"},
    };
    for (const Good& g : good) {
        RemoteSettingsUrl url;
        std::string error;
        ASSERT_TRUE(RemoteSettingsUrl::Parse(g.text, url, error)) << g.text << ": " << error;
        EXPECT_EQ(url.Origin(), g.origin);
        EXPECT_EQ(url.target, g.target);
    }
    const char* bad[] = {
        "",
        "file:///etc/passwd",
        "ftp://example.com/settings",
        "example.com/settings",
        "http://",
        "http:///settings",
        "http://user:secret@example.com/",
        "http://example.com:0/",
        "http://example.com:65536/",
        "http://example.com:80x/",
        "http://example.com:/",
        "http://exa mple.com/",
        "http://example.com/a b",
        "http://example.com/\n",
        "http://exam_ple.com/",
        "http://[::1/",
        "http://[zz]/",
        "http://example.com;id/",
    };
    for (const char* text : bad) {
        RemoteSettingsUrl url;
        std::string error;
        EXPECT_FALSE(RemoteSettingsUrl::Parse(text, url, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(RemoteSettingsPayload, AnObjectOfScalarValuesAndNothingElse) {
    RemoteValues values;
    std::string error;
    ASSERT_TRUE(RemoteSettingsPayload::Parse(
        R"({"flag": true, "count": 3, "big": 18446744073709551615, "speed": 1.25, "levels": "[1,0,1,1]"})", values, error))
        << error;
    EXPECT_EQ(values.at("flag"), Value(true));
    EXPECT_EQ(values.at("count"), Value(3));
    EXPECT_TRUE(values.at("big").IsNumber());
    EXPECT_EQ(values.at("speed"), Value(1.25));
    EXPECT_EQ(values.at("levels"), Value("[1,0,1,1]"));

    RemoteValues back;
    ASSERT_TRUE(RemoteSettingsPayload::Parse(RemoteSettingsPayload::Write(values), back, error));
    EXPECT_EQ(back, values);

    struct Bad {
        const char* text;
        const char* error;
    };
    const Bad bad[] = {
        {"", "not JSON"},
        {"<html>500</html>", "not JSON"},
        {R"({"a": 1)", "not JSON"},
        {"[1, 2]", "a JSON array"},
        {"\"text\"", "a JSON string"},
        {R"({"a": null})", "key 'a' holds null"},
        {R"({"a": [1]})", "key 'a' holds array"},
        {R"({"a": {"b": 1}})", "key 'a' holds object"},
    };
    for (const Bad& b : bad) {
        RemoteValues kept{{"x", Value(1)}};
        error.clear();
        EXPECT_FALSE(RemoteSettingsPayload::Parse(b.text, kept, error)) << b.text;
        EXPECT_NE(error.find(b.error), std::string::npos) << b.text << ": " << error;
        EXPECT_EQ(kept, (RemoteValues{{"x", Value(1)}})) << "left untouched";
    }
    // Refused while parsing, before anything that deep is built.
    RemoteValues kept;
    EXPECT_FALSE(RemoteSettingsPayload::Parse(R"({"a": )" + std::string(100000, '[') + "}", kept, error));
    EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
}

} // namespace
