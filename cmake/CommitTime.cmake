# commit_time(VAR DIR): VAR becomes the time, in seconds since 1970, that
# what a build makes from the checkout DIR takes as its own: that of
# SOURCE_DATE_EPOCH where it is set (tools/release.sh sets it to the
# commit's time), else that of DIR's last commit, else empty (no git, or no
# commit).  The release date in Contents.m and DESCRIPTION and the Octave
# package's time stamps are all this one time.
function(commit_time var dir)
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  if(epoch STREQUAL "")
    execute_process(
      COMMAND git -c safe.directory=* -C "${dir}" log -1 --format=%ct
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0)
      set(epoch "")
    endif()
  endif()
  set(${var} "${epoch}" PARENT_SCOPE)
endfunction()
