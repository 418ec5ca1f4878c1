// mexcall: calls a module file once through the stand-in host and prints
// the answer, for trying a module by hand:
//
//   mexcall build/chainroots.mexa64 '[2 2 2]' '[1 1]'
//
// Each input is a row vector of reals in brackets; ';' between entries makes
// a column instead.  A module file named without a folder is the one in the
// current folder (mexcall chainroots.mexa64 ...), as a shell user means it;
// the loader alone would search its library path instead.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>

#include "standin.h"

namespace {

standin::Array parse(const std::string &text) {
  std::string body = text;
  bool column = body.find(';') != std::string::npos;
  for (char &c : body)
    if (c == '[' || c == ']' || c == ',' || c == ';') c = ' ';
  // Tokens through strtod, which also reads NaN and Inf.
  std::istringstream in(body);
  std::vector<double> v;
  for (std::string word; in >> word;)
    v.push_back(std::strtod(word.c_str(), nullptr));
  return column ? standin::column(v) : standin::row(v);
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: mexcall MODULE [INPUT...]\n");
    return 2;
  }
  std::vector<standin::Array> inputs;
  std::vector<const mxArray *> in;
  for (int i = 2; i < argc; ++i) {
    inputs.push_back(parse(argv[i]));
    in.push_back(inputs.back().get());
  }
  std::string path = argv[1];
  if (path.find_first_of("/\\") == std::string::npos) path = "./" + path;
  standin::Outcome out;
  try {
    standin::Module module(path);
    out = module.call(1, in);
  } catch (const std::exception &e) {
    std::fprintf(stderr, "mexcall: %s\n", e.what());
    return 2;
  }
  if (out.ending != standin::Ending::Returned) {
    std::printf("error: %s\n", out.message.c_str());
    return 1;
  }
  standin::Dims dims = standin::dimsOf(out.result.get());
  std::printf("%zu-by-%zu:", dims[0], dims.size() > 1 ? dims[1] : 1);
  for (double x : standin::values(out.result.get())) std::printf(" %.17g", x);
  std::printf("\n");
  return 0;
}
