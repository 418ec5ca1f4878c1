## status = matlab_language_files (folder)
## Checks every .m file in FOLDER and in its private/ folder with
## matlab_language, and the functions each calls (matlab_calls) against the
## table matlab_functions.txt beside this file: a function not in the table,
## one the table dates after its oldest release, an Octave function called
## as code, or one the table has by name only called as code, is a fault.
## Prints what it finds in each file, and returns 0 when no file holds a
## fault, 1 otherwise (also when FOLDER holds no .m file).
function status = matlab_language_files (folder)
  files = [dir(fullfile (folder, "*.m")); dir(fullfile (folder, "private", "*.m"))];
  status = double (isempty (files));
  if (isempty (files))
    printf ("%s: no .m files\n", folder);
  endif
  [table, oldest] = function_table (fullfile (fileparts (mfilename ("fullpath")), ...
                                              "matlab_functions.txt"));
  ## the files' own functions, which any of them may call
  own = regexprep ({files.name}, '\.m$', "");
  for k = 1:numel (files)
    file = fullfile (files(k).folder, files(k).name);
    faults = matlab_language (file);
    [calls, byname] = matlab_calls (file);
    for c = setdiff (calls, own)
      row = find (strcmp (table.name, c{1}));
      if (isempty (row))
        faults{end+1} = sprintf ("calls %s, which matlab_functions.txt does not list", c{1});
      elseif (strcmp (table.kind{row}, "by-name"))
        faults{end+1} = sprintf ("calls %s as code; it is to be reached by name only (%s)", ...
                                 c{1}, table.note{row});
      elseif (strcmp (table.release{row}, "octave"))
        faults{end+1} = sprintf ("calls the Octave function %s as code", c{1});
      elseif (release_order (table.release{row}) > release_order (oldest))
        faults{end+1} = sprintf ("calls %s, which first appeared in %s, after %s", ...
                                 c{1}, table.release{row}, oldest);
      endif
    endfor
    for b = setdiff (byname, own)
      if (! any (strcmp (table.name, b{1})))
        faults{end+1} = sprintf ("hands %s to feval or evalc, which matlab_functions.txt does not list", b{1});
      endif
    endfor
    if (isempty (faults))
      printf ("%s: MATLAB language only, calls only listed functions up to %s\n", file, oldest);
    else
      for f = faults
        printf ("%s:%s\n", file, f{1});
      endfor
      status = 1;
    endif
  endfor
endfunction

function [table, oldest] = function_table (file)
  ## The rows of FILE (name, release, kind, note) and its oldest release.
  table = struct ("name", {{}}, "release", {{}}, "kind", {{}}, "note", {{}});
  oldest = "";
  for line = strsplit (fileread (file), "\n")
    l = strtrim (line{1});
    if (isempty (l) || l(1) == "#")
      continue;
    endif
    words = regexp (l, '^(\S+)\s+(\S+)(?:\s+(\S+)\s*(.*))?$', "tokens", "once");
    if (strcmp (words{1}, "oldest"))
      oldest = words{2};
    else
      table.name{end+1} = words{1};
      table.release{end+1} = words{2};
      table.kind{end+1} = words{3};
      table.note{end+1} = words{4};
    endif
  endfor
  if (isempty (oldest))
    error ("%s names no oldest release", file);
  endif
endfunction

function order = release_order (release)
  ## A number that orders releases: R2007a < R2007b < R2008a; before-R2006a
  ## before all of them; "?" (not looked up) before everything.
  if (strcmp (release, "?"))
    order = -Inf;
  elseif (strcmp (release, "before-R2006a"))
    order = 2005.75;
  else
    t = regexp (release, '^R(\d{4})([ab])$', "tokens", "once");
    if (isempty (t))
      error ("matlab_functions.txt: '%s' is no release", release);
    endif
    order = str2double (t{1}) + 0.5 * strcmp (t{2}, "b");
  endif
endfunction
