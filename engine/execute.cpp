/*
 * Sets up each operation of a run before its time loop. SetUpOperation echoes the operation's
 * input to the log, and on the first operation (counter zero) builds the run tables and prepares
 * the initial state. It then checks the norm, logs the current energy, writes the operation's
 * start record and builds the phase tables. The Engine keeps counters, times and open files
 * between calls, and the numerics state supplies what MakeRecordData gathers for the result files.
 */
#include "execute.h"
#include "io/clock.h"
#include "io/result_files.h"
#include "model/energy.h"
#include "model/ground_state.h"
#include "model/numerics.h"
#include "model/phase_tables.h"
#include "status.h"

namespace korvex {
namespace {

// Echoes the operation just read into the log, numbered from one. The step count m * mfield is
// widened to 64 bits, so that 100000 * 100000 = 10000000000 does not overflow int.
void LogEcho(Engine& e, int32_t operation) {
  static const Layout title("(/ ' --- Operation number ' I4 ' : ' A ' ---' /)");
  static const Layout steps("(' Number of time steps =' I6 ' * ' I6 ' = ' I14)");
  static const Layout time_step("(' Time step =' F20.10 /)");
  static const Layout qubits("(' Number of qubits (L) =' I4)");
  static const Layout pairs_title("(' Qubit number, connection, interactions:')");
  static const Layout pair("(1X I4 '  (' I3 ',' I3 ')' 3F15.5)");
  static const Layout blank("(' ')");
  static const Layout fields_title("(' Qubit number, H-fields :')");
  static const Layout x_line("('  x: ' I4 3F15.5)");
  static const Layout y_line("('  y: ' I4 3F15.5)");
  static const Layout z_line("('  z: ' I4 3F15.5)");
  static const Layout phases_title("(' Qubit number, phases :')");
  static const Layout p_line("('  p: ' I4 3F15.5)");
  static const Layout norm_off("(/ '  -> Check on norm OFF')");
  static const Layout norm_on("(/ '  -> Check on norm ON')");
  const Operation& op = e.op;
  EngineLog& log = e.log;
  const FieldValue head[] = {FieldValue::Int(operation + 1), FieldValue::Text(e.reader.name())};
  log.Fixed(title, head);
  const FieldValue counts[] = {FieldValue::Int(op.m), FieldValue::Int(op.mfield),
                               FieldValue::Int(static_cast<int64_t>(op.m) * op.mfield)};
  log.Fixed(steps, counts);
  const FieldValue tau[] = {FieldValue::Real(op.tau)};
  log.Fixed(time_step, tau);
  const FieldValue l[] = {FieldValue::Int(e.L)};
  log.Fixed(qubits, l);
  log.Fixed(pairs_title);
  for (int p = 0; p < op.npairs; ++p) {
    const CouplingPair& c = op.pairs[p];
    const FieldValue v[] = {FieldValue::Int(p + 1), FieldValue::Int(c.i),   FieldValue::Int(c.j),
                            FieldValue::Real(c.jx), FieldValue::Real(c.jy), FieldValue::Real(c.jz)};
    log.Fixed(pair, v);
  }
  log.Fixed(blank);
  // Qubits are numbered from 1 in op.field. Each of the x, y and z lines prints the three
  // consecutive field values that start at kHx0, kHy0 or kHz0.
  for (int j = 1; j <= e.L; ++j) {
    const double* f = op.field[j];
    log.Fixed(fields_title);
    const struct {
      const Layout& layout;
      int first;
    } lines[] = {{x_line, kHx0}, {y_line, kHy0}, {z_line, kHz0}};
    for (const auto& line : lines) {
      const FieldValue v[] = {FieldValue::Int(j), FieldValue::Real(f[line.first]),
                              FieldValue::Real(f[line.first + 1]),
                              FieldValue::Real(f[line.first + 2])};
      log.Fixed(line.layout, v);
    }
    log.Fixed(phases_title);
    const FieldValue v[] = {FieldValue::Int(j), FieldValue::Real(f[kPhiX]),
                            FieldValue::Real(f[kPhiY]), FieldValue::Real(f[kPhiZ])};
    log.Fixed(p_line, v);
  }
  log.Fixed(e.run.check_norm ? norm_on : norm_off);
}

void PrepareGroundState(Engine& e) {
  static const Layout exact_energy("(/ ' E_0 =' F15.5 ' (exact diag.)')");
  const double exact_start = ClockSeconds();
  BuildPackedHamiltonian(e.op);
  const double diag_start = ClockSeconds();
  const GroundStateResult result = SolveLowestEigenpair();
  e.timing.diag.seconds += ClockSeconds() - diag_start;
  ++e.timing.diag.count;
  if (result.info != 0) {
    // The solver's output is used as it stands; the norm check that follows
    // catches an eigenvector that is not normalised.
    const FieldValue info[] = {FieldValue::Text("info: "), FieldValue::Int(result.info)};
    e.log.Free(info);
    const FieldValue fail[] = {FieldValue::Text("i,ifail: "), FieldValue::Int(1),
                               FieldValue::Int(result.ifail1)};
    e.log.Free(fail);
  }
  const FieldValue energy[] = {FieldValue::Real(result.e0)};
  e.log.Fixed(exact_energy, energy);
  LoadGroundStateVector();
  e.timing.exact.seconds += ClockSeconds() - exact_start;
  ++e.timing.exact.count;
}

// Returns status_ok, or status_zero_norm for a random state whose norm comes out zero. A ground
// state is computed only for at most 8 qubits: for L = 9 or more the all-down state is used and
// logged as such. kAllUp, kNone and any unlisted value give the all-up state.
int32_t PrepareInitialState(Engine& e) {
  switch (e.op.initial_state) {
    case InitialState::kRandom:
      if (PrepareRandomState() == 0.0) {
        e.log.FreeText("xnorm = 0 ?");
        return status_zero_norm;
      }
      e.log.Text("  -> Initial state: Random");
      return status_ok;
    case InitialState::kAllDown:
      PrepareAllDown();
      e.log.Text("  -> Initial state: |1> (all spins down)");
      return status_ok;
    case InitialState::kGroundState:
      if (e.L > 8) {
        PrepareAllDown();
        e.log.Text("  -> Initial state: |1> (all spins down)");
        return status_ok;
      }
      e.log.Text("  -> Initial state: Ground state");
      PrepareGroundState(e);
      return status_ok;
    case InitialState::kAllUp:
    case InitialState::kNone:
    default:
      PrepareAllUp();
      e.log.Text("  -> Initial state: |0> (all spins up)");
      return status_ok;
  }
}

}  // namespace

// Logs the norm that failed, then the message naming which check failed.
void LogNormFailure(EngineLog& log, double norm, const char* what) {
  const FieldValue value[] = {FieldValue::Text("<psi(t)|psi(t)> ="), FieldValue::Real(norm)};
  log.Free(value);
  log.FreeText(what);
}

// Gathers the engine's record counters and times, the given per-qubit values, and the numerics
// state's norm, fields and wave function into one record for the result-file writers.
RecordData MakeRecordData(const Engine& e, const double* x, const double* y, const double* z) {
  const NumericsState& ns = Numerics();
  RecordData d;
  d.L = e.L;
  d.istamp = e.istamp;
  d.itime = e.itime;
  d.time = e.time;
  d.total_time = e.total_time;
  d.norm = ns.norm;
  d.qubit_x = x;
  d.qubit_y = y;
  d.qubit_z = z;
  d.hx = ns.hx;
  d.hy = ns.hy;
  d.hz = ns.hz;
  d.psi_r = ns.psi_r;
  d.psi_i = ns.psi_i;
  return d;
}

// Prepares the operation in e.op for its time loop and returns the first failing status, or
// status_ok. *a.operation is zero for a run's first operation and is incremented only after the
// energy is logged. A failure before that leaves it at zero, so the next call does the
// first-operation setup again.
int32_t SetUpOperation(Engine& e, CallArgs& a) {
  static const Layout current_energy("(/ ' E_0 =' F15.5 ' (current state)')");
  NumericsState& ns = Numerics();
  const bool first = *a.operation == 0;
  LogEcho(e, *a.operation);
  if (first)
    SetupRunTables(e.L);
  // The previous operation's time joins the total, and time and itime restart from zero for this
  // operation.
  e.total_time += e.time;
  e.time = 0.0;
  e.itime = 0;
  LoadStaticFields(e.op);
  if (first) {
    const int32_t status = PrepareInitialState(e);
    if (status != status_ok)
      return status;
    if (e.run.dx_output)
      e.dx.Open(e.L);
  }

  const double h_start = ClockSeconds();
  if (NormDeviates(ComputeNorm())) {
    LogNormFailure(e.log, ns.norm, "<psi(t)|psi(t)> = 1 (ground state) ?");
    return status_norm_ground_state;
  }
  ComputeExpectationValues();
  const Energy energy = CurrentEnergy(e.op);
  const FieldValue ev[] = {FieldValue::Real(energy.total)};
  e.log.Fixed(current_energy, ev);
  e.timing.h.seconds += ClockSeconds() - h_start;
  ++e.timing.h.count;
  ++*a.operation;

  // DeleteResultFiles runs before the run's first record is written, and istamp restarts at zero
  // with it. Its failure ends the setup with status_output_file.
  if (first && a.no_output == 0) {
    if (!DeleteResultFiles(e.L, e.log))
      return status_output_file;
    e.istamp = 0;
  }

  if (NormDeviates(ComputeNorm())) {
    LogNormFailure(e.log, ns.norm, "<psi(t)|psi(t)> = 1 ? (initialization) ");
    return status_norm_initial;
  }
  // The state has not changed since the energy: sx, sy, sz still hold.
  if (a.no_output == 0) {
    double x[kMaxSites], y[kMaxSites], z[kMaxSites];
    ComputeQubitValues(x, y, z);
    // By now *a.operation holds this operation's number counted from one.
    if (!WriteOperationStart(MakeRecordData(e, x, y, z), *a.operation, e.log)) {
      return status_output_file;
    }
  }
  if (first && e.run.dx_output)
    e.dx.Frame(e.L, ns.sx, ns.sy, ns.sz);

  BuildPhaseTables(e.op);
  // Initialisation time is counted from the latest end of an input data file up to here.
  e.timing.init.seconds += ClockSeconds() - e.end_of_file_clock;
  return status_ok;
}

}  // namespace korvex
