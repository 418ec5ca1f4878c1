// testhost.cpp: loads a module file and calls its mexFunction as the host
// does, then reports what the call did and releases what it left behind.
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <stdexcept>

#include "internal.h"

namespace standin {

namespace {

using Entry = void (*)(int, mxArray **, int, const mxArray **);

// The host's call site: the one frame that a raised error unwinds to.  It
// holds no object with a destructor, as longjmp requires.
bool enter(Entry entry, CallState &call, int nlhs, mxArray **plhs, int nrhs,
           const mxArray **prhs) {
  if (setjmp(call.unwind) != 0) return false;
  entry(nlhs, plhs, nrhs, prhs);
  return true;
}

// Loading a module file.  On Windows the module's own folder is searched
// first for the DLLs it imports; the host's libmx.dll and libmex.dll, already
// in the process, are taken by name.
#ifdef _WIN32
void *openModule(const std::string &path) {
  return LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}
std::string loadError() { return "error " + std::to_string(GetLastError()); }
void *symbol(void *handle, const char *name) {
  return reinterpret_cast<void *>(
      GetProcAddress(static_cast<HMODULE>(handle), name));
}
void closeModule(void *handle) { FreeLibrary(static_cast<HMODULE>(handle)); }
#else
// RTLD_LOCAL: every module keeps its own symbols, as the host loads them.
void *openModule(const std::string &path) {
  return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}
std::string loadError() { return dlerror(); }
void *symbol(void *handle, const char *name) { return dlsym(handle, name); }
void closeModule(void *handle) { dlclose(handle); }
#endif

}  // namespace

Module::Module(const std::string &path) {
  handle_ = openModule(path);
  if (!handle_)
    throw std::runtime_error("cannot load " + path + ": " + loadError());
  entry_ = reinterpret_cast<Entry>(symbol(handle_, "mexFunction"));
  if (!entry_) {
    closeModule(handle_);
    throw std::runtime_error(path + " has no mexFunction");
  }
}

Module::~Module() { closeModule(handle_); }

Outcome Module::call(int nlhs, const std::vector<const mxArray *> &inputs,
                     Watch watch) const {
  CallState call;
  call.recorded = watch == Watch::Recorded;
  Outcome out;

  // A recorded call keeps the inputs' bytes to compare afterwards.  The
  // record names them by slot (prhs[i]); the arrays themselves are only read.
  std::vector<std::vector<unsigned char>> before;
  if (call.recorded)
    for (const mxArray *pa : inputs) before.push_back(bytesOf(pa));

  // The host always provides the first output slot, even when nlhs is 0.
  std::vector<mxArray *> plhs(nlhs > 1 ? nlhs : 1, nullptr);
  std::vector<const mxArray *> prhs(inputs);
  call.inputs = inputs;

  CallState *outer = currentCall();
  currentCall() = &call;
  bool returned = enter(entry_, call, nlhs, plhs.data(),
                        static_cast<int>(prhs.size()), prhs.data());
  currentCall() = outer;

  out.ending = returned ? Ending::Returned : call.ending;
  out.message = call.message;
  out.storedAtRaise = !returned && plhs[0] != nullptr;

  // What the module still holds, then released by the host as it ends the
  // call.  Arrays the host made pass to the caller only through the output
  // slots of a call that returned (plhs[0], and the others asked for); the
  // rest are discarded.
  for (auto &entry : call.ledger) out.held.push_back(entry.second);
  while (!call.ledger.empty()) releaseBlock(call, call.ledger.begin()->first);
  out.more.resize(plhs.size() - 1);
  for (mxArray *pa : call.created) {
    size_t slot = 0;
    while (slot < plhs.size() && plhs[slot] != pa) ++slot;
    if (returned && slot < plhs.size()) {
      pa->label.clear();
      (slot == 0 ? out.result : out.more[slot - 1]).reset(pa);
    } else {
      destroyArray(pa);
    }
  }
  if (returned && plhs[0] && !out.result) {
    call.faults.push_back("plhs[0] holds an array the host did not make");
  }
  for (size_t slot = 1; returned && slot < plhs.size(); ++slot) {
    if (!out.more[slot - 1]) {
      call.faults.push_back("plhs[" + std::to_string(slot) + "] " +
                            (plhs[slot] ? "holds an array the host did not make"
                                        : "was asked for and not assigned"));
    }
  }

  for (size_t i = 0; i < before.size(); ++i)
    if (bytesOf(inputs[i]) != before[i]) out.inputsChanged = true;
  out.record = std::move(call.record);
  out.faults = std::move(call.faults);
  out.peakBytes = call.peakBytes;
  return out;
}

}  // namespace standin
