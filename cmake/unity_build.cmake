# Unity builds: a target's sources compiled BATCH at a time as one translation unit, so the
# headers they share (GoogleTest, nlohmann-json, the standard library) are parsed and their
# inline code generated once per batch instead of once per file.
option(COURSE_UNITY_BUILD "Compile the test suite's files in batches (a faster clean build)" ON)

function(course_unity_build target batch)
  if(COURSE_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  endif()
endfunction()
