// Fixed-capacity arrays with the documented index ranges (1 To 32, 0 To 11,
// ...), indexed with operator() as the front-end's procedures address them.
// An index outside its range throws std::out_of_range instead of touching
// memory that belongs to something else.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace tarsel {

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
    return data_[Offset(index...)];
  }
  template <typename... I>
  const T& operator()(I... index) const {
    return data_[Offset(index...)];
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
  static constexpr std::array<Range, sizeof...(R)> Bounds() { return {R...}; }

  template <typename... I>
  static std::size_t Offset(I... index) {
    static_assert(sizeof...(I) == sizeof...(R), "one index per dimension");
    constexpr auto bounds = Bounds();
    const int indices[] = {static_cast<int>(index)...};
    std::size_t offset = 0;
    for (std::size_t d = 0; d < bounds.size(); ++d) {
      if (indices[d] < bounds[d].lo || indices[d] > bounds[d].hi) {
        throw std::out_of_range("index " + std::to_string(indices[d]) + " outside " +
                                std::to_string(bounds[d].lo) + " To " +
                                std::to_string(bounds[d].hi));
      }
      offset = offset * static_cast<std::size_t>(bounds[d].Size()) +
               static_cast<std::size_t>(indices[d] - bounds[d].lo);
    }
    return offset;
  }

  std::array<T, kSize> data_{};
};

}  // namespace tarsel
