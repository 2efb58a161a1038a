#pragma once
// Fifty documents in a folder of their own and a batch that moves every one of them.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/files/files_fixture.h"
#include "platform/files/rename_batch.h"

inline std::string levelName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "Qel%04d.json", number);
    return name;
}

class RenameBatchTest : public FilesTest {
protected:
    static constexpr int kCount = 50;

    // 50 documents, each with contents of its own and a different length, so a truncated or
    // swapped file shows.
    void SetUp() override {
        FilesTest::SetUp();
        for (int i = 1; i <= kCount; ++i)
            put(levelName(i), std::string(i * 37, 'a' + i % 26) + "#" + std::to_string(i));
        original = snapshot();
    }

    // Every document moves one place down and the first goes to the end: each new name is an
    // old one, so a careless order would overwrite.
    static std::vector<Files::Rename> rotation() {
        std::vector<Files::Rename> renames;
        for (int i = 1; i <= kCount; ++i)
            renames.push_back({levelName(i), levelName(i == 1 ? kCount : i - 1)});
        return renames;
    }

    std::map<std::string, std::string> rotated() const {
        std::map<std::string, std::string> entries;
        for (const Files::Rename& rename : rotation())
            entries[rename.to] = original.at(rename.from);
        return entries;
    }

    // After recovery the folder holds exactly the documents it held, all under the old names or
    // all under the new ones, and nothing else.
    void expectWhole(const std::string& context) const {
        const auto now = snapshot();
        EXPECT_TRUE(now == original || now == rotated()) << context;
    }

    int stepCount() const {
        int steps = 0;
        std::string error;
        auto copyFolder = root / "count";
        std::filesystem::copy(folder, copyFolder);
        Files::renameFiles(copyFolder.string(), rotation(), &error,
                           [&](int) { return ++steps, true; });
        std::filesystem::remove_all(copyFolder);
        return steps;
    }

    std::map<std::string, std::string> original;
};
