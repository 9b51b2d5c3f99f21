# The game built where only its own libraries are: a fresh build folder configured with the tests, the
# benchmarks, the JNI embedding and the time-server tool off, and with GoogleTest, Google Benchmark and the
# JDK hidden from CMake, so a find of any of them fails the configure. Then the game alone is built and
# `mervalo --help` run. cmake -DSOURCE=... -DBINARY=... -DCOMPILER=... -P minimal_build.cmake
# Every core, but no more than eight: other builds share the machine.
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
if(cores GREATER 8)
  set(cores 8)
endif()
string(TIMESTAMP started "%s")
file(REMOVE_RECURSE "${BINARY}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -S "${SOURCE}" -B "${BINARY}" -G Ninja
    -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_COMPILER=${COMPILER}"
    -DMERVALO_TESTS=OFF -DMERVALO_BENCH=OFF -DMERVALO_JNI=OFF -DMERVALO_TIME_SERVER_TOOL=OFF
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
    -DCMAKE_DISABLE_FIND_PACKAGE_JNI=ON -DCMAKE_DISABLE_FIND_PACKAGE_Java=ON -DJAVA_HOME=/nonexistent
  RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the configure with every option off failed")
endif()
file(STRINGS "${BINARY}/CMakeCache.txt" found REGEX "^(GTest_DIR|benchmark_DIR|JNI_INCLUDE_DIRS|HTTPLIB_FOUND):")
foreach(line ${found})
  if(NOT line MATCHES "NOTFOUND$|:INTERNAL=$|=$")
    message(FATAL_ERROR "the configure looked for what it does not build: ${line}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} --build "${BINARY}" --target mervalo -j ${cores}
  RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the game did not build with every option off")
endif()
execute_process(COMMAND "${BINARY}/mervalo" --help RESULT_VARIABLE helped OUTPUT_VARIABLE usage)
if(NOT helped EQUAL 0 OR NOT usage MATCHES "usage: mervalo")
  message(FATAL_ERROR "mervalo --help failed (${helped}): ${usage}")
endif()
string(TIMESTAMP ended "%s")
math(EXPR seconds "${ended} - ${started}")
message(STATUS "configured, built and ran the game with every option off in ${seconds} s on ${cores} cores")
