#!/usr/bin/env bash
# Builds and runs every test: once as the program is built, once with
# AddressSanitizer and UndefinedBehaviorSanitizer.  Warnings are errors.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRADIATION_WERROR=ON
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DRADIATION_SANITIZE=ON -DRADIATION_WERROR=ON
cmake --build build-sanitize -j"$jobs"
(cd build-sanitize && ctest --output-on-failure -j"$jobs")
