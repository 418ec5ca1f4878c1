## The help text of the module named by TESTED_MODULE: the same-named .m file
## beside the .mex, shown by help while a call still runs the module, and
## listed in Contents.m.

%!shared m, info, moddir, h1, text
%! m = getenv ("TESTED_MODULE");
%! info = module_table (m);
%! moddir = getenv ("MODULE_DIR");
%! text = fileread (fullfile (moddir, [m ".m"]));
%! ## the H1 line, the first comment line, without its "%"
%! first = regexp (text, '^%[^\n]*', "match", "once", "lineanchors");
%! h1 = strtrim (first(2:end));

## The function resolves to the module, with its help file in the same folder.
%!test
%! assert (which (m), fullfile (moddir, [m ".mex"]));
%! assert (exist (m), 3);

## help shows the H1 line first, and the call still runs the module.
%!test
%! assert (regexp (h1, ['^' upper(m) '  \S'], "once"), 1);
%! shown = evalc (sprintf ("help %s", m));
%! assert (! isempty (strfind (shown, h1)));
%! assert (get_first_help_sentence (m), h1);
%! args = info.closed(1, 1:end-1);
%! expected = info.closed{1, end};
%! r = info.raw (args{:});
%! assert (r(:), expected(:), 1e-12);

## The text names every message the module can raise, the call forms, an
## example and the related functions, in sections in the order a caller
## reads them.
%!test
%! shown = evalc (sprintf ("help %s", m));
%! msg = contract_messages (info);
%! trailing_messages = {};
%! if (! isempty (info.invalid))
%!   trailing_messages = unique (info.invalid(:, end))';
%! endif
%! for s = [struct2cell(msg)', {info.failure}, info.own, trailing_messages]
%!   assert (! isempty (strfind (shown, s{1})), "help lacks '%s'", s{1});
%! endfor
%! names = cellfun (@(t) [", " upper(t)], info.trailing, "uniformoutput", false);
%! call = [upper(m) "(D, E" [names{:}] ")"];
%! for s = {call, "Example", "See also"}
%!   assert (! isempty (strfind (shown, s{1})), "help lacks '%s'", s{1});
%! endfor
%! ## the headings, each at the start of a line (the examples up to the
%! ## next heading)
%! heads = {"Inputs", "Result", "Errors", "Accuracy", "NaN and Inf", ...
%!          "Examples", "Case by case", "See also"};
%! at = cellfun (@(h) regexp (shown, ['\n {0,3}' h], "once"), heads, "uniformoutput", false);
%! missing = heads(cellfun (@isempty, at));
%! assert (isempty (missing), "help lacks the heading '%s'", strjoin (missing, "', '"));
%! assert (issorted ([at{:}]), "help's headings out of order: %s", strjoin (heads, ", "));
%! ## the NaN and Inf section names, in quotes, headings that exist
%! nan_inf = shown(at{5}:at{6});
%! for t = regexp (nan_inf, '"([A-Z][^"]*[a-z])"', "tokens")
%!   assert (! isempty (regexp (shown, ['\n {0,3}' regexptranslate("escape", t{1}{1}) '\s*\n'], "once")), ...
%!           "the NaN and Inf section names '%s', which is no heading", t{1}{1});
%! endfor
%! ## the examples in the text run, one from a full matrix and one from a
%! ## sparse one (diag(T), diag(T, 1)) among them
%! ex = regexp (shown, '\n {0,3}Examples?\s*\n(.*?)\n {0,3}\S', "tokens", "once");
%! assert (! isempty (ex));
%! assert (numel (regexp (ex{1}, 'diag\(\w, 1\)[),]')) >= 2, "no example from a matrix");
%! assert (! isempty (regexp (ex{1}, "gallery|spdiags", "once")), "no sparse example");
%! ## and the calls that trip callers up, written out: E from spdiags
%! ## columns, and N = 1, where diag(T, 1) is no empty E
%! assert (! isempty (regexp (ex{1}, '\(spdiags\(S, 0\), e\(2:end\)[),]', "once")), "no example from spdiags columns");
%! assert (! isempty (regexp (ex{1}, '\w+\(-?\d+, zeros\(1, 0\)[,)]', "once")), "no example for N = 1");
%! evalc (ex{1});

## Contents.m lists the module with its H1 description.
%!test
%! contents = fileread (fullfile (moddir, "Contents.m"));
%! summary = strtrim (regexprep (h1, '^\S+\s+', ""));
%! line = regexp (contents, ['\n%\s+' m '\s+- ([^\n]*)'], "tokens", "once");
%! assert (! isempty (line), "Contents.m does not list %s", m);
%! assert (strtrim (line{1}), summary);
%! assert (! isempty (strfind (evalc ("help Contents"), m)));

## The help text's own %! blocks pass, as "test <name>" runs them for a user.
%!test
%! [n, nmax] = test (fullfile (moddir, [m ".m"]), "quiet", stdout);
%! assert (nmax > 0 && n == nmax, "%d of %d blocks of the help text pass", n, nmax);
