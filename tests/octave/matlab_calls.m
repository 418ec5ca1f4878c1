## [calls, byname] = matlab_calls (file)
## [calls, byname] = matlab_calls (text, "text")
##
## The functions the MATLAB code of FILE (or of TEXT) calls, sorted and
## without repeats: CALLS, the names it calls as code (a package function
## as "package.name"), and BYNAME, the names it hands as a literal to feval
## or as the call in an evalc text.  The file's own functions are left out
## (its local functions; the caller leaves out the other files' names).
##
## Each function of the file is read on its own: a name is a variable there
## when the function takes it, returns it, assigns it (x = ..., x(i) = ...,
## [a, b] = ..., for x = ..., catch x, global x, @(x) ...), and a call
## otherwise, unless it is a keyword or follows a "." (a field).  Comments,
## strings and numbers are no names; command syntax (clear k) reads its
## words as names, so a word there that is not a variable counts as a call
## (strict).
function [calls, byname] = matlab_calls (source, kind)
  if (nargin > 1 && strcmp (kind, "text"))
    text = source;
  else
    text = fileread (source);
  endif
  lines = regexp (strrep (text, "\r\n", "\n"), "\n", "split");
  keywords = {"if", "else", "elseif", "end", "for", "parfor", "while", "switch", ...
              "case", "otherwise", "try", "catch", "function", "return", "break", ...
              "continue", "global", "persistent"};

  ## The code of each line, comments and strings taken out; the text of each
  ## string literal is kept for feval and evalc.
  code = cell (size (lines));
  literals = cell (size (lines));
  block = 0;
  for ln = 1:numel (lines)
    trimmed = strtrim (lines{ln});
    if (strcmp (trimmed, "%{"))
      block += 1;
    endif
    if (block > 0)
      block -= strcmp (trimmed, "%}");
      code{ln} = "";
      literals{ln} = {};
      continue;
    endif
    [code{ln}, literals{ln}] = strip_line (lines{ln});
  endfor

  ## The functions of the file: the lines from one "function" to the next.
  starts = find (! cellfun (@isempty, regexp (code, '^\s*function\>', "once")));
  if (isempty (starts) || ! all (cellfun (@isempty, regexp (code(1:starts(1)-1), '\S', "once"))))
    starts = [1, starts];  # a script, or code before the first function
  endif
  local = {};
  for s = starts
    name = regexp (code{s}, '^\s*function\s+(?:\[[^\]]*\]\s*=\s*|\w+\s*=\s*)?(\w+)', "tokens", "once");
    if (! isempty (name))
      local{end+1} = name{1};
    endif
  endfor

  calls = {};
  byname = {};
  bounds = [starts, numel(lines) + 1];
  for f = 1:numel (starts)
    span = bounds(f):bounds(f+1)-1;
    body = strjoin (code(span), "\n");
    ## a "..." continues the statement on the next line
    body = regexprep (body, '\.\.\.[^\n]*\n', " ");
    vars = variables (body);
    ## identifiers: not after "." (a field), not part of a number
    [tok, at] = regexp (body, '(?<![\w.])[A-Za-z]\w*(\s*\.\s*[A-Za-z]\w*)?', "match", "start");
    for t = 1:numel (tok)
      words = regexp (tok{t}, '[A-Za-z]\w*', "match");
      word = words{1};
      if (any (strcmp (word, keywords)) || any (strcmp (word, vars)))
        continue;
      endif
      if (numel (words) > 1)
        word = [words{1} "." words{2}];  # a package function
      endif
      calls{end+1} = word;
    endfor
    ## names handed to feval as a literal, and the calls of an evalc text:
    ## the literal right after "feval (" is the one after as many literals
    ## ('' each in the code) as stand before it on the line
    for ln = span
      for at = regexp (code{ln}, '\<(feval|evalc)\s*\(\s*''''', "end")
        k = numel (strfind (code{ln}(1:at-2), "''''"));
        inner = regexp (literals{ln}{k + 1}, '^\s*([A-Za-z_][\w.]*)', "tokens", "once");
        if (! isempty (inner))
          byname{end+1} = inner{1};
        endif
      endfor
    endfor
  endfor
  calls = setdiff (unique (calls), local);
  byname = setdiff (unique (byname), local);
endfunction

function [code, strs] = strip_line (line)
  ## LINE with its comment cut off and each string literal replaced by ''
  ## (two quotes), and the literals' texts in order.
  code = "";
  strs = {};
  i = 1;
  n = numel (line);
  while (i <= n)
    c = line(i);
    if (c == "%")
      break;
    endif
    if (c == "'")
      prev = strtrim (code);
      transpose = ! isempty (code) && ! isspace (code(end)) ...
                  && ! isempty (regexp (code(end), '[\w)\]}.'']', "once"));
      if (transpose)
        code(end+1) = c;
        i += 1;
        continue;
      endif
      j = i + 1;
      s = "";
      while (j <= n)
        if (line(j) == "'" && j < n && line(j+1) == "'")
          s(end+1) = "'";
          j += 2;
        elseif (line(j) == "'")
          break;
        else
          s(end+1) = line(j);
          j += 1;
        endif
      endwhile
      strs{end+1} = s;
      code = [code "''"];
      i = j + 1;
      continue;
    endif
    code(end+1) = c;
    i += 1;
  endwhile
endfunction

function vars = variables (body)
  ## The names the code BODY of one function takes, returns or assigns.
  vars = {"varargin", "varargout", "ans"};
  head = regexp (body, '^\s*function\s+(?:\[([^\]]*)\]\s*=\s*|(\w+)\s*=\s*)?\w+\s*(?:\(([^)]*)\))?', ...
                 "tokens", "once");
  if (! isempty (head))
    vars = [vars, regexp(strjoin (head, ","), '\w+', "match")];
  endif
  ## statements: split at newlines, and at ; and , outside brackets
  statements = {};
  for line = regexp (body, "\n", "split")
    s = line{1};
    depth = 0;
    from = 1;
    for i = 1:numel (s)
      if (any (s(i) == "([{"))
        depth += 1;
      elseif (any (s(i) == ")]}"))
        depth -= 1;
      elseif (depth == 0 && any (s(i) == ",;"))
        statements{end+1} = s(from:i-1);
        from = i + 1;
      endif
    endfor
    statements{end+1} = s(from:end);
  endfor
  for st = statements
    s = st{1};
    m = regexp (s, '^\s*\[([^\]]*)\]\s*=[^=]', "tokens", "once");
    if (! isempty (m))
      vars = [vars, regexp(m{1}, '\w+', "match")];
      continue;
    endif
    m = regexp (s, '^\s*(?:for|parfor)?\s*(\w+)\s*(?:\([^=]*\)|\{[^=]*\}|\.\w+)*\s*=[^=]', "tokens", "once");
    if (! isempty (m))
      vars{end+1} = m{1};
    endif
    m = regexp (s, '^\s*(?:catch|global|persistent)\s+(\w+(?:\s+\w+)*)', "tokens", "once");
    if (! isempty (m))
      vars = [vars, regexp(m{1}, '\w+', "match")];
    endif
  endfor
  ## the arguments of anonymous functions
  for m = regexp (body, '@\s*\(([^)]*)\)', "tokens")
    vars = [vars, regexp(m{1}{1}, '\w+', "match")];
  endfor
  vars = unique (vars);
endfunction
