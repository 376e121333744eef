// The processors this process may run on: its affinity mask (taskset, a
// container's CPU set), capped by a cgroup CPU quota where one is set
// (cgroup v2 cpu.max, v1 cpu.cfs_quota_us / cpu.cfs_period_us).
#pragma once

#include <string_view>

namespace korvex {

// Asked of the system once; later calls return the same answer. At least 1.
// Never throws: what cannot be read counts as not limiting.
int UsableProcessors();

// The parts, for tests. Each returns 0 when the text sets no limit.
// A cgroup v2 cpu.max line ("max 100000", "250000 100000"): processors the
// quota allows, rounded up.
int QuotaProcessorsOfCpuMax(std::string_view cpu_max);
// A cgroup v1 CFS quota and period in microseconds (quota -1: none).
int QuotaProcessorsOfCfs(long long quota_us, long long period_us);
// The affinity count capped by a quota count (0: no quota); at least 1.
int CappedProcessors(int affinity, int quota);

}  // namespace korvex
