#pragma once

namespace jubilora {

// Being told to stop from outside (SIGINT, SIGTERM, SIGHUP): the signal only notes that it came,
// and the host ends the program at its next wait, through the program's normal end, so that
// files get their end marks, the screen is restored and recordings are written. A second signal
// of the same kind ends the program at once; a signal that was ignored when the program started
// stays ignored.
void CatchStopSignals();

// The stop signal that came, or 0.
int StopSignalCaught();

// Ends the program, with the exit status 128 + the signal's number, when a stop signal came.
void EndIfStopSignalCaught();

}  // namespace jubilora
