// Two spin-1/2 qubits worked out independently of the engine, for checking
// what a run of the shipped set shows. H = -h.S on one qubit turns it by the
// angle h.t: U = cos(h.t/2) + i sin(h.t/2) sigma; the coupling -Jz.Sz.Sz
// gives U = cos(Jz.t/4) + i sin(Jz.t/4) sigma_z sigma_z. A qubit's value on
// an axis is (1 - <sigma>)/2, so spin up is 0.
#pragma once

#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>

namespace tarsel::testing {

struct QubitValues3 {
  double x = 0, y = 0, z = 0;
};

class SpinPair {
 public:
  using Amplitude = std::complex<double>;

  // Initialize: both spins up.
  SpinPair() { amp_[kUp | kUp2] = 1; }

  // A turn of `qubit` (1 or 2) about `axis` ('x' or 'y') by `angle` (h.t).
  void Turn(int qubit, char axis, double angle) {
    const Amplitude c = std::cos(angle / 2);
    const Amplitude s = Amplitude(0, std::sin(angle / 2));
    const int bit = qubit == 1 ? kUp : kUp2;
    for (int k = 0; k < 4; ++k) {
      if ((k & bit) == 0)
        continue;
      const Amplitude up = amp_[k], down = amp_[k & ~bit];
      // sigma_x swaps up and down; sigma_y: up' = -i down, down' = i up.
      const Amplitude sigma_up = axis == 'x' ? down : Amplitude(0, -1) * down;
      const Amplitude sigma_down = axis == 'x' ? up : Amplitude(0, 1) * up;
      amp_[k] = c * up + s * sigma_up;
      amp_[k & ~bit] = c * down + s * sigma_down;
    }
  }

  // The coupling Jz over the time t: angle = Jz.t.
  void CoupleZ(double angle) {
    for (int k = 0; k < 4; ++k) {
      const double zz = Sign(k, kUp) * Sign(k, kUp2);
      amp_[k] *= std::exp(Amplitude(0, zz * angle / 4));
    }
  }

  // A step of the shipped set by its name ("X90_1", "ZZ90_12", ...); the
  // shipped field and coupling strengths are 1, the times make the turns.
  void Apply(const std::string& step) {
    constexpr double kQuarter = std::numbers::pi / 2;
    if (step == "Initialize") {
      *this = SpinPair();
    } else if (step == "ZZ90_12") {
      CoupleZ(2 * kQuarter);  // Jz = 1 for t = pi: each spin turns by 90 degrees
    } else {
      const char axis = static_cast<char>(step[0] + ('x' - 'X'));
      const int degrees = std::stoi(step.substr(1, step.find('_') - 1));
      const int qubit = step.back() - '0';
      Turn(qubit, axis, kQuarter * degrees / 90);
    }
  }

  QubitValues3 Values(int qubit) const {
    const int bit = qubit == 1 ? kUp : kUp2;
    double sx = 0, sy = 0, sz = 0;
    for (int k = 0; k < 4; ++k) {
      if ((k & bit) == 0)
        continue;
      const Amplitude up = amp_[k], down = amp_[k & ~bit];
      const Amplitude cross = std::conj(up) * down;
      sx += 2 * cross.real();
      sy += 2 * cross.imag();
      sz += std::norm(up) - std::norm(down);
    }
    return {(1 - sx) / 2, (1 - sy) / 2, (1 - sz) / 2};
  }

 private:
  // Basis index: bit 0 set = qubit 1 up, bit 1 set = qubit 2 up.
  static constexpr int kUp = 1;
  static constexpr int kUp2 = 2;
  static double Sign(int k, int bit) { return (k & bit) != 0 ? 1.0 : -1.0; }

  std::array<Amplitude, 4> amp_{};
};

}  // namespace tarsel::testing
