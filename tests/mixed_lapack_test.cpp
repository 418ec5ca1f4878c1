// mixed_lapack_test.cpp: a module loaded into a process whose global scope
// already holds a LAPACK, as a host that has a LAPACK of its own holds it
// before it loads any module: the integer-width rule of
// cmake/HostAndLapack.cmake, shown.  Each test asserts that the module's
// calls reach that library's routines, not those of the library it names.
//
// Each case runs in a child process, since a mismatch may stop or crash it:
// the child opens the library with RTLD_GLOBAL, loads the module, calls it
// on a table of inputs and reports every outcome through a pipe; the parent
// compares them with a dense reference.  A library of the module's INTEGER
// width must give every answer right.  A library of the other width is the
// mixed process this build must never be loaded into; what happens there is
// pinned below.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "lapack.h"
#include "modules.h"
#include "reference.h"
#include "standin.h"

namespace {

const char *const kLapack32 = "liblapack.so.3";
const char *const kLapack64 = "liblapack64.so.3";
const bool kModuleInt64 = LAPACK_INT64 != 0;

struct Input {
  std::vector<double> d, e;
};

// Inputs of several sizes, entries spread over [-2, 2] by a fixed
// recurrence, so that the answers have no pattern a wrong call could hit.
std::vector<Input> inputs() {
  std::vector<Input> all;
  unsigned state = 12345;
  auto next = [&] {
    state = state * 1103515245u + 12345u;
    return ((state >> 8) % 40001) / 10000.0 - 2.0;
  };
  for (size_t n : {1, 2, 3, 5, 8, 13, 40}) {
    Input in;
    for (size_t i = 0; i < n; ++i) in.d.push_back(next());
    for (size_t i = 0; i + 1 < n; ++i) in.e.push_back(next());
    all.push_back(in);
  }
  return all;
}

// What happened to one call, or to the child as a whole.
struct ChildRun {
  bool loaded = false;               // the library opened in the child
  std::string boundTo;               // the file of the routine the module
                                     // reaches (basename)
  std::vector<std::string> outcome;  // per input: "right", "wrong", "M: ..."
                                     // (module error) or "H: ..." (host error)
  int exitCode = -1;                 // the child's, when it exited
  int signal = 0;                    // the signal that ended it, if one did
};

std::string judge(const modules::Module &module, const Input &in,
                  const standin::Outcome &out) {
  if (out.ending == standin::Ending::ModuleError) return "M: " + out.message;
  if (out.ending == standin::Ending::HostError) return "H: " + out.message;
  std::vector<double> got = modules::valuesIn(module, out);
  reference::Errors err =
      reference::errorOf(module.matrix, in.d, in.e, got,
                         modules::referenceFor(module, in.d, in.e));
  return err.scaled <= reference::bound::kThreshold ? "right" : "wrong";
}

std::string baseName(const std::string &path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file whose definition of the module's routine the dynamic linker finds
// first for the module's reference: a module is opened RTLD_LOCAL, so its
// references are looked up in the global scope before its own libraries.
std::string routineFile(const modules::Module &module) {
  std::string symbol;
  for (char c : module.routine) symbol += static_cast<char>(std::tolower(c));
  symbol += "_";
  void *f = dlsym(RTLD_DEFAULT, symbol.c_str());
  Dl_info where;
  if (!f || !dladdr(f, &where) || !where.dli_fname) return "none";
  return baseName(where.dli_fname);
}

bool alreadyLoaded(const char *lib) {
  void *h = dlopen(lib, RTLD_NOW | RTLD_NOLOAD);
  if (h) dlclose(h);
  return h != nullptr;
}

// Opens `library` into the global scope of a child process, then calls
// `module` on every input there.
ChildRun runWithLapackFirst(const char *library,
                            const modules::Module &module) {
  int fds[2];
  if (pipe(fds) != 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return {};
  }
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    FILE *out = fdopen(fds[1], "w");
    alarm(60);  // a wrong N may set a routine off on a long walk
    if (alreadyLoaded(kLapack32) || alreadyLoaded(kLapack64) ||
        alreadyLoaded(LAPACK_SONAME)) {
      std::fprintf(out, "a LAPACK was loaded before the test's own\n");
      std::fflush(out);
      _exit(3);
    }
    if (!dlopen(library, RTLD_NOW | RTLD_GLOBAL)) {
      std::fprintf(out, "%s\n", dlerror());
      std::fflush(out);
      _exit(4);
    }
    std::fprintf(out, "loaded\n");
    std::fflush(out);
    standin::Module m(std::string(MODULE_DIR) + "/" + module.name + MEX_SUFFIX);
    std::fprintf(out, "%s\n", routineFile(module).c_str());
    std::fflush(out);
    for (const Input &in : inputs()) {
      standin::Array d = standin::row(in.d), e = standin::row(in.e);
      standin::Outcome o = m.call(modules::valueOutputs(module),
                                  modules::Inputs(module, d.get(), e.get()));
      std::fprintf(out, "%s\n", judge(module, in, o).c_str());
      std::fflush(out);
    }
    _exit(0);
  }
  close(fds[1]);
  ChildRun run;
  FILE *in = fdopen(fds[0], "r");
  char line[512];
  for (int n = 0; std::fgets(line, sizeof line, in); ++n) {
    std::string s(line);
    if (!s.empty() && s.back() == '\n') s.pop_back();
    if (n == 0) {
      run.loaded = s == "loaded";
      if (!run.loaded) ADD_FAILURE() << library << ": " << s;
    } else if (n == 1) {
      run.boundTo = s;
    } else {
      run.outcome.push_back(s);
    }
  }
  std::fclose(in);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  return run;
}

std::string describe(const ChildRun &run) {
  std::ostringstream s;
  s << "  the module reaches the routine in " << run.boundTo << "\n";
  for (size_t i = 0; i < run.outcome.size(); ++i)
    s << "  N = " << inputs()[i].d.size() << ": " << run.outcome[i] << "\n";
  if (run.outcome.size() < inputs().size())
    s << "  ended after " << run.outcome.size() << " of " << inputs().size()
      << " calls\n";
  if (run.signal)
    s << "  ended by signal " << run.signal << " (" << strsignal(run.signal)
      << ")\n";
  else
    s << "  exit " << run.exitCode << "\n";
  return s.str();
}

}  // namespace

