#include "korvex.h"

#include <string_view>

#include "engine_state.h"
#include "execute.h"
#include "io/clock.h"
#include "io/result_files.h"
#include "io/timing_table.h"
#include "model/numerics.h"
#include "propagation.h"
#include "status.h"

namespace korvex {
namespace {

constexpr int kProgramFileLength = 32;

void LogTextAndName(EngineLog& log, std::string_view text, std::string_view name) {
  static const Layout line("(A A)");
  const FieldValue v[] = {FieldValue::Text(text), FieldValue::Text(name)};
  log.Fixed(line, v);
}

// The 32 characters of the name, up to a NUL a C caller may leave in them.
std::string_view ProgramFileName(const char* text) {
  if (text == nullptr)
    return {};
  std::size_t n = 0;
  while (n < kProgramFileLength && text[n] != '\0')
    ++n;
  return {text, n};
}

// Closes everything of a run; the DX file as well unless `keep_dx`.
void CloseRun(Engine& e, bool keep_dx) {
  e.log.Close();
  e.reader.CloseAll();
  e.state_initialised = false;
  e.operation_running = false;
  e.run_active = false;
  if (!keep_dx)
    e.dx.Close();
}

void ErrorExit(Engine& e) {
  CloseRun(e, true);
}

int32_t StartRun(Engine& e, CallArgs& a, const char* program_file) {
  e.timing = TimingTable{};
  e.timing.run_start = ClockSeconds();
  if (!e.log.Open())
    return status_log_open;
  static const Layout banner("(' ***    Tarsel (TSL)   ***')");
  static const Layout program("(/ ' ==> Program input data file: ' A)");
  e.log.Fixed(banner);
  e.reader.Reset();
  e.reader.SetName(ProgramFileName(program_file));
  const FieldValue name[] = {FieldValue::Text(e.reader.name())};
  e.log.Fixed(program, name);
  if (e.reader.name().empty()) {
    e.log.Text(" No input data file ?: ");
    return status_file_missing;
  }
  switch (e.reader.Open(e.reader.name())) {
    case InputReader::OpenResult::kOpened:
      break;
    case InputReader::OpenResult::kMissing:
      LogTextAndName(e.log, " Input data file inquire error: ", e.reader.name());
      return status_file_missing;
    default:
      LogTextAndName(e.log, " Input data file open error: ", e.reader.name());
      return status_file_open;
  }
  *a.operation = 0;
  e.istamp = 0;
  e.itime = 0;
  e.time = 0.0;
  e.total_time = 0.0;
  e.run = RunSwitches{};
  e.L = 0;
  e.end_of_file_clock = e.timing.run_start;
  e.run_active = true;
  *a.more_steps = -1;
  return status_ok;
}

// Timing table, final files, DX movie, log closed. A final.state that could
// not be written lets the run end complete: the call then reports -30 as a
// run end (pause_state 0, more_steps 0), not as an error exit.
int32_t RunEnd(Engine& e, CallArgs& a) {
  WriteTimingTable(e.timing, ClockSeconds(), e.log);
  const RecordData data = MakeRecordData(e, e.final_x, e.final_y, e.final_z);
  bool final_state_failed = false;
  if (!WriteFinalState(data, e.log, &final_state_failed))
    return status_output_file;
  if (!WriteFinalStateOut(data, e.log))
    return status_output_file;
  if (e.run.dx_output)
    e.dx.MovieAndClose();
  a.pause[kPauseState] = 0;
  CloseRun(e, false);
  if (final_state_failed)
    *a.status = status_output_file;
  return status_ok;
}

// Reads the next operation and decides its fate; executes it when due.
// *paused is set when its time loop stopped at a pause.
int32_t ReadAndRunOperation(Engine& e, CallArgs& a, bool* paused) {
  const ReadContext context{*a.operation, &e.L, &e.run, &e.log, &e.end_of_file_clock};
  int32_t status = e.reader.ReadOperation(e.op, context);
  if (status != status_ok || e.op.empty)
    return status;
  const bool names_state = e.op.initial_state != InitialState::kNone;
  if (e.state_initialised && names_state) {
    static const Layout skipping("(/ ' ==> Skipping input data file: ' A)");
    const FieldValue name[] = {FieldValue::Text(e.reader.name())};
    e.log.Fixed(skipping, name);
    return status_ok;
  }
  if (!e.state_initialised) {
    if (!names_state)
      e.op.initial_state = InitialState::kAllUp;
    e.state_initialised = true;
  }
  if (e.op.npairs == 0 || e.L == 0) {
    e.log.FreeText("Number of connections should be > 0");
    return status_no_connections;
  }
  status = SetUpOperation(e, a);
  if (status != status_ok)
    return status;
  StartTimeLoop(e);
  return RunTimeLoop(e, a, paused);
}

// The dispatch loop: operations one after another until a return point.
int32_t Dispatch(Engine& e, CallArgs& a) {
  int32_t* pc = a.pause;
  for (;;) {
    if (e.reader.depth() == 0)
      return RunEnd(e, a);
    if (pc[kPauseState] < 0) {
      // The call continues after a pause at an operation boundary.
      pc[kPauseState] = 0;
      continue;
    }
    bool paused = false;
    int32_t status;
    if (pc[kPauseState] > 0) {
      if (!e.operation_running) {
        pc[kPauseState] = 0;  // nothing to resume
        continue;
      }
      status = RunTimeLoop(e, a, &paused);
    } else {
      status = ReadAndRunOperation(e, a, &paused);
    }
    if (status != status_ok)
      return status;
    if (paused)
      return status_ok;

    // End of an operation (executed, empty or skipped).
    const int depth = e.reader.depth();
    *a.more_steps = depth > 0 ? 1 : 0;
    if (pc[kPauseEvery] == 0) {
      if (a.step_mode > 0 && depth == 1)
        return status_ok;
    } else if (depth == 1) {
      pc[kPauseState] = -1;
      return status_ok;
    }
  }
}

}  // namespace

}  // namespace korvex

