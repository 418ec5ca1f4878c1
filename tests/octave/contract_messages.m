## msg = contract_messages (info): the messages of the input checks every
## module shares, in the order the checks run: count, outputs, class,
## complexity, shapes, lengths, then an N too long for LAPACK; for the
## module INFO (module_table): its count message, and for more than two
## inputs the class and complexity messages that say which two inputs they
## mean.  Without INFO, those of a module of two inputs.
function msg = contract_messages (info)
  msg = struct (
    "count",   "Must have exactly two input arguments.",
    "outputs", "Too many output arguments.",
    "double",  "Both inputs must be double arrays.",
    "real",    "Both inputs must be real.",
    "first",   "First input must be a vector.",
    "second",  "Second input must be a vector.",
    "length",  "The input vectors must have length N and N-1.",
    "toolong", "The input vectors are too long for LAPACK.");
  if (nargin > 0)
    msg.count = info.count;
    if (info.inputs > 2)
      msg.double = "The first two inputs must be double arrays.";
      msg.real = "The first two inputs must be real.";
    endif
  endif
endfunction
