/*
 * Works out how many CPUs the cgroup quotas leave this process by reading the kernel's text files.
 * The process's group is looked up in its cgroup list, then the folders from that group up to the
 * mount are visited and the limit in each is parsed. Every result passes through one running
 * minimum, so the order of the visits does not matter. What cannot be read or parsed counts as no
 * limit at that level, not as an error.
 */
#include "platform/core/cpu_quota.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {
// The whole trimmed text must be one number: the parse has to stop exactly at its end, so "max" or
// "100 x" gives nothing.
std::optional<long long> number(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Rounds up in integers: 250000 over 100000 is 349999 / 100000, so 3. v1's quota of -1 ends at the
// first check.
std::optional<int> cpusOf(long long quota, long long period) {
    if (quota <= 0 || period <= 0) return std::nullopt;
    return static_cast<int>(std::max(1LL, (quota + period - 1) / period));
}

std::optional<std::string> readText(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void tighten(std::optional<int>& limit, std::optional<int> found) {
    if (found && (!limit || *found < *limit)) limit = found;
}

// The cgroup path of `controller` ("" for v2's unified one) in /proc/self/cgroup.
std::optional<std::string> cgroupOf(const std::string& text, std::string_view controller) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // A line reads "id:names:path". The second colon is searched from the first, so colons
        // inside the path stay part of it.
        const size_t first = line.find(':'), second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        const std::string_view names = std::string_view(line).substr(first + 1, second - first - 1);
        // Commas around both sides make "cpu" match in "cpu,cpuacct" but not in "cpuset".
        const bool matches =
            controller.empty()
                ? names.empty()
                : ("," + std::string(names) + ",").find("," + std::string(controller) + ",") !=
                      std::string::npos;
        if (matches) return line.substr(second + 1);
    }
    return std::nullopt;
}

// Each folder from the process's cgroup up to the mount's root.
template <typename Visit>
void upFrom(const std::filesystem::path& mount, const std::string& group, Visit visit) {
    // The leading slash has to go, since joining an absolute path would replace the mount. "/a/b"
    // visits mount/a/b, mount/a and the mount; "/" only the mount.
    std::filesystem::path relative = std::filesystem::path(group).relative_path();
    for (;;) {
        visit(mount / relative);
        if (relative.empty()) return;
        relative = relative.parent_path();
    }
}
}  // namespace

namespace CpuQuota {

std::optional<int> fromCpuMax(std::string_view text) {
    const size_t space = text.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const std::optional<long long> quota = number(text.substr(0, space));
    const std::optional<long long> period = number(text.substr(space + 1));
    if (!quota || !period) return std::nullopt;  // "max": no limit
    return cpusOf(*quota, *period);
}

std::optional<int> fromCfs(std::string_view quota, std::string_view period) {
    const std::optional<long long> q = number(quota), p = number(period);
    if (!q || !p) return std::nullopt;
    return cpusOf(*q, *p);
}

std::optional<int> current() {
#if defined(__linux__)
    const std::optional<std::string> groups = readText("/proc/self/cgroup");
    if (!groups) return std::nullopt;
    std::optional<int> limit;
    if (const auto unified = cgroupOf(*groups, ""))
        for (const char* mount : {"/sys/fs/cgroup", "/sys/fs/cgroup/unified"})
            upFrom(mount, *unified, [&](const std::filesystem::path& folder) {
                if (const auto text = readText(folder / "cpu.max"))
                    tighten(limit, fromCpuMax(*text));
            });
    if (const auto v1 = cgroupOf(*groups, "cpu"))
        upFrom("/sys/fs/cgroup/cpu", *v1, [&](const std::filesystem::path& folder) {
            const auto quota = readText(folder / "cpu.cfs_quota_us");
            const auto period = readText(folder / "cpu.cfs_period_us");
            if (quota && period) tighten(limit, fromCfs(*quota, *period));
        });
    return limit;
#else
    return std::nullopt;
#endif
}

}  // namespace CpuQuota
