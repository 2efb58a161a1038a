/*
 * Runs the default data and state folders through one table of environments. An absolute XDG
 * variable wins and gets "daub" appended; if it is unset, empty or relative, the folder lies below
 * HOME, and without an absolute HOME there is none. Each case changes the real environment of the
 * process and restores it before the next.
 */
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
        // Copied at once, because the setenv below may invalidate the pointer from getenv. An
        // empty old_ means the variable was unset, which differs from set to "".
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
    const char* folderHome;  // XDG_DATA_HOME or XDG_STATE_HOME
    const char* home;
    std::optional<std::filesystem::path> expected;
};

TEST(DefaultDirectories, FollowTheXdgRules) {
    const struct {
        const char* variable;
        std::optional<std::filesystem::path> (*folder)();
        const char* belowHome;
    } kinds[] = {{"XDG_DATA_HOME", defaultDataDirectory, "/home/ann/.local/share/daub"},
                 {"XDG_STATE_HOME", defaultStateDirectory, "/home/ann/.local/state/daub"}};
    for (const auto& kind : kinds) {
        // Built anew for each kind, since the fallback below HOME differs between data and state.
        const Environment cases[] = {
            {"/xdg", "/home/ann", "/xdg/daub"}, {nullptr, "/home/ann", kind.belowHome},
            {"", "/home/ann", kind.belowHome},  {"relative/data", "/home/ann", kind.belowHome},
            {nullptr, nullptr, std::nullopt},   {nullptr, "relative", std::nullopt},
        };
        for (const Environment& c : cases) {
            ScopedVariable folderHome(kind.variable, c.folderHome);
            ScopedVariable home("HOME", c.home);
            EXPECT_EQ(kind.folder(), c.expected)
                << kind.variable << "=" << (c.folderHome ? c.folderHome : "unset") << " / "
                << (c.home ? c.home : "unset");
        }
    }
}

}  // namespace
