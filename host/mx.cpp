// mx.cpp: libmx of the stand-in host: the array model, the functions of the
// matrix API that modules call, and the block ledger of the call in progress.
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "internal.h"

#if defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

namespace standin {

namespace {

thread_local CallState *tCall = nullptr;
thread_local size_t tLimit = 0;
thread_local MallocFill tFill = MallocFill::Stale;
thread_local XerblaAnswer tXerbla = XerblaAnswer::HostError;

// In a recorded call: bytes after every block, checked when it is freed, to
// catch writes past its end; new blocks from mxMalloc are filled as
// setMallocFill says, never zeroed.  (Outside one they hold what malloc
// left there.)
constexpr size_t kGuard = 16;
constexpr unsigned char kGuardByte = 0xCD;
constexpr unsigned char kMallocByte = 0xFF;

// Stale contents for new mxMalloc blocks: a splitmix64 stream, seeded once
// per thread from a process-wide counter, so that blocks differ from one
// another and between threads, and a run is repeatable.
std::atomic<uint64_t> gStreams{0};

uint64_t nextStale() {
  thread_local uint64_t state =
      0x2545F4914F6CDD1Dull * (gStreams.fetch_add(1) + 1);
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void fillUnwritten(unsigned char *p, size_t bytes) {
  if (tFill == MallocFill::Pattern) {
    std::memset(p, kMallocByte, bytes);
    return;
  }
  for (size_t i = 0; i < bytes; i += sizeof(uint64_t)) {
    uint64_t v = nextStale();
    std::memcpy(p + i, &v, bytes - i < sizeof v ? bytes - i : sizeof v);
  }
}

bool recorded() { return tCall && tCall->recorded; }

// Inputs are named by their slot in the call, so that the host never writes
// to an input array (several threads may pass the same one).
std::string inputName(const mxArray *pa) {
  if (tCall)
    for (size_t i = 0; i < tCall->inputs.size(); ++i)
      if (tCall->inputs[i] == pa) return "prhs[" + std::to_string(i) + "]";
  return "";
}

std::string nameOf(const mxArray *pa) {
  if (!pa) return "null";
  if (pa->magic != kArrayMagic) return "invalid";
  std::string input = inputName(pa);
  return input.empty() ? pa->label : input;
}

void fault(const std::string &what) {
  if (tCall) tCall->faults.push_back(what);
}

// Notes a host function called on an array in the record, and reports
// whether the handle can be used (a fault when it cannot).
bool enter(const char *fn, const mxArray *pa) {
  if (recorded()) note(fn, nameOf(pa));
  if (pa && pa->magic == kArrayMagic) return true;
  fault(std::string(fn) + " on an invalid array handle");
  return false;
}

// mxGetIr and mxGetJc: one of the two index arrays of a sparse array.  The
// host error is a literal: endCall unwinds past this frame.
mwIndex *sparseIndices(const char *fn, const char *invalid, const mxArray *pa,
                       std::vector<size_t> mxArray_tag::*indices) {
  if (!enter(fn, pa)) endCall(Ending::HostError, invalid);
  if (!pa->sparse) {
    fault(std::string(fn) + " on a full array (" + nameOf(pa) + ")");
    return nullptr;
  }
  return const_cast<mwIndex *>((pa->*indices).data());
}

// A zero-filled array, or with backed false one that has dims and no data.
// Dimensions are padded to at least two, as the host keeps them.
mxArray *newArray(ClassId cls, const Dims &dims, bool complex,
                  bool backed = true) {
  auto *pa = new mxArray_tag{};
  pa->magic = kArrayMagic;
  pa->cls = cls;
  pa->dims = dims;
  while (pa->dims.size() < 2) pa->dims.push_back(pa->dims.empty() ? 0 : 1);
  pa->complex = complex;
  pa->backed = backed;
  if (backed) {
    size_t bytes = numberOfElements(pa) * elementSize(cls);
    pa->re.assign(bytes, 0);
    if (complex) pa->im.assign(bytes, 0);
  }
  return pa;
}

// Arrays made during a call belong to the call until the host takes them.
mxArray *adopt(mxArray *pa) {
  if (tCall) {
    tCall->created.push_back(pa);
    if (tCall->recorded) pa->label = "new#" + std::to_string(++tCall->arrays);
  }
  return pa;
}

void *allocate(size_t bytes, bool zero) {
  // A zero-size request gets a null pointer, as a host may answer.
  if (bytes == 0) return nullptr;
  if (tCall && tLimit && tCall->heldBytes + bytes > tLimit) {
    endCall(Ending::HostError, "Out of memory.");
  }
  const bool watched = recorded();
  const size_t guard = watched ? kGuard : 0;
  auto *p = static_cast<unsigned char *>(zero ? std::calloc(bytes + guard, 1)
                                              : std::malloc(bytes + guard));
  if (!p) endCall(Ending::HostError, "Out of memory.");
  if (watched) {
    if (!zero) fillUnwritten(p, bytes);
    std::memset(p + bytes, kGuardByte, kGuard);
    // Under AddressSanitizer the guard is poisoned too, so that a module's
    // read or write past the end is reported where it happens.
    ASAN_POISON_MEMORY_REGION(p + bytes, kGuard);
  }
  if (tCall) {
    LiveBlock &b = tCall->ledger[p];
    b.bytes = bytes;
    b.guarded = watched;
    tCall->heldBytes += bytes;
    if (tCall->heldBytes > tCall->peakBytes)
      tCall->peakBytes = tCall->heldBytes;
    if (watched) {
      b.label = "block#" + std::to_string(++tCall->blocks);
      tCall->record.back().arg += " -> " + b.label;
    }
  }
  return p;
}

}  // namespace

CallState *&currentCall() { return tCall; }

void setAllocationLimit(size_t bytes) { tLimit = bytes; }

void setMallocFill(MallocFill fill) { tFill = fill; }

void setXerblaAnswer(XerblaAnswer answer) { tXerbla = answer; }

XerblaAnswer xerblaAnswer() { return tXerbla; }

[[noreturn]] void endCall(Ending how, const char *message) {
  CallState *call = tCall;
  if (!call) {
    // Raised outside any call: nothing to unwind to.
    std::fprintf(stderr, "stand-in host: %s\n", message);
    std::abort();
  }
  call->ending = how;
  call->message = message;
  std::longjmp(call->unwind, 1);
}

void releaseBlock(CallState &call, void *p) {
  auto it = call.ledger.find(p);
  auto *bytes = static_cast<unsigned char *>(p);
  if (it->second.guarded) {
    ASAN_UNPOISON_MEMORY_REGION(bytes + it->second.bytes, kGuard);
    for (size_t i = 0; i < kGuard; ++i) {
      if (bytes[it->second.bytes + i] != kGuardByte) {
        call.faults.push_back("write past the end of " + it->second.label);
        break;
      }
    }
  }
  call.heldBytes -= it->second.bytes;
  call.ledger.erase(it);
  std::free(p);
}

size_t elementSize(ClassId cls) {
  switch (cls) {
    case ClassId::Double:
    case ClassId::Int64:
    case ClassId::UInt64:
      return 8;
    case ClassId::Single:
    case ClassId::Int32:
    case ClassId::UInt32:
      return 4;
    case ClassId::Int16:
    case ClassId::UInt16:
    case ClassId::Char:
      return 2;
    case ClassId::Int8:
    case ClassId::UInt8:
    case ClassId::Logical:
      return 1;
    case ClassId::Cell:
    case ClassId::Struct:
      return 0;  // no numeric data
  }
  return 0;
}

size_t numberOfElements(const mxArray *pa) {
  size_t n = 1;
  for (size_t d : pa->dims) n *= d;
  return n;
}

void destroyArray(mxArray *pa) {
  pa->magic = 0;
  delete pa;
}

void ArrayDeleter::operator()(mxArray *pa) const { destroyArray(pa); }

Array makeArray(ClassId cls, const Dims &dims, bool complex) {
  return Array(newArray(cls, dims, complex));
}

Array makeDouble(const Dims &dims, const std::vector<double> &values) {
  Array a = makeArray(ClassId::Double, dims);
  if (values.size() != numberOfElements(a.get()))
    throw std::invalid_argument("makeDouble: values do not fill dims");
  if (!values.empty())
    std::memcpy(a->re.data(), values.data(), values.size() * sizeof(double));
  return a;
}

Array row(const std::vector<double> &values) {
  return makeDouble({1, values.size()}, values);
}

Array column(const std::vector<double> &values) {
  return makeDouble({values.size(), 1}, values);
}

Array makeComplex(const Dims &dims, const std::vector<double> &re,
                  const std::vector<double> &im) {
  Array a = makeArray(ClassId::Double, dims, true);
  if (re.size() != numberOfElements(a.get()) || im.size() != re.size())
    throw std::invalid_argument("makeComplex: values do not fill dims");
  if (!re.empty()) {
    std::memcpy(a->re.data(), re.data(), re.size() * sizeof(double));
    std::memcpy(a->im.data(), im.data(), im.size() * sizeof(double));
  }
  return a;
}

Array makeSparseParts(size_t m, size_t n, const std::vector<size_t> &ir,
                      const std::vector<size_t> &jc,
                      const std::vector<double> &stored, size_t nzmax) {
  size_t nnz = stored.size();
  if (jc.size() != n + 1 || jc[0] != 0 || jc[n] != nnz || ir.size() != nnz ||
      nzmax < nnz || nzmax < 1)
    throw std::invalid_argument("makeSparseParts: inconsistent parts");
  for (size_t j = 0; j < n; ++j)
    for (size_t k = jc[j]; k < jc[j + 1]; ++k)
      if (ir[k] >= m || (k > jc[j] && ir[k] <= ir[k - 1]))
        throw std::invalid_argument("makeSparseParts: bad row index");
  Array a(newArray(ClassId::Double, {m, n}, false));
  a->sparse = true;
  a->nzmax = nzmax;
  a->jc = jc;
  a->ir = ir;
  a->ir.resize(nzmax, m);  // past the last row: no element
  std::vector<double> room(stored);
  room.resize(nzmax, NAN);
  a->re.resize(nzmax * sizeof(double));
  std::memcpy(a->re.data(), room.data(), a->re.size());
  return a;
}

Array makeSparse(size_t m, size_t n, const std::vector<double> &values,
                 size_t room) {
  if (values.size() != m * n)
    throw std::invalid_argument("makeSparse: values do not fill m-by-n");
  std::vector<size_t> ir, jc{0};
  std::vector<double> stored;
  for (size_t j = 0; j < n; ++j) {
    for (size_t i = 0; i < m; ++i) {
      double v = values[j * m + i];
      if (v != 0) {
        ir.push_back(i);
        stored.push_back(v);
      }
    }
    jc.push_back(ir.size());
  }
  size_t nzmax = stored.size() + room;
  if (nzmax == 0) nzmax = 1;
  return makeSparseParts(m, n, ir, jc, stored, nzmax);
}

Array makeUnbacked(ClassId cls, const Dims &dims) {
  return Array(newArray(cls, dims, false, false));
}

Dims dimsOf(const mxArray *pa) { return pa->dims; }
ClassId classOf(const mxArray *pa) { return pa->cls; }
bool isComplex(const mxArray *pa) { return pa->complex; }
bool hasValues(const mxArray *pa) {
  return pa->cls == ClassId::Double && !pa->sparse && pa->backed;
}

std::vector<double> values(const mxArray *pa) {
  if (!hasValues(pa))
    throw std::invalid_argument("values: not a full backed double array");
  std::vector<double> v(pa->re.size() / sizeof(double));
  if (!v.empty()) std::memcpy(v.data(), pa->re.data(), pa->re.size());
  return v;
}

std::vector<unsigned char> bytesOf(const mxArray *pa) {
  std::vector<unsigned char> b(pa->re);
  b.insert(b.end(), pa->im.begin(), pa->im.end());
  for (size_t i : pa->ir) {
    const auto *p = reinterpret_cast<const unsigned char *>(&i);
    b.insert(b.end(), p, p + sizeof i);
  }
  for (size_t j : pa->jc) {
    const auto *p = reinterpret_cast<const unsigned char *>(&j);
    b.insert(b.end(), p, p + sizeof j);
  }
  return b;
}

void note(const std::string &fn, const std::string &arg) {
  if (recorded()) tCall->record.push_back({fn, arg});
}

std::string labelOf(const void *block) {
  if (!tCall || !block) return "";
  const auto *p = static_cast<const unsigned char *>(block);
  // A block, or an address inside one: "block#1" or "block#1+96".
  auto it = tCall->ledger.upper_bound(const_cast<void *>(block));
  if (it != tCall->ledger.begin()) {
    --it;
    const auto *start = static_cast<const unsigned char *>(it->first);
    size_t offset = static_cast<size_t>(p - start);
    if (p >= start && offset < it->second.bytes)
      return offset ? it->second.label + "+" + std::to_string(offset)
                    : it->second.label;
  }
  for (mxArray *pa : tCall->created)
    if (!pa->re.empty() && pa->re.data() == p) return pa->label + ".data";
  for (const mxArray *pa : tCall->inputs)
    if (!pa->re.empty() && pa->re.data() == p) return nameOf(pa) + ".data";
  return "";
}

}  // namespace standin

using namespace standin;

extern "C" {

bool mxIsDouble(const mxArray *pa) {
  return enter("mxIsDouble", pa) && pa->cls == ClassId::Double;
}

bool mxIsComplex(const mxArray *pa) {
  return enter("mxIsComplex", pa) && pa->complex;
}

bool mxIsSparse(const mxArray *pa) {
  return enter("mxIsSparse", pa) && pa->sparse;
}

size_t mxGetM(const mxArray *pa) {
  return enter("mxGetM", pa) ? pa->dims[0] : 0;
}

size_t mxGetN(const mxArray *pa) {
  if (!enter("mxGetN", pa)) return 0;
  size_t n = 1;
  for (size_t i = 1; i < pa->dims.size(); ++i) n *= pa->dims[i];
  return n;
}

size_t mxGetNumberOfElements(const mxArray *pa) {
  return enter("mxGetNumberOfElements", pa) ? numberOfElements(pa) : 0;
}

mxArray *mxDuplicateArray(const mxArray *pa) {
  if (!enter("mxDuplicateArray", pa))
    endCall(Ending::HostError, "mxDuplicateArray: invalid array.");
  if (!pa->backed) {
    fault("mxDuplicateArray on an array without data (" + nameOf(pa) + ")");
    endCall(Ending::HostError, "Out of memory.");
  }
  if (tCall && tLimit && tCall->heldBytes + pa->re.size() > tLimit)
    endCall(Ending::HostError, "Out of memory.");
  auto *copy = new mxArray_tag(*pa);
  return adopt(copy);
}

double *mxGetPr(const mxArray *pa) {
  if (!enter("mxGetPr", pa))
    endCall(Ending::HostError, "mxGetPr: invalid array.");
  if (pa->cls != ClassId::Double) {
    fault("mxGetPr on a non-double array (" + nameOf(pa) + ")");
    endCall(Ending::HostError, "mxGetPr: not a double array.");
  }
  if (!pa->backed) {
    fault("mxGetPr on an array without data (" + nameOf(pa) + ")");
    endCall(Ending::HostError, "mxGetPr: array has no data.");
  }
  // The data of an empty array is a null pointer, as a host may answer.
  if (pa->re.empty()) return nullptr;
  return reinterpret_cast<double *>(const_cast<unsigned char *>(pa->re.data()));
}

// The sparse structure: only for sparse arrays (a host answers null for a
// full one, which a module must not use).
mwIndex *mxGetIr(const mxArray *pa) {
  return sparseIndices("mxGetIr", "mxGetIr: invalid array.", pa,
                       &mxArray_tag::ir);
}

mwIndex *mxGetJc(const mxArray *pa) {
  return sparseIndices("mxGetJc", "mxGetJc: invalid array.", pa,
                       &mxArray_tag::jc);
}

void *mxCalloc(size_t n, size_t size) {
  if (recorded())
    note("mxCalloc", std::to_string(n) + "," + std::to_string(size));
  if (size != 0 && n > SIZE_MAX / size)
    endCall(Ending::HostError, "Out of memory.");
  return allocate(n * size, true);
}

void *mxMalloc(size_t n) {
  if (recorded()) note("mxMalloc", std::to_string(n));
  return allocate(n, false);
}

void mxFree(void *ptr) {
  if (!tCall) {
    std::free(ptr);  // a block made outside any call
    return;
  }
  auto it = tCall->ledger.find(ptr);
  if (recorded())
    note("mxFree", !ptr                        ? "null"
                   : it != tCall->ledger.end() ? it->second.label
                                               : "unknown");
  if (!ptr) return;
  if (it == tCall->ledger.end()) {
    fault("mxFree of a pointer the host did not allocate");
    return;
  }
  releaseBlock(*tCall, ptr);
}

mxArray *mxCreateDoubleMatrix(size_t m, size_t n, mxComplexity complexity) {
  if (recorded())
    note("mxCreateDoubleMatrix", std::to_string(m) + "," + std::to_string(n));
  if (n != 0 && m > SIZE_MAX / sizeof(double) / n)
    endCall(Ending::HostError, "Out of memory.");
  if (tCall && tLimit && tCall->heldBytes + m * n * sizeof(double) > tLimit)
    endCall(Ending::HostError, "Out of memory.");
  return adopt(newArray(ClassId::Double, {m, n}, complexity == mxCOMPLEX));
}

mxArray *mxCreateDoubleScalar(double value) {
  if (recorded()) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", value);
    note("mxCreateDoubleScalar", text);
  }
  mxArray *pa = newArray(ClassId::Double, {1, 1}, false);
  std::memcpy(pa->re.data(), &value, sizeof value);
  return adopt(pa);
}

}  // extern "C"
