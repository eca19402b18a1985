#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Static analysis: format; clang-tidy on the native build's compile
# commands (and the web build's, for the page's own C++) for the shipped
# code and the test harness that starts processes (tests/process.cpp), not
# for the test bodies, whose GoogleTest macros cost clang-tidy three CPU
# minutes (they are compiled with warnings as errors by g++, clang++ and
# em++, and run under the sanitizers); cppcheck.
source .ci/lib.sh
sources=(src/*.cpp src/*.h tests/*.cpp tests/*.h bench/*.cpp web/*.cpp reader/*.cpp reader/*.h diagram/*.cpp diagram/*.h)
clang-format --dry-run --Werror "${sources[@]}"
printf '%s\n' src/*.cpp tests/process.cpp reader/*.cpp diagram/*.cpp | xargs -P "$(nproc)" -n 1 clang-tidy --quiet -p build
clang-tidy --quiet -p build-web web/page.cpp  # compiled for the browser page only
cppcheck --quiet --error-exitcode=1 --std=c++17 --enable=warning,style,performance,portability \
    --suppressions-list=.cppcheck-suppressions src/ web/*.cpp reader/*.cpp diagram/*.cpp
echo "static analysis: no findings"
