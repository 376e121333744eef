// Plain POSIX reads into fixed buffers: nothing here allocates or throws,
// so asking never ends the host whatever the system lets the process see.
#include "simd/processors.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <charconv>
#include <cstring>
#include <thread>

namespace korvex {
namespace {

constexpr std::size_t kPathCapacity = 512;

// The whole of a small file as text (at most capacity - 1 bytes); empty when
// it cannot be read.
std::string_view ReadSmallFile(const char* path, char* buffer, std::size_t capacity) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return {};
  std::size_t length = 0;
  while (length + 1 < capacity) {
    const ssize_t n = ::read(fd, buffer + length, capacity - 1 - length);
    if (n <= 0)
      break;
    length += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return {buffer, length};
}

bool ReadNumber(std::string_view text, long long* value) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  const auto result = std::from_chars(text.data(), text.data() + text.size(), *value);
  return result.ec == std::errc();
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
    text.remove_suffix(1);
  return text;
}

// base + cgroup_path + "/" + file into `path`; false when it does not fit.
bool JoinPath(std::string_view base, std::string_view cgroup_path, const char* file,
              char (&path)[kPathCapacity]) {
  const std::size_t file_length = std::strlen(file);
  if (base.size() + cgroup_path.size() + 1 + file_length + 1 > kPathCapacity)
    return false;
  std::size_t n = 0;
  std::memcpy(path + n, base.data(), base.size());
  n += base.size();
  if (!cgroup_path.empty())  // an empty view may hold no pointer at all
    std::memcpy(path + n, cgroup_path.data(), cgroup_path.size());
  n += cgroup_path.size();
  path[n++] = '/';
  std::memcpy(path + n, file, file_length);
  n += file_length;
  path[n] = '\0';
  return true;
}

// `cgroup_path` without its last component ("/a/b" -> "/a", "/a" -> "").
std::string_view Parent(std::string_view cgroup_path) {
  const std::size_t slash = cgroup_path.rfind('/');
  return slash == std::string_view::npos ? std::string_view{} : cgroup_path.substr(0, slash);
}

int Tighter(int a, int b) {
  if (a == 0)
    return b;
  if (b == 0)
    return a;
  return a < b ? a : b;
}

// The tightest of `quota_of(p)` over the group `cgroup_path` and its
// ancestors, the root given as the empty path.
template <typename QuotaOf>
int TightestOfAncestors(std::string_view cgroup_path, QuotaOf quota_of) {
  int quota = 0;
  for (std::string_view p = Trimmed(cgroup_path);; p = Parent(p)) {
    if (p == "/")
      p = {};
    quota = Tighter(quota, quota_of(p));
    if (p.empty())
      break;
  }
  return quota;
}

// The tightest cgroup v2 quota of the group and its ancestors below `base`.
int QuotaV2(std::string_view base, std::string_view cgroup_path) {
  return TightestOfAncestors(cgroup_path, [base](std::string_view p) {
    char path[kPathCapacity];
    char text[128];
    return JoinPath(base, p, "cpu.max", path)
               ? QuotaProcessorsOfCpuMax(ReadSmallFile(path, text, sizeof text))
               : 0;
  });
}

// The tightest cgroup v1 CFS quota of the group and its ancestors.
int QuotaV1(std::string_view base, std::string_view cgroup_path) {
  return TightestOfAncestors(cgroup_path, [base](std::string_view p) {
    char path[kPathCapacity];
    char text[64];
    long long quota = -1, period = 0;
    if (JoinPath(base, p, "cpu.cfs_quota_us", path) &&
        ReadNumber(ReadSmallFile(path, text, sizeof text), &quota) &&
        JoinPath(base, p, "cpu.cfs_period_us", path) &&
        ReadNumber(ReadSmallFile(path, text, sizeof text), &period)) {
      return QuotaProcessorsOfCfs(quota, period);
    }
    return 0;
  });
}

bool HasController(std::string_view list, std::string_view name) {
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    if (list.substr(0, comma) == name)
      return true;
    if (comma == std::string_view::npos)
      break;
    list.remove_prefix(comma + 1);
  }
  return false;
}

// The quota of this process's cgroups (0: none), v2 and v1 alike.
int CgroupQuota() {
  char text[4096];
  std::string_view lines = ReadSmallFile("/proc/self/cgroup", text, sizeof text);
  int quota = 0;
  while (!lines.empty()) {
    const std::size_t end = lines.find('\n');
    const std::string_view line = lines.substr(0, end);
    lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
    // "id:controllers:path"
    const std::size_t first = line.find(':');
    const std::size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
    if (second == std::string_view::npos)
      continue;
    const std::string_view controllers = line.substr(first + 1, second - first - 1);
    const std::string_view path = line.substr(second + 1);
    if (controllers.empty()) {
      quota = Tighter(quota, QuotaV2("/sys/fs/cgroup", path));
      quota = Tighter(quota, QuotaV2("/sys/fs/cgroup/unified", path));
    } else if (HasController(controllers, "cpu")) {
      quota = Tighter(quota, QuotaV1("/sys/fs/cgroup/cpu", path));
      quota = Tighter(quota, QuotaV1("/sys/fs/cgroup/cpu,cpuacct", path));
    }
  }
  return quota;
}

int AffinityProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0)
      return count;
  }
  const unsigned machine = std::thread::hardware_concurrency();
  return machine > 0 ? static_cast<int>(machine) : 1;
}

}  // namespace

int QuotaProcessorsOfCpuMax(std::string_view cpu_max) {
  cpu_max = Trimmed(cpu_max);
  const std::size_t blank = cpu_max.find(' ');
  if (blank == std::string_view::npos)
    return 0;
  long long quota = 0, period = 0;
  if (cpu_max.substr(0, blank) == "max" || !ReadNumber(cpu_max.substr(0, blank), &quota) ||
      !ReadNumber(cpu_max.substr(blank + 1), &period)) {
    return 0;
  }
  return QuotaProcessorsOfCfs(quota, period);
}

int QuotaProcessorsOfCfs(long long quota_us, long long period_us) {
  if (quota_us <= 0 || period_us <= 0)
    return 0;
  const long long processors = (quota_us + period_us - 1) / period_us;
  return processors > 1024 ? 1024 : static_cast<int>(processors);
}

int CappedProcessors(int affinity, int quota) {
  const int count = quota > 0 && quota < affinity ? quota : affinity;
  return count > 0 ? count : 1;
}

int UsableProcessors() {
  static const int processors = CappedProcessors(AffinityProcessors(), CgroupQuota());
  return processors;
}

}  // namespace korvex
