// Fixed-capacity arrays with the documented index ranges (1 To 32, 0 To 11,
// ...), indexed with operator() as the front-end's procedures address them.
//
// An index outside its range never touches memory that belongs to something
// else, and it does not end the program either: the front-end runs inside Qt
// event handlers, where an escaping exception would end the process and lose
// the user's unsaved work. Such an access reaches a spare element instead,
// zeroed at every such access (reads give 0, "" or false; writes are lost),
// and is reported on the standard error stream.
#pragma once

#include <array>
#include <cstddef>

namespace tarsel {

namespace detail {
// Writes one line about an index outside lo To hi to the standard error stream.
void ReportIndexOutOfRange(long long index, int lo, int hi);
}  // namespace detail

struct Range {
  int lo;
  int hi;
  constexpr int Size() const { return hi - lo + 1; }
};

template <typename T, Range... R>
class FixedArray {
  static_assert(sizeof...(R) >= 1);

 public:
  static constexpr std::size_t kSize = (static_cast<std::size_t>(R.Size()) * ...);

  template <typename... I>
  T& operator()(I... index) {
    const std::size_t offset = Offset(index...);
    return offset != kOutside ? data_[offset] : Spare();
  }
  template <typename... I>
  const T& operator()(I... index) const {
    const std::size_t offset = Offset(index...);
    return offset != kOutside ? data_[offset] : Spare();
  }

  void Fill(const T& value) { data_.fill(value); }

  template <int D>
  static constexpr int Lower() {
    return Bounds()[D].lo;
  }
  template <int D>
  static constexpr int Upper() {
    return Bounds()[D].hi;
  }

 private:
  static constexpr std::size_t kOutside = kSize;

  static constexpr std::array<Range, sizeof...(R)> Bounds() { return {R...}; }

  // The element's offset, or kOutside (reported) when an index lies outside
  // its range.
  template <typename... I>
  static std::size_t Offset(I... index) {
    static_assert(sizeof...(I) == sizeof...(R), "one index per dimension");
    constexpr auto bounds = Bounds();
    const long long indices[] = {static_cast<long long>(index)...};
    std::size_t offset = 0;
    for (std::size_t d = 0; d < bounds.size(); ++d) {
      if (indices[d] < bounds[d].lo || indices[d] > bounds[d].hi) {
        detail::ReportIndexOutOfRange(indices[d], bounds[d].lo, bounds[d].hi);
        return kOutside;
      }
      offset = offset * static_cast<std::size_t>(bounds[d].Size()) +
               static_cast<std::size_t>(indices[d] - bounds[d].lo);
    }
    return offset;
  }

  T& Spare() const {
    spare_ = T{};
    return spare_;
  }

  std::array<T, kSize> data_{};
  mutable T spare_{};
};

}  // namespace tarsel
