## faults = matlab_language (file)
## faults = matlab_language (text, "text")
##
## The constructs of FILE (or of TEXT) that MATLAB rejects but GNU Octave
## accepts, one string each, "LINE: what", in the order they occur; empty
## when there are none.  No MATLAB parser can be had here, so this is a
## small, strict lexer of the MATLAB language that knows these constructs:
##
##   identifiers    an identifier that does not begin with a letter
##                  (__octave_config_info__, _x): MATLAB's lexer stops at
##                  the "_" and rejects the whole file
##   comments       "#" and "#{ ... #}" comments (MATLAB: % and %{ %})
##   operators      "!" and "!=" (MATLAB: ~ and ~=), "++", "--", "+=",
##                  "-=", "*=", "/=", "^=", "**" (also a - -b written a--b,
##                  which MATLAB would take: strict on purpose)
##   strings        double-quoted strings: MATLAB before R2017a rejects
##                  them (the 32-bit Windows releases end at R2015b) and
##                  later ones make a string object, with no backslash
##                  escapes, not Octave's character array
##   ignored        a "~" in place of an output or an input argument,
##                  [~, name] = fileparts (f) or function f (~, x):
##                  MATLAB parses it from R2009b only, and the oldest
##                  release named for the files is older
##   continuation   a "\" at the end of a line (MATLAB: ...)
##   indexing       indexing a call's or a literal's result at once,
##                  f(x)(2), c(1){1}, [1 2](1), 'ab'(1)
##   keywords       Octave's block words: endif, endwhile, endfor,
##                  endparfor, endfunction, endswitch, end_try_catch,
##                  unwind_protect, unwind_protect_cleanup,
##                  end_unwind_protect, do, until
##   blocks         every if, for, parfor, while, switch, try closed by an
##                  end; the functions of a file closed by end all or none
##   messages       error (...) or warning (...) with one argument, or an
##                  identifier and one more, whose text holds a backslash
##                  escape (\n, \t, \\ ...): MATLAB converts escapes only
##                  in a format followed by arguments, so it would print
##                  the backslash (Octave 7.3 does the same with one
##                  argument, and converts them after an identifier; the
##                  identifier form is flagged, strict on purpose)
##   functions      calls of Octave-only functions as code: printf, puts,
##                  fputs, fdisp, mkoctfile, print_usage, columns, rows,
##                  nthargout, isargout, is_function_handle, glob,
##                  confirm_recursive_rmdir, OCTAVE_HOME, OCTAVE_VERSION,
##                  stdout, stderr.  Reach such a function by name, as in
##                  feval ('mkoctfile', ...), in a branch that runs only
##                  where exist ('OCTAVE_VERSION', 'builtin') holds; that the
##                  branch is Octave-only is not seen here.
##
## Not covered: anything MATLAB accepts at parse time and fails on at run
## time (a function MATLAB lacks that is not listed above, a wrong number
## of arguments), command syntax beyond its words, and the differences
## between MATLAB releases other than the double-quoted string and the
## ignored argument (the functions a file calls and the release each first
## appeared in are matlab_calls.m's matter).
function faults = matlab_language (source, kind)
  if (nargin > 1 && strcmp (kind, "text"))
    text = source;
  else
    text = fileread (source);
  endif
  text = strrep (text, "\r\n", "\n");
  lines = regexp (text, "\n", "split");

  octave_words = {"endif", "endwhile", "endfor", "endparfor", "endfunction", ...
                  "endswitch", "end_try_catch", "unwind_protect", ...
                  "unwind_protect_cleanup", "end_unwind_protect", "do", "until"};
  octave_functions = {"printf", "puts", "fputs", "fdisp", "mkoctfile", ...
                      "print_usage", "columns", "rows", "nthargout", "isargout", ...
                      "is_function_handle", "glob", "confirm_recursive_rmdir", ...
                      "OCTAVE_HOME", "OCTAVE_VERSION", "stdout", "stderr"};
  openers = {"if", "for", "parfor", "while", "switch", "try", "function"};
  ## Octave's own openers and closers keep the count of blocks right.
  octave_openers = {"unwind_protect", "do"};
  octave_closers = {"endif", "endwhile", "endfor", "endparfor", "endfunction", ...
                    "endswitch", "end_try_catch", "end_unwind_protect", "until"};
  ## Words after which a quote begins a string, not a transpose.
  keywords = [openers, {"elseif", "else", "case", "otherwise", "catch", ...
                        "return", "break", "continue", "global", "persistent"}];

  faults = {};
  stack = {};        # open blocks, innermost last
  functions = 0;     # function keywords seen
  closed = 0;        # functions closed by end
  block_comment = 0; # depth of %{ or #{ comments
  depth = 0;         # brackets open: (, [, {
  brackets = "";     # which ones
  prev = "";         # kind of the previous token on the line: "value" or ""
  continued = false;
  messages = zeros (0, 2);  # [line, column] of the "(" of each error/warning call

  for ln = 1:numel (lines)
    line = lines{ln};
    trimmed = strtrim (line);
    ## Block comments: %{ or #{ alone on a line opens, %} or #} closes.
    if (any (strcmp (trimmed, {"%{", "#{"})))
      if (trimmed(1) == "#")
        faults = note (faults, ln, "'#{' block comment (MATLAB: %{)");
      endif
      block_comment += 1;
      continue;
    elseif (block_comment > 0)
      if (any (strcmp (trimmed, {"%}", "#}"})))
        block_comment -= 1;
      endif
      continue;
    endif
    if (! continued && depth == 0)
      prev = "";
    endif
    continued = false;
    i = 1;
    n = numel (line);
    while (i <= n)
      c = line(i);
      rest = line(i:end);
      if (c == " " || c == "\t")
        i += 1;
        if (depth > 0 && any (brackets(end) == "[{"))
          prev = "";  # inside [ ] and { } a blank separates elements
        endif
        continue;
      endif
      if (c == "%")
        break;
      endif
      if (c == "#")
        faults = note (faults, ln, "'#' comment (MATLAB: %)");
        break;
      endif
      if (strncmp (rest, "...", 3))
        continued = true;
        break;
      endif
      if (c == "\\" && isempty (strtrim (line(i+1:end))))
        faults = note (faults, ln, "'\\' line continuation (MATLAB: ...)");
        continued = true;
        break;
      endif
      if (c == "'" && strcmp (prev, "value"))
        i += 1;  # transpose
        continue;
      endif
      if (c == "'" || c == "\"")
        if (c == "\"")
          faults = note (faults, ln, "double-quoted string (MATLAB before R2017a rejects it; later a string object)");
        endif
        j = i + 1;
        while (j <= n)
          if (c == "\"" && line(j) == "\\" && j < n)
            j += 2;
          elseif (line(j) == c && j < n && line(j+1) == c)
            j += 2;
          elseif (line(j) == c)
            break;
          else
            j += 1;
          endif
        endwhile
        if (j > n)
          faults = note (faults, ln, "unterminated string");
        endif
        i = j + 1;
        prev = "value";
        faults = check_indexed (faults, ln, line, i, "a string literal");
        continue;
      endif
      if (c == "_" || isletter (c))
        [s, e] = regexp (rest, '^\w+', "start", "end", "once");
        word = rest(s:e);
        field = i > 1 && line(i-1) == ".";
        i += e;
        if (! field && any (strcmp (word, {"error", "warning"})))
          k = i + find (line(i:end) != " ", 1) - 1;
          if (! isempty (k) && line(k) == "(")
            messages(end+1, :) = [ln, k];
          endif
        endif
        if (c == "_")
          faults = note (faults, ln, sprintf ("identifier '%s' does not begin with a letter", word));
        elseif (field)
          ## a field name: no keyword
        elseif (any (strcmp (word, octave_words)))
          faults = note (faults, ln, sprintf ("Octave keyword '%s'", word));
          if (any (strcmp (word, octave_openers)))
            stack{end+1} = word;
          elseif (any (strcmp (word, octave_closers)) && ! isempty (stack))
            closed += strcmp (stack{end}, "function");
            stack(end) = [];
          endif
        elseif (any (strcmp (word, octave_functions)))
          faults = note (faults, ln, sprintf ("Octave-only function '%s' (reach it by name in an Octave-only branch)", word));
        elseif (depth == 0 && any (strcmp (word, openers)))
          stack{end+1} = word;
          if (strcmp (word, "function"))
            functions += 1;
          endif
        elseif (depth == 0 && strcmp (word, "end"))
          if (isempty (stack))
            faults = note (faults, ln, "'end' closes no block");
          else
            closed += strcmp (stack{end}, "function");
            stack(end) = [];
          endif
        endif
        if (! field && any (strcmp (word, keywords)))
          prev = "";
        else
          prev = "value";
        endif
        continue;
      endif
      if (isdigit (c) || (c == "." && i < n && isdigit (line(i+1))))
        [~, e] = regexp (rest, '^(\d+\.?\d*|\.\d+)([eEdD][+-]?\d+)?[ij]?', "start", "end", "once");
        i += e;
        prev = "value";
        continue;
      endif
      two = line(i:min (i+1, n));
      if (strcmp (two, "!="))
        faults = note (faults, ln, "'!=' (MATLAB: ~=)");
        i += 2;
        prev = "";
        continue;
      endif
      if (c == "!")
        faults = note (faults, ln, "'!' negation (MATLAB: ~)");
        i += 1;
        prev = "";
        continue;
      endif
      if (any (strcmp (two, {"++", "--", "+=", "-=", "*=", "/=", "^=", "**"})))
        faults = note (faults, ln, sprintf ("operator '%s' (Octave only)", two));
        i += 2;
        prev = "";
        continue;
      endif
      if (any (c == "([{"))
        depth += 1;
        brackets(end+1) = c;
        i += 1;
        prev = "";
        continue;
      endif
      if (any (c == ")]}"))
        depth = max (depth - 1, 0);
        if (! isempty (brackets))
          brackets(end) = [];
        endif
        i += 1;
        prev = "value";
        if (c != "}")
          faults = check_indexed (faults, ln, line, i, "a call or literal");
        endif
        continue;
      endif
      if (strncmp (rest, ".'", 2))
        i += 2;
        prev = "value";
        continue;
      endif
      if (c == "~" && depth > 0)
        ## an argument left out: "~" with no operand after it
        k = i + find (line(i+1:end) != " ", 1);
        if (! isempty (k) && any (line(k) == ",])"))
          faults = note (faults, ln, "ignored argument '~' (MATLAB parses it from R2009b)");
        endif
      endif
      ## any other operator or separator
      i += 1;
      prev = "";
    endwhile
  endfor

  for m = 1:rows (messages)
    [count, texts] = call_arguments (lines, messages(m, 1), messages(m, 2));
    escaped = ! cellfun (@isempty, regexp (texts, '\\[abfnrtv\\]', "once"));
    identified = count == 2 && ! isempty (regexp (texts{1}, '^\w+(:\w+)+$', "once"));
    if ((count == 1 && escaped(1)) || (identified && escaped(2)))
      faults = note (faults, messages(m, 1), ...
                     "error/warning with a text holding a backslash escape and no arguments (MATLAB prints it as it is): give a format and the text, as in error ('%s\\n%s', a, b)");
    endif
  endfor

  if (block_comment > 0)
    faults = note (faults, numel (lines), "block comment not closed");
  endif
  open = stack(! strcmp (stack, "function"));
  if (! isempty (open))
    faults = note (faults, numel (lines), sprintf ("'%s' block not closed by end", open{end}));
  endif
  if (closed > 0 && closed < functions)
    faults = note (faults, numel (lines), sprintf ("%d of the %d functions closed by end: all or none", ...
                                  closed, functions));
  endif

