function m = declaration(name)
%DECLARATION  A module's declaration, with every field checked.
%   M = DECLARATION(NAME) is the struct that NAME_declaration.m (beside
%   this file) returns, after checking that it has every field, each of
%   the right kind; otherwise it raises an error that names the module and
%   the field.  The fields are described in DEVELOPING.md.  M.name is set
%   to NAME.
file = [name '_declaration'];
if exist(fullfile(fileparts(mfilename('fullpath')), [file '.m']), 'file') ~= 2
  error('tridiagspectra:declaration', ...
        'the module %s has no declaration (%s.m beside declaration.m)', name, file);
end
m = feval(file);
m.name = name;
text = {'routine', 'letters', 'count', 'failure', 'held'};
words = {
  'range',    {'none', 'index', 'interval'}
  'matrix',   {'T', 'B'}
  'returns',  {'ascending', 'descending', 'largest', 'smallest', 'indices', 'interval'}
  'shape',    {'scalar', 'like d', 'k along d', 'N-by-k and k'}
  'on_nan',   {'fails at once', 'nan at once', 'nan values', 'routine fails'}
  'on_inf_e', {'fails at once', 'nan at once', 'nan values', 'routine fails'}
  'infinite', {'routine', 'refused where stuck', 'routine fails', 'refused'}
};
numbers = {'inputs', 'outputs', 'e_extra', 'bench_max_n', 'bench_slow_from'};
cells = {'trailing', 'valid', 'invalid', 'own', 'measures', 'bench_inputs', 'closed', 'failing', 'peers'};
for f = [text, words(:, 1)', numbers, cells]
  if ~isfield(m, f{1})
    wrong(name, f{1}, 'is missing');
  end
end
for f = text
  if ~ischar(m.(f{1})) || isempty(m.(f{1}))
    wrong(name, f{1}, 'is not a text');
  end
end
for i = 1:size(words, 1)
  if ~ischar(m.(words{i, 1})) || ~any(strcmp(m.(words{i, 1}), words{i, 2}))
    wrong(name, words{i, 1}, ['is not one of: ' sprintf('''%s'' ', words{i, 2}{:})]);
  end
end
for f = numbers
  x = m.(f{1});
  if ~isnumeric(x) || ~isscalar(x) || x < 0 || (isfinite(x) && x ~= round(x))
    wrong(name, f{1}, 'is not a whole number');
  end
end
for f = cells
  if ~iscell(m.(f{1}))
    wrong(name, f{1}, 'is not a cell array');
  end
end
if m.inputs < 2 || m.inputs > 6
  wrong(name, 'inputs', 'is not 2 to 6');
end
if m.outputs < 1 || m.outputs > 2
  wrong(name, 'outputs', 'is not 1 or 2');
end
t = numel(m.trailing);
if t ~= m.inputs - 2 || ~iscellstr(m.trailing)
  wrong(name, 'trailing', 'does not name the inputs after d and e');
end
if strcmp(m.range, 'none') ~= (t == 0)
  wrong(name, 'range', 'does not match the trailing inputs');
end
if t > 0 && (isempty(m.valid) || size(m.valid, 2) ~= t || ~iscellstr(m.valid))
  wrong(name, 'valid', 'has no rows of texts, one per trailing input');
end
if t > 0 && (isempty(m.invalid) || size(m.invalid, 2) ~= t + 1 || ~iscellstr(m.invalid))
  wrong(name, 'invalid', 'has no rows of texts, one per trailing input and the message');
end
if numel(m.bench_inputs) ~= t || ~iscellstr(m.bench_inputs)
  wrong(name, 'bench_inputs', 'is not one text per trailing input');
end
if ~iscellstr(m.own)
  wrong(name, 'own', 'is not a list of messages');
end
if size(m.measures, 2) ~= 2 || ~iscellstr(m.measures)
  wrong(name, 'measures', 'has no rows {count, ''always'' or ''sometimes''}');
end
if isempty(m.closed) || size(m.closed, 2) ~= m.inputs + 1
  wrong(name, 'closed', 'has no rows {inputs..., expected}');
end
if size(m.peers, 2) ~= 3
  wrong(name, 'peers', 'has no rows {method, expression, size}');
end
end

function wrong(name, field, what)
error('tridiagspectra:declaration', 'the declaration of %s: field ''%s'' %s', ...
      name, field, what);
end
