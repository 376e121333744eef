// The body of one instruction-set version of RunChunk. Included only by
// fast_pass_<set>.cpp, after KORVEX_LANES is defined and the target is
// selected, so that everything below is compiled for that target. It
// calls no library templates: their instances would be shared with code
// compiled for the baseline.
//
// Vectors are GCC vector extensions: +, -, * act lane by lane with the
// usual IEEE roundings, and -ffp-contract=off keeps products and sums apart.

namespace korvex {
namespace {

constexpr int W = KORVEX_LANES;
constexpr int kLaneBits = W == 8 ? 3 : (W == 4 ? 2 : 1);
// Vectors in flight in the field rotation, to hide the latency of its
// chain of L complex products.
constexpr int kFieldUnroll = 4;

typedef double Vec __attribute__((vector_size(8 * W)));
typedef double UVec __attribute__((vector_size(8 * W), aligned(8), may_alias));

inline Vec Load(const double* p) {
  return *reinterpret_cast<const UVec*>(p);
}
inline void Store(double* p, Vec v) {
  *reinterpret_cast<UVec*>(p) = v;
}
inline Vec Splat(double x) {
  Vec v = {};
  for (int i = 0; i < W; ++i) {
    v[i] = x;
  }
  return v;
}

// Lane i exchanged with lane i ^ D.
template <int D>
inline Vec SwapLanes(Vec v) {
#if KORVEX_LANES == 2
  return __builtin_shufflevector(v, v, 1, 0);
#elif KORVEX_LANES == 4
  if constexpr (D == 1) {
    return __builtin_shufflevector(v, v, 1, 0, 3, 2);
  } else {
    return __builtin_shufflevector(v, v, 2, 3, 0, 1);
  }
#else
  if constexpr (D == 1) {
    return __builtin_shufflevector(v, v, 1, 0, 3, 2, 5, 4, 7, 6);
  } else if constexpr (D == 2) {
    return __builtin_shufflevector(v, v, 2, 3, 0, 1, 6, 7, 4, 5);
  } else {
    return __builtin_shufflevector(v, v, 4, 5, 6, 7, 0, 1, 2, 3);
  }
#endif
}

// Lanes whose bit D is clear from `lower`, the others from `upper`.
template <int D>
inline Vec Merge(Vec lower, Vec upper) {
#if KORVEX_LANES == 2
  return __builtin_shufflevector(lower, upper, 0, 3);
#elif KORVEX_LANES == 4
  if constexpr (D == 1) {
    return __builtin_shufflevector(lower, upper, 0, 5, 2, 7);
  } else {
    return __builtin_shufflevector(lower, upper, 0, 1, 6, 7);
  }
#else
  if constexpr (D == 1) {
    return __builtin_shufflevector(lower, upper, 0, 9, 2, 11, 4, 13, 6, 15);
  } else if constexpr (D == 2) {
    return __builtin_shufflevector(lower, upper, 0, 1, 10, 11, 4, 5, 14, 15);
  } else {
    return __builtin_shufflevector(lower, upper, 0, 1, 2, 3, 12, 13, 14, 15);
  }
#endif
}

// The four butterflies on (a0, a1), right-hand sides the values before the
// pair is changed, exactly as in kernels.cpp.
enum class Butterfly { kYPlus, kYMinus, kXPlus, kXMinus };

template <Butterfly B>
inline void PairStage(Vec& r0, Vec& m0, Vec& r1, Vec& m1) {
  const Vec a = r0, b = m0, c = r1, d = m1;
  if constexpr (B == Butterfly::kYPlus) {
    r0 = a - d;
    m0 = b + c;
    r1 = c - b;
    m1 = d + a;
  } else if constexpr (B == Butterfly::kYMinus) {
    r0 = a + d;
    m0 = b - c;
    r1 = c + b;
    m1 = d - a;
  } else if constexpr (B == Butterfly::kXPlus) {
    r0 = a - c;
    m0 = b - d;
    r1 = a + c;
    m1 = b + d;
  } else {
    r0 = a + c;
    m0 = b + d;
    r1 = c - a;
    m1 = d - b;
  }
}

// Pairs D apart inside one vector (D < W). With q, p the partner's real and
// imaginary parts, every lane computes what kernels.cpp computes for it,
// operands in the same order.
template <Butterfly B, int D>
inline void InVectorStage(Vec& r, Vec& m) {
  const Vec q = SwapLanes<D>(r), p = SwapLanes<D>(m);
  if constexpr (B == Butterfly::kYPlus) {
    r = r - p;  // k0: r0 - m1; k1: r1 - m0
    m = m + q;  // k0: m0 + r1; k1: m1 + r0
  } else if constexpr (B == Butterfly::kYMinus) {
    r = r + p;
    m = m - q;
  } else if constexpr (B == Butterfly::kXPlus) {
    const Vec nr = Merge<D>(r - q, q + r);  // k0: r0 - r1; k1: r0 + r1
    const Vec nm = Merge<D>(m - p, p + m);
    r = nr;
    m = nm;
  } else {
    const Vec nr = Merge<D>(r + q, r - q);  // k0: r0 + r1; k1: r1 - r0
    const Vec nm = Merge<D>(m + p, m - p);
    r = nr;
    m = nm;
  }
}

// The stages of the bits set in lane_bits (bit i: pairs 2^i apart), in
// ascending order.
template <Butterfly B>
inline void InVectorStages(Vec& r, Vec& m, int lane_bits) {
  if (lane_bits & 1) {
    InVectorStage<B, 1>(r, m);
  }
  if constexpr (W > 2) {
    if (lane_bits & 2) {
      InVectorStage<B, 2>(r, m);
    }
  }
  if constexpr (W > 4) {
    if (lane_bits & 4) {
      InVectorStage<B, 4>(r, m);
    }
  }
}

// Consecutive stages of one rotation on the chunk's bits [bit, bit + count):
// those inside a vector, then up to three across vectors, applied to 2^A
// vectors held in registers, so the chunk is loaded and stored once for
// the whole group. Every stage still sees the values of the stage before.
template <Butterfly B, int A>
void StageGroup(double* re, double* im, int n, int lane_bits, int across_bit) {
  constexpr int G = 1 << A;
  const int d = A > 0 ? 1 << across_bit : W;
  for (int block = 0; block < n; block += d * G) {
    for (int i = block; i < block + d; i += W) {
      Vec r[G], m[G];
#pragma GCC unroll 8
      for (int g = 0; g < G; ++g) {
        r[g] = Load(re + i + g * d);
        m[g] = Load(im + i + g * d);
        InVectorStages<B>(r[g], m[g], lane_bits);
      }
#pragma GCC unroll 3
      for (int s = 0; s < A; ++s) {
#pragma GCC unroll 8
        for (int g = 0; g < G; ++g) {
          if ((g >> s) & 1) {
            continue;
          }
          PairStage<B>(r[g], m[g], r[g + (1 << s)], m[g + (1 << s)]);
        }
      }
#pragma GCC unroll 8
      for (int g = 0; g < G; ++g) {
        Store(re + i + g * d, r[g]);
        Store(im + i + g * d, m[g]);
      }
    }
  }
}

constexpr int kMaxAcrossStages = 3;

// Position of a local bit of the state in the chunk's own numbering.
inline int LocalBit(const StepPass& pass, int bit) {
  return bit < pass.low_bits ? bit : pass.low_bits + bit - pass.high_begin;
}

template <Butterfly B>
void Stages(double* re, double* im, int n, int bit, int count) {
  int lane_bits = 0;
  while (count > 0 && bit < kLaneBits) {
    lane_bits |= 1 << bit;
    ++bit;
    --count;
  }
  switch (count) {
    case 0:
      StageGroup<B, 0>(re, im, n, lane_bits, bit);
      break;
    case 1:
      StageGroup<B, 1>(re, im, n, lane_bits, bit);
      break;
    case 2:
      StageGroup<B, 2>(re, im, n, lane_bits, bit);
      break;
    default:
      StageGroup<B, 3>(re, im, n, lane_bits, bit);
      break;
  }
}

// Stages [bit, bit + count) of one rotation; count covers at most the lane
// bits and kMaxAcrossStages more.
void ButterflyStages(AtomKind kind, int direction, double* re, double* im, int n, int bit,
                     int count) {
  if (kind == AtomKind::kButterflyY) {
    if (direction >= 0) {
      Stages<Butterfly::kYPlus>(re, im, n, bit, count);
    } else {
      Stages<Butterfly::kYMinus>(re, im, n, bit, count);
    }
  } else if (direction >= 0) {
    Stages<Butterfly::kXPlus>(re, im, n, bit, count);
  } else {
    Stages<Butterfly::kXMinus>(re, im, n, bit, count);
  }
}

// How many butterfly atoms from `first` form one group: the same rotation,
// consecutive chunk bits, and at most kMaxAcrossStages of them above the
// lane bits.
int GroupLength(const StepPlan& plan, const StepPass& pass, int first, int first_local) {
  const StepAtom& head = plan.atoms[first];
  int across = first_local >= kLaneBits ? 1 : 0;
  int length = 1;
  for (int a = first + 1; a < pass.atom_end; ++a) {
    const StepAtom& atom = plan.atoms[a];
    const int local = LocalBit(pass, atom.bit);
    if (atom.kind != head.kind || atom.op != head.op || local != first_local + length) {
      break;
    }
    if (local >= kLaneBits && ++across > kMaxAcrossStages) {
      break;
    }
    ++length;
  }
  return length;
}

// Basis index of chunk position x: the low bits stay, the rest move up to
// the high range; the chunk's own bits come from base.
struct IndexMap {
  int low_bits;
  int high_begin;
  int base;
  int operator()(int x) const {
    return base + (x & ((1 << low_bits) - 1)) + ((x >> low_bits) << high_begin);
  }
};

// The per-qubit factors of one field rotation as vectors. An amplitude
// whose qubit bit is set gets re <- c r - s m, im <- c m + s r; that is
// c r + (-s) m and c m - (-s) r exactly, so each lane only picks s or -s.
struct FieldVectors {
  Vec c[kMaxSites];
  Vec t[kMaxSites][2];    // qubits above the lane bits: s, -s
  Vec lane_t[kLaneBits];  // qubits of the lane bits: per-lane s or -s
};

void PrepareFieldVectors(int L, const double* c, const double* s, FieldVectors& f) {
  for (int j = 0; j < L; ++j) {
    f.c[j] = Splat(c[j]);
    f.t[j][0] = Splat(s[j]);
    f.t[j][1] = Splat(-s[j]);
  }
  for (int j = 0; j < kLaneBits && j < L; ++j) {
    Vec t = {};
    for (int lane = 0; lane < W; ++lane) {
      t[lane] = ((lane >> j) & 1) ? -s[j] : s[j];
    }
    f.lane_t[j] = t;
  }
}

// Each amplitude gets its L factors in qubit order; U vectors are carried
// through the chain together.
template <int U>
void FieldSweep(double* re, double* im, int n, IndexMap map, int L, const FieldVectors& f) {
  for (int x = 0; x < n; x += U * W) {
    Vec r[U], m[U];
    int k[U];
#pragma GCC unroll 8
    for (int u = 0; u < U; ++u) {
      r[u] = Load(re + x + u * W);
      m[u] = Load(im + x + u * W);
      k[u] = map(x + u * W);
    }
    for (int j = 0; j < L; ++j) {
      const Vec c = f.c[j];
#pragma GCC unroll 8
      for (int u = 0; u < U; ++u) {
        const Vec t = j < kLaneBits ? f.lane_t[j] : f.t[j][(k[u] >> j) & 1];
        const Vec nr = c * r[u] + t * m[u];
        const Vec nm = c * m[u] - t * r[u];
        r[u] = nr;
        m[u] = nm;
      }
    }
#pragma GCC unroll 8
    for (int u = 0; u < U; ++u) {
      Store(re + x + u * W, r[u]);
      Store(im + x + u * W, m[u]);
    }
  }
}

void FieldRotation(double* re, double* im, int n, IndexMap map, int L, const double* c,
                   const double* s) {
  FieldVectors f;
  PrepareFieldVectors(L, c, s, f);
  if (n >= kFieldUnroll * W) {
    FieldSweep<kFieldUnroll>(re, im, n, map, L, f);
  } else {
    FieldSweep<1>(re, im, n, map, L, f);
  }
}

void DiagonalPhase(double* re, double* im, int n, IndexMap map, const double* ct,
                   const double* st) {
  for (int x = 0; x < n; x += W) {
    const int k = map(x);
    const Vec c = Load(ct + k), s = Load(st + k);
    const Vec r = Load(re + x), m = Load(im + x);
    Store(re + x, c * r + s * m);
    Store(im + x, c * m - s * r);
  }
}

void Scale(double* re, double* im, int n, double factor) {
  const Vec f = Splat(factor);
  for (int x = 0; x < n; x += W) {
    Store(re + x, Load(re + x) * f);
    Store(im + x, Load(im + x) * f);
  }
}

// Rows of the chunk: 2^(high_end - high_begin) runs of 2^low_bits
// amplitudes, 2^high_begin apart in the state, back to back in scratch.
void Gather(const double* src, double* dst, int base, const StepPass& pass) {
  const int rows = 1 << (pass.high_end - pass.high_begin);
  const int len = 1 << pass.low_bits;
  for (int row = 0; row < rows; ++row) {
    const double* from = src + base + (row << pass.high_begin);
    double* to = dst + (row << pass.low_bits);
    for (int i = 0; i < len; i += W) {
      Store(to + i, Load(from + i));
    }
  }
}

void Scatter(const double* src, double* dst, int base, const StepPass& pass) {
  const int rows = 1 << (pass.high_end - pass.high_begin);
  const int len = 1 << pass.low_bits;
  for (int row = 0; row < rows; ++row) {
    const double* from = src + (row << pass.low_bits);
    double* to = dst + base + (row << pass.high_begin);
    for (int i = 0; i < len; i += W) {
      Store(to + i, Load(from + i));
    }
  }
}

void RunChunkImpl(const StepPlan& plan, const StepPass& pass, int chunk, const FastInputs& in,
                  double* scratch_re, double* scratch_im) {
  const int base = ChunkBase(pass, chunk);
  const int n = 1 << plan.chunk_bits;
  const bool contiguous = IsContiguous(pass);
  double* re = contiguous ? in.re + base : scratch_re;
  double* im = contiguous ? in.im + base : scratch_im;
  if (!contiguous) {
    Gather(in.re, re, base, pass);
    Gather(in.im, im, base, pass);
  }
  const IndexMap map{pass.low_bits, contiguous ? 0 : pass.high_begin, base};
  for (int a = pass.atom_begin; a < pass.atom_end;) {
    const StepAtom& atom = plan.atoms[a];
    const FastOp& op = in.ops[atom.op];
    int length = 1;
    switch (atom.kind) {
      case AtomKind::kField:
        FieldRotation(re, im, n, map, in.L, in.field_c[atom.op], in.field_s[atom.op]);
        break;
      case AtomKind::kDiagonal:
        DiagonalPhase(re, im, n, map, op.c, op.s);
        break;
      case AtomKind::kScale:
        Scale(re, im, n, in.scale[atom.op]);
        break;
      case AtomKind::kButterflyY:
      case AtomKind::kButterflyX: {
        const int local = LocalBit(pass, atom.bit);
        length = GroupLength(plan, pass, a, local);
        ButterflyStages(atom.kind, op.direction, re, im, n, local, length);
        break;
      }
    }
    a += length;
  }
  if (!contiguous) {
    Scatter(re, in.re, base, pass);
    Scatter(im, in.im, base, pass);
  }
}

}  // namespace
}  // namespace korvex
