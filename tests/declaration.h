// declaration.h: the C++ reading of a module's declaration,
// toolbox/private/<name>_declaration.m, which the build writes into
// declarations.inc (cmake/Declarations.cmake) as {name, text} rows.
//
// The reader takes the lines "m.<field> = <value>;" of the file (a value may
// go on over several lines inside brackets, or after "..."), and reads the
// fields the C++ side needs as texts, whole numbers and cells of texts; the
// others (closed forms, peers: MATLAB expressions) it leaves to Octave.  A
// missing field, or one of the wrong kind, throws an error that names the
// module and the field.  Trailing inputs are declared as texts in N (the
// order of the matrix), which valueOf makes into host arrays here, as
// Octave makes them with eval.
#ifndef TESTS_DECLARATION_H
#define TESTS_DECLARATION_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "standin.h"

namespace declaration {

using Rows = std::vector<std::vector<std::string>>;

// The raw values of one declaration's fields, by name.
class Fields {
 public:
  Fields(std::string module, const std::string &text) : module_(module) {
    parse(text);
  }

  const std::string &module() const { return module_; }

  [[noreturn]] void wrong(const std::string &field,
                          const std::string &what) const {
    throw std::runtime_error("the declaration of " + module_ + ": field '" +
                             field + "' " + what);
  }

  const std::string &raw(const std::string &field) const {
    auto it = values_.find(field);
    if (it == values_.end()) wrong(field, "is missing");
    return it->second;
  }

  // A field that holds one quoted text.
  std::string text(const std::string &field) const {
    Rows r = cells(field, raw(field));
    if (r.size() != 1 || r[0].size() != 1 || !isQuoted(raw(field)))
      wrong(field, "is not a text");
    return r[0][0];
  }

  // A text that must be one of the given words.
  std::string word(const std::string &field,
                   const std::vector<std::string> &words) const {
    std::string w = text(field);
    for (const std::string &x : words)
      if (w == x) return w;
    std::string list;
    for (const std::string &x : words) list += " '" + x + "'";
    wrong(field, "is '" + w + "', not one of:" + list);
  }

  // A whole number, or Inf (as SIZE_MAX).
  size_t number(const std::string &field) const {
    std::string v = trim(raw(field));
    if (v == "Inf") return SIZE_MAX;
    if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos)
      wrong(field, "is not a whole number");
    return std::stoul(v);
  }

  // A cell of texts, {} included, as rows.
  Rows rows(const std::string &field) const {
    std::string v = trim(raw(field));
    if (v.size() < 2 || v.front() != '{' || v.back() != '}')
      wrong(field, "is not a cell array");
    return cells(field, v.substr(1, v.size() - 2));
  }

  // A cell of texts read as one list.
  std::vector<std::string> list(const std::string &field) const {
    std::vector<std::string> all;
    for (const auto &r : rows(field)) all.insert(all.end(), r.begin(), r.end());
    return all;
  }

 private:
  static std::string trim(const std::string &s) {
    size_t a = s.find_first_not_of(" \t\n");
    size_t b = s.find_last_not_of(" \t\n");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
  }

  static bool isQuoted(const std::string &s) {
    std::string t = trim(s);
    return t.size() >= 2 && t.front() == '\'' && t.back() == '\'';
  }

  // Whether a quote after character c opens a text (else it transposes).
  static bool opensText(char c) {
    return !(std::isalnum(static_cast<unsigned char>(c)) || c == '_' ||
             c == ')' || c == ']' || c == '}' || c == '.' || c == '\'');
  }

  // The texts of the elements of s, in rows split at ';' and line ends;
  // anything between them but separators is not a text.
  Rows cells(const std::string &field, const std::string &s) const {
    Rows out(1);
    size_t i = 0;
    while (i < s.size()) {
      char c = s[i];
      if (c == '\'') {
        std::string t;
        for (++i; i < s.size(); ++i) {
          if (s[i] == '\'') {
            if (i + 1 < s.size() && s[i + 1] == '\'') {
              t += '\'';
              ++i;
            } else {
              break;
            }
          } else {
            t += s[i];
          }
        }
        if (i >= s.size()) wrong(field, "has a text that does not end");
        out.back().push_back(t);
        ++i;
      } else if (c == ';' || c == '\n') {
        if (!out.back().empty()) out.emplace_back();
        ++i;
      } else if (c == ',' || c == ' ' || c == '\t') {
        ++i;
      } else {
        wrong(field, "is not a cell of texts");
      }
    }
    if (out.back().empty()) out.pop_back();
    for (const auto &r : out)
      if (r.size() != out[0].size()) wrong(field, "has rows of unequal length");
    return out;
  }

