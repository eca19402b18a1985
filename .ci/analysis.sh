#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Static analysis: format, clang-tidy on the native build's compile
# commands, cppcheck.
source .ci/lib.sh
sources=(src/*.cpp src/*.h tests/*.cpp tests/*.h bench/*.cpp)
clang-format --dry-run --Werror "${sources[@]}"
printf '%s\n' src/*.cpp tests/*.cpp | xargs -P "$(nproc)" -n 1 clang-tidy --quiet -p build
cppcheck --quiet --error-exitcode=1 --std=c++17 --enable=warning,style,performance,portability \
    --suppressions-list=.cppcheck-suppressions src/
echo "static analysis: no findings"
