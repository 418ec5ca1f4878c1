## The files a MATLAB user runs are in the MATLAB language only
## (matlab_language.m), and the check finds each construct it covers in a
## small sample, and nothing in MATLAB code that resembles them.

## Every .m file of toolbox/ (the zip's are checked in the release stage).
%!test
%! assert (matlab_language_files (fullfile (getenv ("SOURCE_DIR"), "toolbox")), 0);

## Samples MATLAB rejects: {text, the fault expected, "LINE: what"}.
%!test
%! bad = {
%!   "x = __octave_config_info__ ('bindir');", "1: identifier '__octave_config_info__' does not begin with a letter"
%!   "y = _x + 1;", "1: identifier '_x' does not begin with a letter"
%!   "x = 1;\n# a note", "2: '#' comment"
%!   "x = 1; # a note", "1: '#' comment"
%!   "#{\nblock\n#}\nx = 1;", "1: '#{' block comment"
%!   "if !x, y = 1; end", "1: '!' negation"
%!   "if x != 1, y = 1; end", "1: '!=' (MATLAB: ~=)"
%!   "[~, name] = fileparts (f);", "1: ignored argument '~'"
%!   "[a, ~ ] = size (x);", "1: ignored argument '~'"
%!   "function f (~, x)\nend", "1: ignored argument '~'"
%!   "k++;", "1: operator '++'"
%!   "k--;", "1: operator '--'"
%!   "k += 2;", "1: operator '+='"
%!   "k -= 2;", "1: operator '-='"
%!   "k *= 2;", "1: operator '*='"
%!   "k /= 2;", "1: operator '/='"
%!   "k ^= 2;", "1: operator '^='"
%!   "y = x ** 2;", "1: operator '**'"
%!   "s = \"abc\";", "1: double-quoted string"
%!   "y = [1, \\\n 2];", "1: '\\' line continuation"
%!   "y = size (x)(1);", "1: indexing the result of a call or literal at once"
%!   "y = c(1){1};", "1: indexing the result of a call or literal at once"
%!   "y = [1 2 3](2);", "1: indexing the result of a call or literal at once"
%!   "y = 'abc'(2);", "1: indexing the result of a string literal at once"
%!   "if x\n  y = 1;\nendif", "3: Octave keyword 'endif'"
%!   "while x\n  x = x - 1;\nendwhile", "3: Octave keyword 'endwhile'"
%!   "for i = 1:3\n  y = i;\nendfor", "3: Octave keyword 'endfor'"
%!   "function f ()\n  y = 1;\nendfunction", "3: Octave keyword 'endfunction'"
%!   "switch x\n  case 1\n    y = 1;\nendswitch", "4: Octave keyword 'endswitch'"
%!   "try\n  y = 1;\ncatch\n  y = 2;\nend_try_catch", "5: Octave keyword 'end_try_catch'"
%!   "unwind_protect\n  y = 1;\nunwind_protect_cleanup\n  y = 2;\nend_unwind_protect", "1: Octave keyword 'unwind_protect'"
%!   "do\n  x = x - 1;\nuntil x < 0", "1: Octave keyword 'do'"
%!   "printf ('%d\\n', 3);", "1: Octave-only function 'printf'"
%!   "puts ('a');", "1: Octave-only function 'puts'"
%!   "fdisp (stdout, x);", "1: Octave-only function 'fdisp'"
%!   "libs = mkoctfile ('-p', 'LAPACK_LIBS');", "1: Octave-only function 'mkoctfile'"
%!   "if x\n  y = 1;", "2: 'if' block not closed by end"
%!   "y = 1;\nend", "2: 'end' closes no block"
%!   "function a ()\nend\nfunction b ()\ny = 1;", "4: 1 of the 2 functions closed by end: all or none"
%!   "x = 'abc", "1: unterminated string"
%!   "error ('a\\nb');", "1: error/warning with a text holding a backslash escape"
%!   "error (['a: one\\n' ...\n       'two']);", "1: error/warning with a text holding a backslash escape"
%!   "warning ('x:y', 'tab\\there');", "1: error/warning with a text holding a backslash escape"
%!   "if x, error ('a\\\\b'); end", "1: error/warning with a text holding a backslash escape"
%! };
%! for i = 1:rows (bad)
%!   faults = matlab_language (bad{i, 1}, "text");
%!   hit = strncmp (faults, bad{i, 2}, numel (bad{i, 2}));
%!   assert (any (hit), "sample %d (%s): expected \"%s\", found: %s", i, ...
%!           bad{i, 1}, bad{i, 2}, strjoin (faults, " | "));
%! endfor

## MATLAB code that resembles those constructs: no fault.
%!test
%! good = {
%!   "y = x';"                         # transpose
%!   "y = x'';"                        # transposed twice
%!   "y = x(end)' + x.';"              # index end, transposes
%!   "y = [x' 'ab'];"                  # transpose, then a string in brackets
%!   "s = 'it''s';"                    # a quote in a string
%!   "s = ['#' '!' '%' '\"' 'a++'];"   # those characters inside strings
%!   "if x ~= 1, y = ~x; end"          # MATLAB's negation
%!   "[a, b] = deal (~x, ~ [1 0]);"    # negations inside brackets
%!   "y = [~x, ~(a > 1)];"             # and at the start of elements
%!   "y = a - -b;"                     # written apart
%!   "y = 1e-5 + .5 + 3i;"             # numbers
%!   "y = c{1}(2) + s.a(1) + c{1}{2};" # indexing a cell's content, a field
%!   "y = [1, ...\n 2];"               # MATLAB's continuation
%!   "%{\nx = 1 # in a block comment\n%}\ny = 1;"
%!   "x = 1; % a comment with # and ! and \""
%!   "switch x\n  case 'a'\n    y = 1;\n  otherwise\n    y = 2;\nend"
%!   "function a ()\nend\nfunction b ()\nend"
%!   "function a ()\ny = 1;\nfunction b ()\ny = 2;"
%!   "v = feval ('mkoctfile', '-p', 'CXX');"  # an Octave function by name
%!   "error ('%s\\n%s', 'a', 'b');"      # a format and its arguments
%!   "error ('x:y', 'a\\n%s', b);"       # an identifier, a format, an argument
%!   "error ('no escape here');"        # one argument, nothing to convert
%!   "error (['a ' ...\n 'b']);"        # one argument over two lines
%!   "warning ('off', 'all');"          # a warning state, no text
%! };
%! for i = 1:numel (good)
%!   faults = matlab_language (good{i}, "text");
%!   assert (isempty (faults), "sample %d (%s): %s", i, good{i}, strjoin (faults, " | "));
%! endfor
