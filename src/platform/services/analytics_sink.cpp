#include "platform/services/analytics_sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/aside_file.h"

// Sections: finding the last whole line; opening; rotating; sending.

namespace {

constexpr const char* kFileName = "analytics.jsonl";
constexpr const char* kOnlyTheFile[] = {""};

// No event is near this long: a file whose last line feed is further back than this (or that has
// none) is not a torn event but damage, and is kept aside rather than cut.
constexpr long long kLongestLine = 64 * 1024;

// The offset just past the file's last line feed; 0 when the file is empty; -1 when there is none
// in its last kLongestLine bytes; -2 when it cannot be read.
long long endOfLastLine(int descriptor, long long size) {
    constexpr long long kChunk = 4096;
    std::vector<char> chunk(kChunk);
    const long long lowest = std::max(0LL, size - kLongestLine);
    for (long long end = size; end > lowest;) {
        const long long start = std::max(lowest, end - kChunk);
        const auto count = static_cast<size_t>(end - start);
        if (::pread(descriptor, chunk.data(), count, start) != static_cast<ssize_t>(count))
            return -2;
        for (size_t i = count; i-- > 0;)
            if (chunk[i] == '\n') return start + static_cast<long long>(i) + 1;
        end = start;
    }
    return size == 0 ? 0 : -1;
}

std::string errnoText() {
    return std::strerror(errno);
}

}  // namespace

AnalyticsSink::AnalyticsSink(std::optional<std::filesystem::path> stateDirectory,
                             long long rotateAtBytes)
    : rotateAtBytes_(rotateAtBytes) {
    if (stateDirectory) open(*stateDirectory);
}

AnalyticsSink::~AnalyticsSink() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

void AnalyticsSink::fail(std::string what) {
    error_ = file_.string() + ": " + what;
    Log::warning("analytics: " + error_);
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
}

// --- opening ------------------------------------------------------------------------------------

void AnalyticsSink::open(const std::filesystem::path& stateDirectory) {
    file_ = stateDirectory / kFileName;
    std::error_code ec;
    std::filesystem::create_directories(stateDirectory, ec);
    if (!openFile()) return;
    const long long end = endOfLastLine(descriptor_, size_);
    if (end == -2) return fail("cannot be read: " + errnoText());
    if (end == -1) return keepAside();
    if (end < size_) dropUnfinishedLastLine(end);
}

// Not through a symbolic link: the events stay in the data folder.
bool AnalyticsSink::openFile() {
    descriptor_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (descriptor_ < 0) {
        fail("cannot be opened: " + errnoText());
        return false;
    }
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) {
        fail("is not a regular file");
        return false;
    }
    size_ = status.st_size;
    return true;
}

void AnalyticsSink::dropUnfinishedLastLine(long long end) {
    if (::ftruncate(descriptor_, end) != 0)
        return fail("cannot drop its unfinished last line: " + errnoText());
    Log::warning("analytics: " + file_.string() + ": dropped an unfinished last line of " +
                 std::to_string(size_ - end) + " bytes");
    size_ = end;
}

void AnalyticsSink::keepAside() {
    ::close(descriptor_);
    descriptor_ = -1;
    const MovedAside moved = moveAside(file_, "damaged", kOnlyTheFile);
    const std::string problem =
        "has no line end in its last " + std::to_string(std::min(size_, kLongestLine)) + " bytes";
    if (!moved.error.empty()) return fail(problem + " and could not be kept aside: " + moved.error);
    Log::warning("analytics: " + file_.string() + ": " + problem + "; kept it as " +
                 moved.keptAs.string() + " and started a new file");
    openFile();
}

// --- rotating -----------------------------------------------------------------------------------

// analytics.jsonl becomes .1, .1 becomes .2, and the oldest is dropped; on any failure the events
// go on into the current file.
void AnalyticsSink::rotate() {
    const std::filesystem::path previous = withSuffix(file_, ".1");
    std::error_code ec;
    const bool hasPrevious = std::filesystem::exists(std::filesystem::symlink_status(previous, ec));
    ec.clear();  // a missing file reads as an error here
    if (hasPrevious) std::filesystem::rename(previous, withSuffix(file_, ".2"), ec);
    if (!ec) std::filesystem::rename(file_, previous, ec);
    if (ec) {
        Log::warning("analytics: " + file_.string() + ": cannot rotate: " + ec.message());
        rotateAtBytes_ = size_ + rotateAtBytes_;  // try again one bound later, not every event
        return;
    }
    ::close(descriptor_);
    openFile();
}

// --- sending ------------------------------------------------------------------------------------

void AnalyticsSink::send(const Json& event) {
    assert(event.is_object() && "an analytics event is a JSON object");
    const std::string line = writeCompact(event) + '\n';
    Log::info("Analytics: " + line.substr(0, line.size() - 1));
    if (descriptor_ >= 0 && size_ > 0 &&
        size_ + static_cast<long long>(line.size()) > rotateAtBytes_)
        rotate();
    if (descriptor_ < 0) return;
    size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(descriptor_, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const std::string reason = errnoText();
            if (::ftruncate(descriptor_, size_) != 0)
                return fail("a line was cut short: " + reason);
            Log::warning("analytics: " + file_.string() + ": an event was not written: " + reason);
            return;
        }
        written += static_cast<size_t>(n);
    }
    size_ += static_cast<long long>(line.size());
}
