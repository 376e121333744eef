// An independent dense-matrix model of the spin system for the tests: H is
// assembled from Kronecker products of 2x2 Pauli matrices (never with the
// engine's kernels), diagonalised with LAPACK's zheev and exponentiated
// exactly.
#pragma once

#include <cmath>
#include <complex>
#include <cstddef>
#include <random>
#include <vector>

#include "model/operation.h"

extern "C" void zheev_(const char* jobz, const char* uplo, const int* n, std::complex<double>* a,
                       const int* lda, double* w, std::complex<double>* work, const int* lwork,
                       double* rwork, int* info, std::size_t jobz_len, std::size_t uplo_len);

namespace korvex::dense {

using cplx = std::complex<double>;

// Square matrix, column-major.
struct Matrix {
  explicit Matrix(int order) : n(order), a(static_cast<std::size_t>(order) * order) {}
  cplx& operator()(int r, int c) { return a[static_cast<std::size_t>(c) * n + r]; }
  cplx operator()(int r, int c) const { return a[static_cast<std::size_t>(c) * n + r]; }
  int n;
  std::vector<cplx> a;
};

inline Matrix Identity(int n) {
  Matrix m(n);
  for (int k = 0; k < n; ++k) {
    m(k, k) = 1.0;
  }
  return m;
}

inline Matrix Kron(const Matrix& x, const Matrix& y) {
  Matrix m(x.n * y.n);
  for (int xr = 0; xr < x.n; ++xr) {
    for (int xc = 0; xc < x.n; ++xc) {
      for (int yr = 0; yr < y.n; ++yr) {
        for (int yc = 0; yc < y.n; ++yc) {
          m(xr * y.n + yr, xc * y.n + yc) = x(xr, xc) * y(yr, yc);
        }
      }
    }
  }
  return m;
}

// Pauli matrix of axis 0 (x), 1 (y), 2 (z) on one qubit, indexed by the
// qubit's bit: bit 1 is spin up. The textbook matrices are written in the
// order (up, down), so entry (b, b') is textbook entry (1 - b, 1 - b').
inline Matrix Pauli(int axis) {
  const cplx i(0.0, 1.0);
  const cplx textbook[3][2][2] = {
      {{0.0, 1.0}, {1.0, 0.0}}, {{0.0, -i}, {i, 0.0}}, {{1.0, 0.0}, {0.0, -1.0}}};
  Matrix m(2);
  for (int b = 0; b < 2; ++b) {
    for (int c = 0; c < 2; ++c) {
      m(b, c) = textbook[axis][1 - b][1 - c];
    }
  }
  return m;
}

// sigma_axis of qubit j (1-based, qubit 1 the least significant bit) on L
// qubits: I x .. x sigma x .. x I with qubit L leftmost.
inline Matrix SiteOperator(int L, int j, int axis) {
  Matrix m = Identity(1);
  for (int q = L; q >= 1; --q) {
    m = Kron(m, q == j ? Pauli(axis) : Identity(2));
  }
  return m;
}

inline Matrix Multiply(const Matrix& x, const Matrix& y) {
  Matrix m(x.n);
  for (int c = 0; c < x.n; ++c) {
    for (int k = 0; k < x.n; ++k) {
      const cplx ykc = y(k, c);
      for (int r = 0; r < x.n; ++r) {
        m(r, c) += x(r, k) * ykc;
      }
    }
  }
  return m;
}

inline void AddScaled(Matrix& m, cplx factor, const Matrix& x) {
  for (std::size_t k = 0; k < m.a.size(); ++k) {
    m.a[k] += factor * x.a[k];
  }
}

// H = -sum_pairs sum_axes J S S - sum_qubits h.S with S = sigma / 2, for the
// fields h[axis][j-1]. A pair naming a qubit above L is left out here; tests
// of that case add its term themselves.
inline Matrix Hamiltonian(int L, const Operation& op, const std::vector<double> h[3]) {
  Matrix m(1 << L);
  for (int p = 0; p < op.npairs; ++p) {
    const CouplingPair& pair = op.pairs[p];
    if (pair.j > L) {
      continue;
    }
    const double J[3] = {op.no_jx ? 0.0 : pair.jx, op.no_jy ? 0.0 : pair.jy, pair.jz};
    for (int axis = 0; axis < 3; ++axis) {
      AddScaled(m, -0.25 * J[axis],
                Multiply(SiteOperator(L, pair.i, axis), SiteOperator(L, pair.j, axis)));
    }
  }
  for (int j = 1; j <= L; ++j) {
    for (int axis = 0; axis < 3; ++axis) {
      AddScaled(m, -0.5 * h[axis][j - 1], SiteOperator(L, j, axis));
    }
  }
  return m;
}

// The fields of qubits 1 .. L at time t.
inline void FieldsAt(int L, const Operation& op, double t, std::vector<double> h[3]) {
  for (int axis = 0; axis < 3; ++axis) {
    h[axis].assign(L, 0.0);
    for (int j = 1; j <= L; ++j) {
      const double* f = op.field[j];
      const int base = 3 * axis;  // H0, H1, omega of the axis
      h[axis][j - 1] = f[base] + f[base + 1] * std::sin(f[base + 2] * t + f[kPhiX + axis]);
    }
  }
}

struct Eigen {
  std::vector<double> values;  // ascending
  Matrix vectors;              // columns
};

inline Eigen Diagonalise(const Matrix& h) {
  Eigen e{std::vector<double>(h.n), h};
  const int lwork = 4 * h.n;
  std::vector<cplx> work(lwork);
  std::vector<double> rwork(3 * h.n);
  int info = 0;
  zheev_("V", "U", &h.n, e.vectors.a.data(), &h.n, e.values.data(), work.data(), &lwork,
         rwork.data(), &info, 1, 1);
  if (info != 0) {
    e.values.clear();
  }
  return e;
}

// psi := exp(-i dt H) psi.
inline void Propagate(const Matrix& h, double dt, std::vector<cplx>& psi) {
  const Eigen e = Diagonalise(h);
  std::vector<cplx> coefficients(h.n);
  for (int c = 0; c < h.n; ++c) {
    cplx sum = 0.0;
    for (int r = 0; r < h.n; ++r) {
      sum += std::conj(e.vectors(r, c)) * psi[r];
    }
    coefficients[c] = sum * std::exp(cplx(0.0, -dt * e.values[c]));
  }
  for (int r = 0; r < h.n; ++r) {
    cplx sum = 0.0;
    for (int c = 0; c < h.n; ++c) {
      sum += e.vectors(r, c) * coefficients[c];
    }
    psi[r] = sum;
  }
}

inline cplx Expectation(const Matrix& h, const std::vector<cplx>& psi) {
  cplx sum = 0.0;
  for (int r = 0; r < h.n; ++r) {
    for (int c = 0; c < h.n; ++c) {
      sum += std::conj(psi[r]) * h(r, c) * psi[c];
    }
  }
  return sum;
}

// A random operation on L qubits: a ring of couplings plus a few chords,
// with random J on all three axes, and random fields with oscillating parts
// and phases on every qubit.
inline Operation RandomOperation(int L, unsigned seed, bool time_dependent = true) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  Operation op;
  auto add_pair = [&](int i, int j) {
    CouplingPair& p = op.pairs[op.npairs++];
    p.i = i < j ? i : j;
    p.j = i < j ? j : i;
    p.jx = u(rng);
    p.jy = u(rng);
    p.jz = u(rng);
  };
  for (int i = 1; i <= L; ++i) {
    add_pair(i, i % L + 1);
  }
  if (L > 3) {
    add_pair(1, 3);
    add_pair(2, L);
  }
  op.no_jx = false;
  op.no_jy = false;
  for (int j = 1; j <= L; ++j) {
    for (int axis = 0; axis < 3; ++axis) {
      op.field[j][3 * axis] = u(rng);
      if (time_dependent) {
        op.field[j][3 * axis + 1] = u(rng);
        op.field[j][3 * axis + 2] = 2.0 + 2.0 * u(rng);
        op.field[j][kPhiX + axis] = 3.0 * u(rng);
      }
    }
  }
  op.empty = false;
  return op;
}

inline std::vector<cplx> RandomState(int L, unsigned seed) {
  std::mt19937 rng(seed);
  std::normal_distribution<double> g;
  std::vector<cplx> psi(1 << L);
  double norm = 0.0;
  for (cplx& a : psi) {
    a = cplx(g(rng), g(rng));
    norm += std::norm(a);
  }
  for (cplx& a : psi) {
    a /= std::sqrt(norm);
  }
  return psi;
}

}  // namespace korvex::dense