  // The lines "m.<field> = <value>;": the value runs to the first ';' at
  // bracket depth 0 outside texts and comments; line ends inside brackets
  // are kept (they end rows), "..." continues a line.
  void parse(const std::string &text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
      size_t eol = text.find('\n', i);
      if (eol == std::string::npos) eol = n;
      if (text.compare(i, 2, "m.") != 0) {
        i = eol + 1;
        continue;
      }
      size_t eq = text.find('=', i);
      if (eq == std::string::npos || eq > eol)
        throw std::runtime_error("the declaration of " + module_ +
                                 ": a line m.<field> without '='");
      std::string field = trim(text.substr(i + 2, eq - i - 2));
      std::string value;
      int depth = 0;
      char prev = '=';
      size_t j = eq + 1;
      for (; j < n; ++j) {
        char c = text[j];
        if (c == '\'' && opensText(prev)) {
          value += c;
          for (++j; j < n && text[j] != '\n'; ++j) {
            value += text[j];
            if (text[j] == '\'') {
              if (j + 1 < n && text[j + 1] == '\'') {
                value += text[++j];
              } else {
                break;
              }
            }
          }
          prev = '\'';
          continue;
        }
        if (c == '%' || text.compare(j, 3, "...") == 0) {
          const bool continued = c == '.';
          while (j < n && text[j] != '\n') ++j;
          if (depth > 0 && !continued) value += '\n';
          if (j >= n) break;
          continue;
        }
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == ']' || c == '}') --depth;
        if (c == ';' && depth == 0) break;
        if (c == '\n' && depth == 0)
          throw std::runtime_error("the declaration of " + module_ +
                                   ": field '" + field +
                                   "' does not end in ';'");
        value += c;
        if (c != ' ' && c != '\t') prev = c;
      }
      values_[field] = trim(value);
      i = text.find('\n', j);
      if (i == std::string::npos) break;
      ++i;
    }
  }

  std::string module_;
  std::map<std::string, std::string> values_;
};

// One trailing input made from its declared text for N = n: the host array,
// and its value where it is a real double scalar (NaN otherwise).
struct Value {
  standin::Array array;
  double number = NAN;
};

// The texts of trailing inputs, in N: a number ("3", "-0.5", "Inf", "-Inf",
// "NaN"), "N" or "N+k", "N-k", max(x, y) and min(x, y) of those; or one of
// single(x), int32(x), complex(x, y), sparse(x), true, [] (0-by-0), [x y]
// (1-by-2), of numbers or N.
class Texts {
 public:
  Texts(std::string text, size_t n) : s_(std::move(text)), n_(n) {}

  Value value() {
    Value v;
    skip();
    if (take("single(")) {
      double x = number();
      expect(")");
      v.array = standin::makeArray(standin::ClassId::Single, {1, 1});
      (void)x;
    } else if (take("int32(")) {
      number();
      expect(")");
      v.array = standin::makeArray(standin::ClassId::Int32, {1, 1});
    } else if (take("complex(")) {
      double re = number();
      expect(",");
      double im = number();
      expect(")");
      v.array = standin::makeComplex({1, 1}, {re}, {im});
    } else if (take("sparse(")) {
      double x = number();
      expect(")");
      v.array = standin::makeSparse(1, 1, {x});
      v.number = x;
    } else if (take("true")) {
      v.array = standin::makeArray(standin::ClassId::Logical, {1, 1});
    } else if (take("[]")) {
      v.array = standin::makeDouble({0, 0}, {});
    } else if (take("[")) {
      double a = number();
      double b = number();
      expect("]");
      v.array = standin::makeDouble({1, 2}, {a, b});
    } else {
      v.number = number();
      v.array = standin::makeDouble({1, 1}, {v.number});
    }
    skip();
    if (i_ != s_.size()) bad();
    return v;
  }

 private:
  [[noreturn]] void bad() const {
    throw std::runtime_error("a trailing input '" + s_ +
                             "' that the C++ reader cannot make");
  }
  void skip() {
    while (i_ < s_.size() && s_[i_] == ' ') ++i_;
  }
  bool take(const char *t) {
    std::string w(t);
    if (s_.compare(i_, w.size(), w) != 0) return false;
    i_ += w.size();
    return true;
  }
  void expect(const char *t) {
    skip();
    if (!take(t)) bad();
  }
  double number() {
    skip();
    if (take("max(") || take("min(")) {
      const bool larger = s_[i_ - 2] == 'x';
      double a = number();
      expect(",");
      double b = number();
      expect(")");
      return larger ? std::max(a, b) : std::min(a, b);
    }
    double sign = 1;
    if (take("-")) sign = -1;
    if (take("Inf")) return sign * INFINITY;
    if (take("NaN")) return NAN;
    if (take("N")) {
      double x = static_cast<double>(n_);
      if (take("+"))
        x += unsignedNumber();
      else if (take("-"))
        x -= unsignedNumber();
      return sign * x;
    }
    return sign * unsignedNumber();
  }
  double unsignedNumber() {
    const char *start = s_.c_str() + i_;
    char *end = nullptr;
    double x = std::strtod(start, &end);
    if (end == start || *start == '-' || *start == '+') bad();
    i_ += static_cast<size_t>(end - start);
    return x;
  }

  std::string s_;
  size_t n_;
  size_t i_ = 0;
};

inline Value valueOf(const std::string &text, size_t n) {
  return Texts(text, n).value();
}

}  // namespace declaration

#endif  // TESTS_DECLARATION_H