endfunction

function faults = note (faults, ln, what)
  faults{end+1} = sprintf ("%d: %s", ln, what);
endfunction

function [count, texts] = call_arguments (lines, ln, col)
  ## The arguments of the call whose "(" is at line LN, column COL, read up
  ## to its ")" across "..." continuations: their number, and for each the
  ## text of the string literals in it, joined.
  count = 0;
  texts = {""};
  depth = 0;
  brackets = "";
  prev = "";
  while (ln <= numel (lines))
    line = lines{ln};
    i = col;
    next_line = false;
    if (col == 1)
      prev = "";  # a continued line: a quote at its start opens a string
    endif
    while (i <= numel (line))
      c = line(i);
      if (strncmp (line(i:end), "...", 3) || c == "%")
        next_line = true;
        break;
      elseif (c == "'" && ! strcmp (prev, "value"))
        j = i + 1;
        while (j <= numel (line))
          if (line(j) == "'" && j < numel (line) && line(j+1) == "'")
            j += 2;
          elseif (line(j) == "'")
            break;
          else
            j += 1;
          endif
        endwhile
        texts{end} = [texts{end} line(i+1:j-1)];
        i = j + 1;
        prev = "value";
        continue;
      elseif (any (c == "([{"))
        depth += 1;
        brackets(end+1) = c;
        if (depth == 1 && c == "(")
          count = 1;
        endif
        prev = "";
      elseif (any (c == ")]}"))
        depth -= 1;
        brackets(end) = [];
        prev = "value";
        if (depth == 0)
          return;
        endif
      elseif (c == "," && depth == 1)
        count += 1;
        texts{end+1} = "";
        prev = "";
      elseif (isletter (c) || isdigit (c) || c == "_" || c == ".")
        prev = "value";
      elseif (c == " " && ! isempty (brackets) && any (brackets(end) == "[{"))
        prev = "";  # inside [ ] and { } a blank separates elements
      elseif (c != " ")
        prev = "";
      endif
      i += 1;
    endwhile
    if (! next_line && depth > 0 && i > numel (line))
      next_line = true;
    endif
    ln += 1;
    col = 1;
  endwhile
endfunction

function faults = check_indexed (faults, ln, line, k, what)
  ## MATLAB indexes a variable, never the result of a call or a literal.
  if (k <= numel (line) && any (line(k) == "({"))
    faults = note (faults, ln, sprintf ("indexing the result of %s at once", what));
  endif
endfunction
