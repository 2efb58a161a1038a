#pragma once
// The CPUs a container's quota lets this process use (cgroup v2's cpu.max, or v1's CFS quota
// and period), rounded up: a quota of 2.5 CPUs keeps three threads busy at most. Affinity alone
// misses it: a container pinned to nothing but capped at two CPUs still shows every CPU.
#include <optional>
#include <string_view>

namespace CpuQuota {
// From cpu.max ("QUOTA PERIOD", or "max PERIOD" for none); nothing when unlimited or unreadable.
std::optional<int> fromCpuMax(std::string_view text);
// From v1's cpu.cfs_quota_us and cpu.cfs_period_us (a quota of -1 is none).
std::optional<int> fromCfs(std::string_view quota, std::string_view period);
// This process's limit, the tightest of its cgroup and the cgroups above it; nothing when there
// is none or the system does not say (not Linux).
std::optional<int> current();
}  // namespace CpuQuota
