// lapackcount.h: counts of what the LAPACK routines do inside one call, taken
// from the auxiliary routines they call in turn.  The counters take the place
// of those routines in the test process (LAPACK reaches them through its own
// symbol table, so a definition in the executable comes first) and hand each
// call on to the routine of the LAPACK the build's modules reach in the end
// (LAPACK_ROUTINES_SONAME, already loaded by then).  Linux only.
#ifndef TESTS_LAPACKCOUNT_H
#define TESTS_LAPACKCOUNT_H

namespace lapackcount {

struct Counts {
  long sweeps = 0;     // DLAPY2: one per QL or QR sweep of DSTEQR
  long rotations = 0;  // DLARTG: one per plane rotation (DSTEQR, DBDSQR)
  long dqds = 0;       // DLASQ5 and DLASQ6: one dqds transform each (DBDSQR)
  long bisection = 0;  // DLAEBZ: its step limit NITMAX times its N, summed
                       // over the calls (DSTEBZ; a limit below 0 counts 0)
};

// What the counted routines did since the last reset.
const Counts &counts();
void reset();

}  // namespace lapackcount

#endif  // TESTS_LAPACKCOUNT_H
