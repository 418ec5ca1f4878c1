## status = matlab_language_files (folder)
## Checks every .m file in FOLDER and in its private/ folder with
## matlab_language, prints what it finds in each, and returns 0 when no file
## holds a construct MATLAB rejects, 1 otherwise (also when FOLDER holds no
## .m file).
function status = matlab_language_files (folder)
  files = [dir(fullfile (folder, "*.m")); dir(fullfile (folder, "private", "*.m"))];
  status = double (isempty (files));
  if (isempty (files))
    printf ("%s: no .m files\n", folder);
  endif
  for k = 1:numel (files)
    file = fullfile (files(k).folder, files(k).name);
    faults = matlab_language (file);
    if (isempty (faults))
      printf ("%s: MATLAB language only\n", file);
    else
      for f = faults
        printf ("%s:%s\n", file, f{1});
      endfor
      status = 1;
    endif
  endfor
endfunction
