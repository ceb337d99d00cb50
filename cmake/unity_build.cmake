# Unity builds: a target's sources compiled BATCH at a time as one translation unit, so the
# headers they share (GoogleTest, nlohmann-json, the standard library) are parsed and their
# inline code generated once per batch instead of once per file.
option(COURSE_UNITY_BUILD "Compile the test suite's files in batches (a faster clean build)" ON)
set(COURSE_UNITY_BATCH_SIZE "" CACHE STRING
  "Files in each unity batch for every target, 0 for all of a target's files in one (empty: the target's own size)")

function(course_unity_build target batch)
  if(COURSE_UNITY_BUILD)
    if(NOT COURSE_UNITY_BATCH_SIZE STREQUAL "")
      set(batch ${COURSE_UNITY_BATCH_SIZE})
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  endif()
endfunction()
