// A damaged settings file through the SQLite store's open: the fuzzed bytes overwrite part of a
// real store file (the first two bytes give the offset) in a temporary data folder. Opening must
// never crash; a file kept aside keeps its bytes, a store that opens takes reads and writes, and a
// store that cannot open says so naming the file.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/store/sqlite/sqlite_store.h"

namespace {
namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// One folder for the whole run; each input gets it empty.
class Scratch {
public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "daub-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const fs::path& emptied() const {
        std::error_code ignored;
        for (const fs::directory_entry& entry : fs::directory_iterator(path_, ignored))
            fs::remove_all(entry.path(), ignored);
        return path_;
    }

private:
    fs::path path_;
};

const Scratch& scratch() {
    static const Scratch folder;
    return folder;
}

// The bytes of a store as the game leaves it, with keys of both types.
std::string storeFile() {
    const fs::path folder = scratch().emptied();
    {
        SqliteStoreOpening opening = SqliteStore::open(folder);
        if (!opening.store) std::abort();
        opening.store->setInt("IN_GAME_LVL", 12);
        opening.store->setString("recentTags", "[\"Qel0001\",\"Qel0002\"]");
        opening.store->setInt("Money", 300);
    }
    return readFile(folder / SqliteStore::fileName);
}

std::string damaged(std::string file, const std::uint8_t* data, std::size_t size) {
    if (size < 2) return file;
    const std::size_t offset = std::size_t(data[0] << 8 | data[1]) % (file.size() + 1);
    const std::string_view patch(reinterpret_cast<const char*>(data + 2), size - 2);
    if (offset + patch.size() > file.size()) file.resize(offset + patch.size());
    file.replace(offset, patch.size(), patch);
    return file;
}

void checkKeptAside(const fs::path& folder, const std::string& bytes) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const bool keptFile = name.find(".damaged-") != std::string::npos &&
                              name.find("-wal") == std::string::npos &&
                              name.find("-shm") == std::string::npos;
        if (keptFile && readFile(entry.path()) != bytes) std::abort();
    }
}

void useStore(SettingsStore& store) {
    (void)store.getInt("IN_GAME_LVL", 0);
    (void)store.getString("recentTags");
    (void)store.hasKey("Money");
    store.setInt("Money", 301);
    store.setString("recentTags", "");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string intact = storeFile();
    const std::string bytes = damaged(intact, data, size);
    const fs::path folder = scratch().emptied();
    writeFile(folder / SqliteStore::fileName, bytes);

    Log::Capture quiet;
    SqliteStoreOpening opening = SqliteStore::open(folder);
    if (opening.store)
        useStore(*opening.store);
    else if (opening.error.find(folder.string()) == std::string::npos)
        std::abort();  // a refusal names the file
    opening.store.reset();
    checkKeptAside(folder, bytes);
    return 0;
}