extern "C" KORVEX_EXPORT int32_t korvexdll(int32_t* status, int32_t* more_steps, int32_t* step_mode,
                                           int32_t* no_output, int32_t* operation, double* qubit_x,
                                           double* qubit_y, double* qubit_z, int32_t* pause_control,
                                           const char* program_file,
                                           int32_t /*program_file_length*/) {
  using namespace korvex;
  Engine& e = TheEngine();
  CallArgs a{status,  more_steps, *step_mode, *no_output,   operation,
             qubit_x, qubit_y,    qubit_z,    pause_control};
  // A pause record only means something while a run is active.
  if (pause_control[kPauseState] != 0 && !e.run_active)
    pause_control[kPauseState] = 0;
  if (pause_control[kPauseState] == 0) {
    *status = status_ok;
    if (*operation >= 0) {
      if (!e.run_active) {
        // Nothing to continue: the run has ended or failed.
        *more_steps = 0;
        return 0;
      }
      *more_steps = -1;
    } else {
      CloseRun(e, false);
      if (*operation < -1)
        return 0;
      const int32_t start = StartRun(e, a, program_file);
      if (start != status_ok) {
        *status = start;
        ErrorExit(e);
        return 0;
      }
    }
  }
  // An error leaves the pause record as the caller passed it (a resumed
  // call keeps pause_state 1), even when a pause point had cleared it.
  int32_t entry_pause[3];
  for (int k = 0; k < 3; ++k)
    entry_pause[k] = pause_control[k];
  const int32_t result = Dispatch(e, a);
  if (result != status_ok) {
    *status = result;
    for (int k = 0; k < 3; ++k)
      pause_control[k] = entry_pause[k];
    ErrorExit(e);
  }
  return 0;
}
