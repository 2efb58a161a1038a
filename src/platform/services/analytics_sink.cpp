#include "platform/services/analytics_sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/core/log.h"

namespace {

constexpr const char* kFileName = "analytics.jsonl";

// The offset just past the file's last line feed (0 when it has none); -1 when it cannot be read.
long long endOfLastLine(int descriptor, long long size) {
    constexpr long long kChunk = 4096;
    std::vector<char> chunk(kChunk);
    for (long long end = size; end > 0;) {
        const long long start = std::max(0LL, end - kChunk);
        const auto count = static_cast<size_t>(end - start);
        if (::pread(descriptor, chunk.data(), count, start) != static_cast<ssize_t>(count))
            return -1;
        for (size_t i = count; i-- > 0;)
            if (chunk[i] == '\n') return start + static_cast<long long>(i) + 1;
        end = start;
    }
    return 0;
}

}  // namespace

AnalyticsSink::AnalyticsSink(std::optional<std::filesystem::path> dataDirectory) {
    if (dataDirectory) open(*dataDirectory);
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

void AnalyticsSink::open(const std::filesystem::path& dataDirectory) {
    file_ = dataDirectory / kFileName;
    std::error_code ec;
    std::filesystem::create_directories(dataDirectory, ec);
    descriptor_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (descriptor_ < 0) return fail(std::string("cannot be opened: ") + std::strerror(errno));
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode))
        return fail("is not a regular file");
    size_ = status.st_size;
    dropUnfinishedLastLine();
}

void AnalyticsSink::dropUnfinishedLastLine() {
    const long long end = endOfLastLine(descriptor_, size_);
    if (end < 0) return fail(std::string("cannot be read: ") + std::strerror(errno));
    if (end == size_) return;
    if (::ftruncate(descriptor_, end) != 0)
        return fail(std::string("cannot drop its unfinished last line: ") + std::strerror(errno));
    Log::warning("analytics: " + file_.string() + ": dropped an unfinished last line of " +
                 std::to_string(size_ - end) + " bytes");
    size_ = end;
}

void AnalyticsSink::send(const Json& event) {
    assert(event.is_object() && "an analytics event is a JSON object");
    const std::string line = writeCompact(event) + '\n';
    Log::info("Analytics: " + line.substr(0, line.size() - 1));
    if (descriptor_ < 0) return;
    size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(descriptor_, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const std::string reason = std::strerror(errno);
            if (::ftruncate(descriptor_, size_) != 0)
                return fail("a line was cut short: " + reason);
            Log::warning("analytics: " + file_.string() + ": an event was not written: " + reason);
            return;
        }
        written += static_cast<size_t>(n);
    }
    size_ += static_cast<long long>(line.size());
}
