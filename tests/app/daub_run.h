#pragma once
// Runs this build's daub as a user does, through the shell, and keeps its code and both streams.
#include <sys/wait.h>

#include <cstdlib>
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

// The streams go to files in `folder`; `prefix` runs the command as another user where a test
// needs that.
inline CommandRun runDaub(const TempFolder& folder, const std::string& arguments,
                          const std::string& prefix = "") {
    const std::string line = prefix + quotedForShell(DAUB_EXECUTABLE) + " " + arguments + " >" +
                             quotedForShell((folder.path() / "stdout").string()) + " 2>" +
                             quotedForShell((folder.path() / "stderr").string());
    const int status = std::system(line.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, folder.read("stdout"),
            folder.read("stderr")};
}
