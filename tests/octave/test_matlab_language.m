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

## The calls matlab_calls finds: names called as code, not the variables a
## function takes, assigns or loops over, nor fields, local functions,
## comments or strings; a package function by its dotted name; the names
## handed to feval or evalc as a literal apart.
%!test
%! text = ["function r = f (x)\n" ...
%!         "  y = sqrt (x) + x.field;  % abs in a comment\n" ...
%!         "  s = 'strtrim in a string';\n" ...
%!         "  [a, b] = deal (1, 2);\n" ...
%!         "  for k = 1:numel (y)\n" ...
%!         "    r(k) = g (k)';\n" ...
%!         "  end\n" ...
%!         "  c = mex.getCompilerConfigurations ('C++');\n" ...
%!         "  h = @(t) t + 1;\n" ...
%!         "  v = feval ('mkoctfile', '-p', 'CXX');\n" ...
%!         "  out = evalc ('mex (args{:})');\n" ...
%!         "end\n" ...
%!         "function q = g (z)\n" ...
%!         "  q = z;\n" ...
%!         "end\n"];
%! [calls, byname] = matlab_calls (text, "text");
%! assert (calls, {"deal", "evalc", "feval", "mex.getCompilerConfigurations", "numel", "sqrt"});
%! assert (byname, {"mex", "mkoctfile"});

## The table check: a function the table does not list, one it has by name
## only called as code, and an Octave function called as code each fail;
## a listed function up to the oldest release, and the folder's own
## functions, pass.
%!test
%! dir = tempname ();
%! mkdir (dir);
%! files = {
%!   "ok.m", "function ok ()\nif ismac (), other (); end\nend\n", ""
%!   "other.m", "function other ()\nend\n", ""
%!   "unlisted.m", "function unlisted ()\nc = strsplit ('a b');\nend\n", "calls strsplit, which matlab_functions.txt does not list"
%!   "dotted.m", "function dotted ()\ncc = mex.getCompilerConfigurations ('C++', 'Selected');\nend\n", "calls mex.getCompilerConfigurations as code"
%!   "octave.m", "function octave ()\nx = mkoctfile ('-p', 'CXX');\nend\n", "Octave-only function 'mkoctfile'"
%! };
%! unwind_protect
%!   for i = 1:rows (files)
%!     fid = fopen (fullfile (dir, files{i, 1}), "w");
%!     fputs (fid, files{i, 2});
%!     fclose (fid);
%!   endfor
%!   shown = evalc ("status = matlab_language_files (dir);");
%!   assert (status, 1);
%!   for i = 1:rows (files)
%!     file = fullfile (dir, files{i, 1});
%!     if (isempty (files{i, 3}))
%!       assert (! isempty (strfind (shown, [file ": MATLAB language only"])), shown);
%!     else
%!       assert (! isempty (strfind (shown, [file ":"])) && ! isempty (strfind (shown, files{i, 3})), shown);
%!     endif
%!   endfor
%! unwind_protect_cleanup
%!   confirm_recursive_rmdir (false, "local");
%!   rmdir (dir, "s");
%! end_unwind_protect
