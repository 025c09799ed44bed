# cmake -DREPORT=<file> -DNAME=<program> -P tools/bench_report.cmake
# Prints the figures of one benchmark program's JSON report, one line per benchmark.
# A report that is not the library's JSON fails (the program ignored --benchmark_format).
cmake_policy(SET CMP0054 NEW)
file(READ "${REPORT}" text)
# The library writes a bare NaN (or inf) for a statistic it cannot compute, such as the
# spread of a counter that is always 0; JSON has no such token, so it is read as null.
string(REGEX REPLACE ": (-?nan|-?NaN|-?inf|-?Infinity)([,\n\r ])" ": null\\2" text "${text}")
string(JSON count ERROR_VARIABLE error LENGTH "${text}" benchmarks)
if(error)
  message(FATAL_ERROR "${NAME}: the report is not benchmark JSON (${error})")
endif()
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  if(count EQUAL 0)
    break()
  endif()
  # Repeated benchmarks show their median only.
  string(JSON type ERROR_VARIABLE none GET "${text}" benchmarks ${i} run_type)
  string(JSON repetitions ERROR_VARIABLE none GET "${text}" benchmarks ${i} repetitions)
  string(JSON aggregate ERROR_VARIABLE none GET "${text}" benchmarks ${i} aggregate_name)
  if((type STREQUAL "iteration" AND repetitions GREATER 1) OR (type STREQUAL "aggregate" AND NOT aggregate STREQUAL "median"))
    continue()
  endif()
  string(JSON name GET "${text}" benchmarks ${i} name)
  string(JSON time GET "${text}" benchmarks ${i} real_time)
  string(JSON unit GET "${text}" benchmarks ${i} time_unit)
  message("${NAME}: ${name}  ${time} ${unit}")
endforeach()
