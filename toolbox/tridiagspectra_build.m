function tridiagspectra_build(varargin)
%TRIDIAGSPECTRA_BUILD  Build the tridiagspectra modules with MATLAB's or Octave's mex.
%   TRIDIAGSPECTRA_BUILD compiles CHAINROOTS, LADSING and PEAKROOT from
%   their sources with the mex command of the running MATLAB or GNU Octave,
%   for users who have a C++ compiler but no CMake.  The module files are
%   written into the folder of this file, beside the help texts; run
%   TRIDIAGSPECTRA_TEST afterwards.
%
%   The LAPACK the modules link, and the width of its INTEGER, follow the
%   rules of the CMake build:
%     MATLAB, Linux    MATLAB's own libmwlapack, 64-bit INTEGER
%     MATLAB, Windows  MATLAB's own libmwlapack, 64-bit INTEGER on x64,
%                      32-bit on x86
%     GNU Octave       Octave's own LAPACK (mkoctfile -p LAPACK_LIBS),
%                      32-bit INTEGER; the modules are built as <name>.mex
%   On Linux the modules export only mexFunction (the export list
%   mexfunction.map of the sources).
%
%   TRIDIAGSPECTRA_BUILD('lapack', NAME, 'int64', TF) links the LAPACK NAME
%   instead (a library name such as 'lapack' or 'openblas', or a path to
%   the library file), taken to have a 32-bit INTEGER; with TF true it
%   builds for a LAPACK with 64-bit INTEGER (the CMake build's LAPACK_INT64
%   switch).  Inside Octave only a
%   32-bit INTEGER works: Octave has already loaded its own LAPACK, to
%   which the modules' LAPACK calls bind.
%
%   It stops with an error when no compiler is set up or LAPACK cannot be
%   linked.
%
%   Example
%     tridiagspectra_build
%     tridiagspectra_test
%
%   See also TRIDIAGSPECTRA_TEST, MEX.

modules = {'chainroots', 'ladsing', 'peakroot'};
here = fileparts(mfilename('fullpath'));
octave = exist('OCTAVE_VERSION', 'builtin') ~= 0;

% Options.
lapack = '';
wide = [];
if mod(numel(varargin), 2) ~= 0
  error('tridiagspectra_build: options come in pairs: ''lapack'', NAME, ''int64'', TF');
end
for i = 1:2:numel(varargin)
  key = varargin{i};
  value = varargin{i+1};
  if ~ischar(key)
    error('tridiagspectra_build: option names are ''lapack'' and ''int64''');
  end
  switch lower(key)
    case 'lapack'
      if ~ischar(value) || isempty(value)
        error('tridiagspectra_build: ''lapack'' takes a library name or a path');
      end
      lapack = value;
    case 'int64'
      if ~(islogical(value) || isnumeric(value)) || ~isscalar(value)
        error('tridiagspectra_build: ''int64'' takes true or false');
      end
      wide = logical(value);
    otherwise
      error('tridiagspectra_build: unknown option ''%s''; the options are ''lapack'' and ''int64''', key);
  end
end

% The sources: src/ beside this file in a release, or the source tree this
% file sits in (toolbox/ of a checkout).
if exist(fullfile(here, 'src', 'gateway', 'gateway.h'), 'file')
  srcdir = fullfile(here, 'src');
elseif exist(fullfile(here, '..', 'gateway', 'gateway.h'), 'file')
  srcdir = fullfile(here, '..');
else
  error('tridiagspectra_build: no sources found: expected %s', ...
        fullfile(here, 'src', 'gateway', 'gateway.h'));
end
exportmap = fullfile(srcdir, 'gateway', 'mexfunction.map');

% LAPACK and its integer width, by the rules of the CMake build.
if octave
  if isempty(wide)
    wide = false;
  end
  if wide
    error(['tridiagspectra_build: a LAPACK with 64-bit INTEGER does not work inside ' ...
           'Octave, which has loaded its own LAPACK (32-bit INTEGER) already']);
  end
  if isempty(lapack)
    lapacklibs = splitwords(mkoctfile('-p', 'LAPACK_LIBS'));
    lapacktext = 'Octave''s LAPACK';
  else
    lapacklibs = {linkname(lapack)};
    lapacktext = lapack;
  end
