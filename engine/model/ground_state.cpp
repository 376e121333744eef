// Exact ground state for up to 8 qubits: H is built column by column with
// the Pauli kernels into the packed upper triangle, and LAPACK's zhpevx
// finds the lowest eigenpair only.
#include "model/ground_state.h"

#include <complex>
#include <cstddef>

#include "kernels/kernels.h"
#include "model/numerics.h"
#include "model/pauli_pair.h"

// Fortran LAPACK binding. The three trailing size_t arguments are the hidden lengths of jobz,
// range and uplo, each passed as 1 below.
extern "C" void zhpevx_(const char* jobz, const char* range, const char* uplo, const int* n,
                        std::complex<double>* ap, const double* vl, const double* vu, const int* il,
                        const int* iu, const double* abstol, int* m, double* w,
                        std::complex<double>* z, const int* ldz, std::complex<double>* work,
                        double* rwork, int* iwork, int* ifail, int* info, std::size_t jobz_len,
                        std::size_t range_len, std::size_t uplo_len);

namespace korvex {
namespace {

constexpr int kMaxOrder = kMaxGroundStateStates;
// Packed upper triangle of an order-256 matrix: 256 * 257 / 2 entries.
constexpr int kPackedSize = kMaxOrder * (kMaxOrder + 1) / 2;  // 32,896

// LAPACK's INFO for a leading dimension of Z below N: what zhpevx would say
// for an order the static arrays cannot hold.
constexpr int kInfoOrderTooLarge = -14;

// Static storage sized for the largest order, so nothing allocates. The work, rwork and iwork
// sizes follow zhpevx's requirements of 2N, 7N and 5N.
struct GroundStateStorage {
  double hamiltonian_column_r[kMaxStates];
  double hamiltonian_column_i[kMaxStates];
  std::complex<double> packed_hamiltonian[kPackedSize];
  double w[kMaxOrder];
  // One column is enough because il = iu = 1 requests a single eigenvector.
  std::complex<double> z[kMaxOrder];  // LDZ = 256, one column
  std::complex<double> work[2 * kMaxOrder];
  double rwork[7 * kMaxOrder];
  int iwork[5 * kMaxOrder];
  int ifail[kMaxOrder];
};

GroundStateStorage g_ground;

// column -= factor * v over the first n entries.
void SubtractScaled(int n, double factor, const double* v_re, const double* v_im) {
  for (int k = 0; k < n; ++k) {
    g_ground.hamiltonian_column_r[k] = g_ground.hamiltonian_column_r[k] - factor * v_re[k];
    g_ground.hamiltonian_column_i[k] = g_ground.hamiltonian_column_i[k] - factor * v_im[k];
  }
}

// psi holds the unit vector e_c here, so subtracting 0.25 J times the pair operator's result (read
// from work2) builds column c of the coupling part.
void AddCouplingTerms(const Operation& op, Axis axis) {
  NumericsState& st = Numerics();
  for (int p = 0; p < op.npairs; ++p) {
    ApplyPairOperator(axis, op.pairs[p], st.psi_r, st.psi_i);
    SubtractScaled(st.nst, 0.25 * PairCoupling(axis, op.pairs[p]), st.work2_r, st.work2_i);
  }
}

// ApplySigma writes into work1. Each qubit and each axis subtracts 0.5 h times sigma applied to
// e_c.
void AddFieldTerms() {
  NumericsState& st = Numerics();
  const Axis axes[] = {Axis::kX, Axis::kY, Axis::kZ};
  const double* fields[] = {st.hx, st.hy, st.hz};
  for (int j = 1; j <= st.L; ++j) {
    for (int a = 0; a < 3; ++a) {
      ApplySigma(axes[a], j, st.psi_r, st.psi_i, st.work1_r, st.work1_i);
      SubtractScaled(st.nst, 0.5 * fields[a][j - 1], st.work1_r, st.work1_i);
    }
  }
}

}  // namespace

void BuildPackedHamiltonian(const Operation& op) {
  NumericsState& st = Numerics();
  const int n = st.nst;
  // An order above 256 returns early and leaves the packed matrix as it was.
  if (n > kMaxOrder) {
    return;
  }
  for (int c = 0; c < n; ++c) {
    clear_state(n, g_ground.hamiltonian_column_r, g_ground.hamiltonian_column_i);
    // psi is overwritten with basis vectors, so the run's state is lost and must be reloaded
    // afterwards, for example by LoadGroundStateVector.
    clear_state(n, st.psi_r, st.psi_i);
    st.psi_r[c] = 1.0;
    AddCouplingTerms(op, Axis::kX);
    AddCouplingTerms(op, Axis::kY);
    AddCouplingTerms(op, Axis::kZ);
    AddFieldTerms();
    // Packed upper storage puts (r, c) at r + c(c+1)/2. For c = 2 the offset is 3, and rows 0 to 2
    // land at 3, 4 and 5.
    const int offset = c * (c + 1) / 2;
    for (int r = 0; r <= c; ++r) {
      g_ground.packed_hamiltonian[offset + r] = {g_ground.hamiltonian_column_r[r],
                                                 g_ground.hamiltonian_column_i[r]};
    }
  }
}

GroundStateResult SolveLowestEigenpair() {
  NumericsState& st = Numerics();
  GroundStateResult result;
  const int n = st.nst;
  if (n > kMaxOrder) {
    result.info = kInfoOrderTooLarge;
    return result;
  }
  // RANGE "I" with il = iu = 1 selects only the smallest eigenvalue, and vl and vu are ignored. An
  // abstol of 0 lets LAPACK use its default tolerance. zhpevx overwrites the packed matrix, so
  // each solve needs a fresh build.
  const double vl = 0.0;
  const double vu = 0.0;
  const int il = 1;
  const int iu = 1;
  const double abstol = 0.0;
  const int ldz = kMaxOrder;
  int m = 0;
  int info = 0;
  zhpevx_("V", "I", "U", &n, g_ground.packed_hamiltonian, &vl, &vu, &il, &iu, &abstol, &m,
          g_ground.w, g_ground.z, &ldz, g_ground.work, g_ground.rwork, g_ground.iwork,
          g_ground.ifail, &info, 1, 1, 1);
  result.info = info;
  result.ifail1 = g_ground.ifail[0];
  result.e0 = g_ground.w[0];
  return result;
}

void LoadGroundStateVector() {
  NumericsState& st = Numerics();
  // The count is clamped to 256, the one column z can hold.
  const int n = st.nst < kMaxOrder ? st.nst : kMaxOrder;
  for (int k = 0; k < n; ++k) {
    st.psi_r[k] = g_ground.z[k].real();
    st.psi_i[k] = g_ground.z[k].imag();
  }
}

}  // namespace korvex
