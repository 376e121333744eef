// Reference state-vector kernels. The per-qubit routines walk the pairs of
// qubit j block by block (blocks of 2b indices, b = 2^(j-1)): that is the
// ascending column order of the bit-index table, without reading the table.
#include "kernels/kernels.h"

#include <cmath>

namespace korvex {
namespace {

constexpr int kMaxBitTableSites = 16;

// Calls op(k0, k1) for every pair of the qubit with bit value b, in
// ascending k0, over 2 * nh amplitudes.
template <typename PairOp>
inline void ForEachPair(int nh, int b, PairOp op) {
  if (b <= 0) {
    return;
  }
  const int n = 2 * nh;
  for (int start = 0; start < n; start += 2 * b) {
    const int end = start + b;
    for (int k0 = start; k0 < end; ++k0) {
      op(k0, k0 + b);
    }
  }
}

// Calls op(k) for every index of the qubit with bit value b whose bit is
// clear (upper = false) or set (upper = true), in ascending order.
template <typename IndexOp>
inline void ForEachHalf(int nh, int b, bool upper, IndexOp op) {
  const int shift = upper ? b : 0;
  ForEachPair(nh, b, [&](int k0, int) { op(k0 + shift); });
}

int AmplitudeCount(int L) {
  return (L >= 0 && L <= kMaxBitTableSites) ? (1 << L) : 0;
}

}  // namespace

double PowerOfTwo(int exponent) {
  double p = 1.0;
  const int count = exponent < 0 ? -exponent : exponent;
  for (int i = 0; i < count; ++i) {
    p *= 2.0;
  }
  return exponent < 0 ? 1.0 / p : p;
}

void build_bit_index_table(int L, int* bit_index_table, int* bit_values) {
  if (L < 1 || L > kMaxBitTableSites) {
    return;
  }
  const int n = 1 << L;
  const int nh = n / 2;
  int written = 0;
  for (int j = 1; j <= L; ++j) {
    const int b = 1 << (j - 1);
    bit_values[j - 1] = b;
    for (int start = 0; start < n; start += 2 * b) {
      for (int k = start; k < start + b; ++k) {
        bit_index_table[written++] = k;
      }
    }
    // Self-check of the column length; holds by construction, so a
    // mismatch only stops the build.
    if (written != nh * j) {
      return;
    }
  }
}

void clear_state(int n, double* re, double* im) {
  for (int k = 0; k < n; ++k) {
    re[k] = 0.0;
    im[k] = 0.0;
  }
}

void spin_expectation(int nh, const double* re, const double* im, int j, double& sx, double& sy,
                      double& sz, const int* /*bit_index_table*/, const int* bit_values) {
  double sum_x = 0.0;
  double sum_y = 0.0;
  double sum_z = 0.0;
  ForEachPair(nh, bit_values[j - 1], [&](int k0, int k1) {
    const double r0 = re[k0];
    const double m0 = im[k0];
    const double r1 = re[k1];
    const double m1 = im[k1];
    sum_z += r1 * r1 + m1 * m1 - r0 * r0 - m0 * m0;
    sum_x += r0 * r1 + m0 * m1;
    sum_y += r1 * m0 - m1 * r0;
  });
  sz = sum_z;
  sx = 2.0 * sum_x;
  sy = 2.0 * sum_y;
}

void apply_sigma_z(int nh, const double* src_re, const double* src_im, int j, double* dst_re,
                   double* dst_im, const int* /*bit_index_table*/, const int* bit_values) {
  ForEachPair(nh, bit_values[j - 1], [&](int k0, int k1) {
    dst_re[k0] = -src_re[k0];
    dst_im[k0] = -src_im[k0];
    dst_re[k1] = src_re[k1];
    dst_im[k1] = src_im[k1];
  });
}

void apply_sigma_x(int nh, const double* src_re, const double* src_im, int j, double* dst_re,
                   double* dst_im, const int* /*bit_index_table*/, const int* bit_values) {
  ForEachPair(nh, bit_values[j - 1], [&](int k0, int k1) {
    // Read both before writing, so that the swap also works in place.
    const double r0 = src_re[k0];
    const double m0 = src_im[k0];
    dst_re[k0] = src_re[k1];
    dst_im[k0] = src_im[k1];
    dst_re[k1] = r0;
    dst_im[k1] = m0;
  });
}

void apply_sigma_y(int nh, const double* src_re, const double* src_im, int j, double* dst_re,
                   double* dst_im, const int* /*bit_index_table*/, const int* bit_values) {
  ForEachPair(nh, bit_values[j - 1], [&](int k0, int k1) {
    dst_re[k0] = -src_im[k1];
    dst_im[k0] = src_re[k1];
    dst_re[k1] = src_im[k0];
    dst_im[k1] = -src_re[k0];
  });
}

void state_norm(int L, const double* re, const double* im, double& norm) {
  const int n = AmplitudeCount(L);
  double sum = 0.0;
  for (int k = 0; k < n; ++k) {
    sum += re[k] * re[k] + im[k] * im[k];
  }
  norm = sum;
}

void inner_product(int L, const double* a_re, const double* a_im, const double* b_re,
                   const double* b_im, double& real_part, double& imag_part) {
  const int n = AmplitudeCount(L);
  double sum_re = 0.0;
  double sum_im = 0.0;
  for (int k = 0; k < n; ++k) {
    sum_re += a_re[k] * b_re[k] + a_im[k] * b_im[k];
    sum_im += a_re[k] * b_im[k] - a_im[k] * b_re[k];
  }
  real_part = sum_re;
  imag_part = sum_im;
}

void inner_product_entry(int L, const double* a_re, const double* a_im, const double* b_re,
                         const double* b_im, double& real_part, double& imag_part) {
  inner_product(L, a_re, a_im, b_re, b_im, real_part, imag_part);
}

void apply_diagonal_phase(int n, const double* c, const double* s, double* re, double* im) {
  for (int k = 0; k < n; ++k) {
    const double r = re[k];
    const double m = im[k];
    re[k] = c[k] * r + s[k] * m;
    im[k] = c[k] * m - s[k] * r;
  }
}

void rotate_y_basis(int L, int nh, double* re, double* im, int direction,
                    const int* /*bit_index_table*/, const int* bit_values) {
  for (int j = 1; j <= L; ++j) {
    if (direction >= 0) {  // (a0 + i a1, a1 + i a0)
      ForEachPair(nh, bit_values[j - 1], [&](int k0, int k1) {
        const double r0 = re[k0];
        const double m0 = im[k0];
        const double r1 = re[k1];
        const double m1 = im[k1];
        re[k0] = r0 - m1;
        im[k0] = m0 + r1;
        re[k1] = r1 - m0;
        im[k1] = m1 + r0;
      });
    } else {  // (a0 - i a1, a1 - i a0)
      ForEachPair(nh, bit_values[j - 1], [&](int k0, int k1) {
        const double r0 = re[k0];
        const double m0 = im[k0];
        const double r1 = re[k1];
        const double m1 = im[k1];
        re[k0] = r0 + m1;
        im[k0] = m0 - r1;
        re[k1] = r1 + m0;
        im[k1] = m1 - r0;
      });
    }
  }
}

void rotate_x_basis(int L, int nh, double* re, double* im, int direction,
                    const int* /*bit_index_table*/, const int* bit_values) {
  for (int j = 1; j <= L; ++j) {
    if (direction >= 0) {  // (a0 - a1, a0 + a1)
      ForEachPair(nh, bit_values[j - 1], [&](int k0, int k1) {
        const double r0 = re[k0];
        const double m0 = im[k0];
        const double r1 = re[k1];
        const double m1 = im[k1];
        re[k0] = r0 - r1;
        im[k0] = m0 - m1;
        re[k1] = r0 + r1;
        im[k1] = m0 + m1;
      });
    } else {  // (a0 + a1, a1 - a0)
      ForEachPair(nh, bit_values[j - 1], [&](int k0, int k1) {
        const double r0 = re[k0];
        const double m0 = im[k0];
        const double r1 = re[k1];
        const double m1 = im[k1];
        re[k0] = r0 + r1;
        im[k0] = m0 + m1;
        re[k1] = r1 - r0;
        im[k1] = m1 - m0;
      });
    }
  }
}

void renormalise_rotations(int a, int n, double* re, double* im, int b) {
  const double f = 1.0 / PowerOfTwo(a * b);
  for (int k = 0; k < n; ++k) {
    re[k] = re[k] * f;
    im[k] = im[k] * f;
  }
}

void apply_field_rotation(int L, int nh, double* re, double* im, const double* h, double dt,
                          const int* /*bit_index_table*/, const int* bit_values) {
  for (int j = 1; j <= L; ++j) {
    const double alpha = 0.5 * dt * h[j - 1];
    const double c = std::cos(alpha);
    const double s = std::sin(alpha);
    const int b = bit_values[j - 1];
    // Spin down: times exp(-i alpha).
    ForEachHalf(nh, b, false, [&](int k) {
      const double r = re[k];
      const double m = im[k];
      re[k] = c * r + s * m;
      im[k] = c * m - s * r;
    });
    // Spin up: times exp(+i alpha).
    ForEachHalf(nh, b, true, [&](int k) {
      const double r = re[k];
      const double m = im[k];
      re[k] = c * r - s * m;
      im[k] = c * m + s * r;
    });
  }
}

}  // namespace korvex
