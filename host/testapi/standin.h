// standin.h: the test side of the stand-in host.
//
// Builds host arrays of every class the host knows, loads a module file,
// calls its mexFunction the way the host does, and reports what the call did:
// its result or its error, every host function it called (in order, with the
// argument it was called on), and every block it still held when it ended.
#ifndef STANDIN_H
#define STANDIN_H

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "mex.h"

namespace standin {

enum class ClassId {
  Double,
  Single,
  Int8,
  UInt8,
  Int16,
  UInt16,
  Int32,
  UInt32,
  Int64,
  UInt64,
  Logical,
  Char,
  Cell,
  Struct
};

struct ArrayDeleter {
  void operator()(mxArray *pa) const;
};
using Array = std::unique_ptr<mxArray, ArrayDeleter>;
using Dims = std::vector<size_t>;

// A full real double array of the given dimensions, values in column order
// (values.size() must be the product of dims).
Array makeDouble(const Dims &dims, const std::vector<double> &values);
// Row (1-by-n) and column (n-by-1) vectors.
Array row(const std::vector<double> &values);
Array column(const std::vector<double> &values);
// A full complex double array.
Array makeComplex(const Dims &dims, const std::vector<double> &re,
                  const std::vector<double> &im);
// A zero-filled array of any class (cells and structs hold empty elements).
Array makeArray(ClassId cls, const Dims &dims, bool complex = false);
// A sparse real double matrix holding the nonzeros of a dense column-order
// m-by-n array of values, with room for `room` entries more than it stores
// (see makeSparseParts).
Array makeSparse(size_t m, size_t n, const std::vector<double> &values,
                 size_t room = 0);
// A sparse real double m-by-n matrix from its parts: the stored values and
// their row indices (jc[n] of each, zeros allowed), the n + 1 column starts
// jc, and room for nzmax entries (at least jc[n] and 1).  The room past the
// stored entries holds NaN, at row indices past the last row, as a host
// may leave it: a module that reads there reads no element.
Array makeSparseParts(size_t m, size_t n, const std::vector<size_t> &ir,
                      const std::vector<size_t> &jc,
                      const std::vector<double> &stored, size_t nzmax);
// An array that reports dims but has no data behind them: reading its data
// is a fault.  Lets the contract be tried on sizes no machine can hold.
Array makeUnbacked(ClassId cls, const Dims &dims);

Dims dimsOf(const mxArray *pa);
ClassId classOf(const mxArray *pa);
bool isComplex(const mxArray *pa);
// Whether values() can read the array: full double storage with data.
bool hasValues(const mxArray *pa);
// A copy of the real part, as doubles (double arrays only).
std::vector<double> values(const mxArray *pa);
// Every byte of the array's data (real and imaginary parts, sparse indices),
// for bit-identical comparisons.
std::vector<unsigned char> bytesOf(const mxArray *pa);

// One host function called by a module: its name and the argument it was
// called on ("prhs[0]", "new#1", "block#2", or the sizes passed).
struct HostCall {
  std::string fn;
  std::string arg;
  bool operator==(const HostCall &o) const {
    return fn == o.fn && arg == o.arg;
  }
};

// Appends an entry to the record of the current call, when that call is
// recorded.  The host's functions note themselves; a LAPACK stand-in uses it
// to show where its call falls among the host's.
void note(const std::string &fn, const std::string &arg);
// The label of a block or array in the current call, "" when unknown.
std::string labelOf(const void *block);

struct Block {
  std::string label;
  size_t bytes;
};

enum class Ending {
  Returned,     // mexFunction returned
  ModuleError,  // the module raised through mexErrMsgTxt
  HostError     // the host ended the call (allocation refused, fault)
};

struct Outcome {
  Ending ending = Ending::Returned;
  std::string message;           // the error text, "" when the call returned
  Array result;                  // plhs[0] when the call returned, else null
  std::vector<Array> more;       // plhs[1] to plhs[nlhs-1], likewise
  bool storedAtRaise = false;    // plhs[0] held an array when the call raised
  std::vector<HostCall> record;  // empty unless the call was recorded
  std::vector<Block> held;       // blocks not freed by the module
  std::vector<std::string> faults;  // misuse the host caught
  bool inputsChanged = false;       // an input's bytes differ afterwards
  size_t peakBytes = 0;             // most block bytes held at once
};

// How much the host watches a call.
//   Recorded  what a test needs: every host function in the record with its
//             argument, labelled blocks with guard bytes checked when freed,
//             new mxMalloc blocks filled with a pattern, the inputs' bytes
//             compared before and after.
//   Plain     what any host does: blocks tracked so that the host releases
//             what a module leaves, the allocation cap, misuse of a handle
//             caught; nothing else, so that a benchmark sees the module's own
//             cost.
enum class Watch { Recorded, Plain };

// A loaded module file.
class Module {
 public:
  explicit Module(const std::string &path);
  ~Module();
  Module(const Module &) = delete;
  Module &operator=(const Module &) = delete;

  // Calls mexFunction as the host does, with nrhs = inputs.size().
  Outcome call(int nlhs, const std::vector<const mxArray *> &inputs,
               Watch watch = Watch::Recorded) const;

 private:
  void *handle_;
  using Entry = void (*)(int, mxArray **, int, const mxArray **);
  Entry entry_;
};

// Sets a cap on the bytes one call may hold in blocks (0: none).  An
// allocation past it ends the call as the host does when memory runs out.
void setAllocationLimit(size_t bytes);

// What a new block from mxMalloc holds before the module writes to it.
//   Stale    bytes that differ from block to block and call to call, as a
//            reused heap block's would (the default), so that a value the
//            module never wrote cannot pass for a fixed one such as NaN;
//   Pattern  every byte 0xFF.
enum class MallocFill { Stale, Pattern };
void setMallocFill(MallocFill fill);

// How the host answers LAPACK's XERBLA (an illegal argument reached a
// routine).  A host that replaces XERBLA ends the call with its own error
// (HostError, the default, as GNU Octave does); the reference XERBLA stops
// the whole process.  Fault stands for that: the call still ends in a host
// error, and the host records a fault, so that a test or fuzz input that
// reaches XERBLA fails.
enum class XerblaAnswer { HostError, Fault };
void setXerblaAnswer(XerblaAnswer answer);

}  // namespace standin

#endif  // STANDIN_H
