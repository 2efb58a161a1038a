#pragma once
// A temporary folder of its own for each test, and readers of what it holds.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/files/file_step.h"

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "daub-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        folder = (root / "levels").string();
        std::filesystem::create_directory(folder);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    void put(const std::string& name, const std::string& text) const {
        std::ofstream(std::filesystem::path(folder) / name, std::ios::binary) << text;
    }

    static std::string read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Every entry of the folder, hidden ones too, with its contents.
    std::map<std::string, std::string> snapshot() const {
        std::map<std::string, std::string> entries;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            entries[entry.path().filename().string()] =
                entry.is_symlink() ? "-> " + std::filesystem::read_symlink(entry).string()
                                   : read(entry.path());
        return entries;
    }

    // Runs `operation` in a child process that is killed at the step `killAt` of its hook (or
    // after it ends); true when the child died by the kill.
    static bool killedAt(int killAt, const std::function<void(const Files::StepHook&)>& operation) {
        const pid_t child = ::fork();
        if (child < 0) return false;
        if (child == 0) {
            operation([killAt](int step) {
                if (step == killAt) ::raise(SIGKILL);
                return true;
            });
            ::raise(SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    std::filesystem::path root;
    std::string folder;
};
