#pragma once
// Runs this build's daub as a user runs it, with its exit code and both streams.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/store/temp_folder.h"

inline std::string quotedForShell(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

struct CommandRun {
    int code = -1;
    std::string out;
    std::string err;
};

// `prefix` runs the command as another user where a test needs that.
inline CommandRun runDaub(const TempFolder& folder, const std::string& arguments,
                          const std::string& prefix = "") {
    const std::string line = prefix + quotedForShell(DAUB_EXECUTABLE) + " " + arguments + " >" +
                             quotedForShell((folder.path() / "stdout").string()) + " 2>" +
                             quotedForShell((folder.path() / "stderr").string());
    const int status = std::system(line.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, folder.read("stdout"),
            folder.read("stderr")};
}

// Root reads every file whatever its mode, so as root the command runs as the user nobody;
// nothing when that cannot be done here.
inline std::optional<std::string> unprivileged() {
    if (geteuid() != 0) return "";
    const std::string prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    const std::string probe =
        prefix + quotedForShell(DAUB_EXECUTABLE) + " --version >/dev/null 2>&1";
    if (std::system(probe.c_str()) != 0) return std::nullopt;
    return prefix;
}