else
  if isempty(wide)
    % MATLAB's libmwlapack: 64-bit INTEGER but on 32-bit Windows; a LAPACK
    % named here: 32-bit unless told
    wide = isempty(lapack) && ~strcmp(computer('arch'), 'win32');
  end
  if isempty(lapack)
    lapacklibs = {'-lmwlapack'};
    lapacktext = 'MATLAB''s libmwlapack';
  else
    lapacklibs = {linkname(lapack)};
    lapacktext = lapack;
  end
end

% A compiler.
if octave
  cxx = strtrim(mkoctfile('-p', 'CXX'));
  [status, out] = system([cxx ' --version 2>&1']);
  if status ~= 0
    error(['tridiagspectra_build: no C++ compiler: "%s --version" failed: %s\n' ...
           'Install one (Debian: apt-get install g++ liboctave-dev).'], cxx, strtrim(out));
  end
else
  cc = mex.getCompilerConfigurations('C++', 'Selected');
  if isempty(cc)
    error(['tridiagspectra_build: no C++ compiler is set up for mex.\n' ...
           'Install a supported compiler and run "mex -setup C++".']);
  end
end

defines = {['-I' fullfile(srcdir, 'gateway')], sprintf('-DLAPACK_INT64=%d', wide)};
for m = 1:numel(modules)
  name = modules{m};
  src = fullfile(srcdir, name, [name '.cpp']);
  clear(name);  % a loaded module file cannot be replaced on every platform
  if octave
    target = fullfile(here, [name '.mex']);
    args = [{'--mex'}, defines, {src}, lapacklibs, {'-o', target}];
    if isunix() && ~ismac()
      args{end+1} = ['-Wl,--version-script=' exportmap]; %#ok<AGROW>
    end
    [status, out] = run_mkoctfile(args);
    if status ~= 0
      failed(name, lapacktext, out);
    end
  else
    target = fullfile(here, [name '.' mexext()]);
    args = [{'-O', '-largeArrayDims', '-outdir', here}, defines, {src}, lapacklibs];
    if isunix() && ~ismac()
      % our export list in place of the default one
      args = [args, {['LINKEXPORT=-Wl,--version-script,' exportmap], ...
                     ['LINKEXPORTVER=-Wl,--version-script,' exportmap]}]; %#ok<AGROW>
    end
    try
      out = evalc('mex(args{:})');
    catch err
      failed(name, lapacktext, err.message);
    end
  end
  fprintf('tridiagspectra_build: %s (%s, %d-bit INTEGER)\n', target, lapacktext, 32 + 32*wide);
end
rehash();  % the new module files take the place of the help texts
fprintf('tridiagspectra_build: done; run tridiagspectra_test to check the modules\n');
end

function [status, out] = run_mkoctfile(args)
% Octave's mkoctfile program with ARGS, its error output captured too.
cmd = ['"' fullfile(__octave_config_info__('bindir'), 'mkoctfile') '"'];
for i = 1:numel(args)
  cmd = [cmd ' "' args{i} '"']; %#ok<AGROW>
end
[status, out] = system([cmd ' 2>&1']);
end

function failed(name, lapacktext, out)
% Stops with the compiler's output, saying first when LAPACK is what failed.
if ~isempty(regexp(out, 'cannot find -l|undefined reference to .?d(steqr|bdsqr|stebz)|unresolved external symbol d(steqr|bdsqr|stebz)|LNK1181', 'once'))
  error('tridiagspectra_build: %s: LAPACK (%s) could not be linked:\n%s', name, lapacktext, out);
end
error('tridiagspectra_build: %s could not be built:\n%s', name, out);
end

function lib = linkname(lapack)
% A library name as -l<name>; a path or a linker option as it is.
if any(lapack == '/') || any(lapack == '\') || lapack(1) == '-'
  lib = lapack;
else
  lib = ['-l' regexprep(lapack, '^lib', '')];
end
end

function words = splitwords(text)
% The words of TEXT, split at white space.
words = regexp(strtrim(text), '\s+', 'split');
words = words(~cellfun('isempty', words));
end