// A LAPACK of the module's own width loaded first (Debian's, and the
// stand-in host's libmwlapack.so where the build has it): every answer
// right, the process goes on.
TEST(MixedProcess, LapackOfTheModulesWidthFirstGivesTheRightAnswers) {
  std::vector<std::string> libraries = {kModuleInt64 ? kLapack64 : kLapack32};
#ifdef STANDIN_MWLAPACK
  libraries.push_back(STANDIN_MWLAPACK);
#endif
  for (const std::string &library : libraries) {
    for (const modules::Module &module : modules::built()) {
      ChildRun run = runWithLapackFirst(library.c_str(), module);
      std::string seen = describe(run);
      std::printf("%s first, %s:\n%s", library.c_str(), module.name.c_str(),
                  seen.c_str());
      ASSERT_TRUE(run.loaded);
      EXPECT_EQ(run.boundTo, baseName(library)) << seen;
      EXPECT_EQ(run.signal, 0) << seen;
      EXPECT_EQ(run.exitCode, 0) << seen;
      ASSERT_EQ(run.outcome.size(), inputs().size()) << seen;
      for (const std::string &o : run.outcome) EXPECT_EQ(o, "right") << seen;
    }
  }
}

// A LAPACK of the other width loaded first.
//
// A 64-bit module with a 32-bit LAPACK: the routines read the low half of
// every integer the module passes, which on x86-64 is the integer itself, so
// they compute on the right N; but they set only the low half of INFO and of
// the other integers they return, and the high half of INFO is whatever the
// stack held there, since the module sets no value before the call.  Every
// call ends in the right answer or, when that high half is not zero, in the
// module's own failure message; nothing is written outside the module's
// variables and blocks, and the process goes on.
//
// A 32-bit module with a 64-bit LAPACK (the distribution build inside a
// host with a 64-bit LAPACK): the routines read N and the other integers as
// 64 bits, the high half from whatever follows each variable, and write
// 64-bit INTEGERs into 32-bit variables and arrays.  What happens then depends
// on those bytes, which change with the module's code and compiler: a crash, a
// process stopped by the library's own XERBLA, a spurious failure, or by chance
// the right answer. The test asserts that the module reaches that library's
// routine, and prints what the calls did.
TEST(MixedProcess, LapackOfTheOtherWidthFirst) {
  const char *library = kModuleInt64 ? kLapack32 : kLapack64;
  size_t right = 0, failed = 0, calls = 0;
  for (const modules::Module &module : modules::built()) {
    ChildRun run = runWithLapackFirst(library, module);
    std::string seen = describe(run);
    std::printf("%s first, %s:\n%s", library, module.name.c_str(),
                seen.c_str());
    ASSERT_TRUE(run.loaded);
    EXPECT_EQ(run.boundTo, baseName(library)) << seen;
    if (kModuleInt64) {
      EXPECT_EQ(run.signal, 0) << seen;
      EXPECT_EQ(run.exitCode, 0) << seen;
      ASSERT_EQ(run.outcome.size(), inputs().size()) << seen;
      const std::string own = "M: " + module.failure;
      for (const std::string &o : run.outcome) {
        EXPECT_TRUE(o == "right" || o == own) << seen;
        right += o == "right";
        failed += o == own;
      }
    } else {
      const std::string own = "M: " + module.failure;
      for (const std::string &o : run.outcome) {
        right += o == "right";
        failed += o == own;
      }
    }
    calls += run.outcome.size();
  }
  std::printf(
      "%zu of %zu calls made: %zu right, %zu the module's failure "
      "message\n",
      calls, modules::built().size() * inputs().size(), right, failed);
}
