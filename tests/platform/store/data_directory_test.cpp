#include "platform/store/data_directory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace {

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct Environment {
    const char* dataHome;
    const char* home;
    std::optional<std::filesystem::path> expected;
};

TEST(DefaultDataDirectory, FollowsTheXdgRules) {
    const Environment cases[] = {
        {"/data", "/home/ann", "/data/daub"},
        {nullptr, "/home/ann", "/home/ann/.local/share/daub"},
        {"", "/home/ann", "/home/ann/.local/share/daub"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/daub"},
        {nullptr, nullptr, std::nullopt},
        {nullptr, "relative", std::nullopt},
    };
    for (const Environment& c : cases) {
        ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedVariable home("HOME", c.home);
        EXPECT_EQ(defaultDataDirectory(), c.expected)
            << (c.dataHome ? c.dataHome : "unset") << " / " << (c.home ? c.home : "unset");
    }
}

}  // namespace
