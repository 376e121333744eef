// The state-vector kernels: the only code that works on amplitudes (apart
// from assigning basis states).
//
// Conventions: the state is split into real and imaginary arrays indexed by
// the basis index k; qubit j (1-based) is bit j-1 of k, a set bit is spin up.
// For qubit j the pairs (k0, k1 = k0 + 2^(j-1)) with bit j-1 of k0 clear are
// visited in ascending k0. Pauli matrices act in the order (up, down).
//
// These are the straightforward reference versions: every amplitude gets the
// same operations in the same order as any faster kernel must reproduce bit
// for bit, and every sum runs in ascending index order. Nothing allocates,
// nothing fails, nothing writes to a file.
#pragma once

namespace korvex {

// Fills bit_values[0 .. L-1] with 2^(j-1) and bit_index_table with L columns
// of 2^(L-1) ascending indices each (column j: every k whose bit j-1 is
// clear). Nothing happens for L outside 1 .. 16.
void build_bit_index_table(int L, int* bit_index_table, int* bit_values);

void clear_state(int n, double* re, double* im);

// Pauli expectation values of qubit j (not divided by the norm).
void spin_expectation(int nh, const double* re, const double* im, int j, double& sx, double& sy,
                      double& sz, const int* bit_index_table, const int* bit_values);

// dst = sigma(j) src. The z and x versions may run in place; the y version
// needs a destination distinct from its source.
void apply_sigma_z(int nh, const double* src_re, const double* src_im, int j, double* dst_re,
                   double* dst_im, const int* bit_index_table, const int* bit_values);
void apply_sigma_x(int nh, const double* src_re, const double* src_im, int j, double* dst_re,
                   double* dst_im, const int* bit_index_table, const int* bit_values);
void apply_sigma_y(int nh, const double* src_re, const double* src_im, int j, double* dst_re,
                   double* dst_im, const int* bit_index_table, const int* bit_values);

// Sum over k < 2^L of re(k)^2 + im(k)^2 (no square root).
void state_norm(int L, const double* re, const double* im, double& norm);

// Sum over k < 2^L of conj(a(k)) * b(k).
void inner_product(int L, const double* a_re, const double* a_im, const double* b_re,
                   const double* b_im, double& real_part, double& imag_part);
// The same operation under its second name.
void inner_product_entry(int L, const double* a_re, const double* a_im, const double* b_re,
                         const double* b_im, double& real_part, double& imag_part);

// psi(k) *= c(k) - i s(k), k < n.
void apply_diagonal_phase(int n, const double* c, const double* s, double* re, double* im);

// Unnormalised basis changes of every qubit (each multiplies the squared
// norm by 2 per qubit). direction < 0 into the y basis, >= 0 back; for x,
// direction >= 0 into the x basis, < 0 back.
void rotate_y_basis(int L, int nh, double* re, double* im, int direction,
                    const int* bit_index_table, const int* bit_values);
void rotate_x_basis(int L, int nh, double* re, double* im, int direction,
                    const int* bit_index_table, const int* bit_values);

// psi(k) *= 1 / 2^(a*b), k < n.
void renormalise_rotations(int a, int n, double* re, double* im, int b);

// exp(i * 0.5 * dt * h(j) * sigma_z(j)) for j = 1 .. L; h[j-1] is qubit j.
void apply_field_rotation(int L, int nh, double* re, double* im, const double* h, double dt,
                          const int* bit_index_table, const int* bit_values);

// 2^exponent, formed by repeated doubling (and one division for a negative
// exponent). renormalise_rotations divides by it, and the fast kernels form
// their factor with this same function so that they stay bit-identical.
double PowerOfTwo(int exponent);

}  // namespace korvex
