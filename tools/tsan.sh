#!/usr/bin/env bash
# Builds everything with the tsan preset (ThreadSanitizer, build-tsan) and
# runs every test through CTest under it: the unit tests, the dialogues through pipes, the
# real window under Xvfb (when SDL2 is there) and the terminal under tmux.
#
# Any report fails the run.  The front-ends end the process with _exit(0),
# which skips the summary a sanitizer gives at exit, so the first report
# ends its process at once with exit code 66; and every report is written
# to a file in build-tsan/tsan-reports, which must be empty at the end even
# when every test has passed (a report in a process whose exit code no test
# looks at).  Reads no standard input; bounded by the tests' own time-outs
# and by one for the whole run.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
reports=$PWD/build-tsan/tsan-reports  # in the tsan preset's build

cmake --preset tsan </dev/null
cmake --build --preset tsan -j"$jobs" </dev/null

rm -rf "$reports"
mkdir -p "$reports"
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1 log_path=$reports/tsan"

# The real-window tests come last, one at a time: they type through xdotool
# and read the window through X, which a machine busy with the other tests
# under ThreadSanitizer slows the most.
status=0
timeout 1500 ctest --preset tsan -j"$jobs" -LE window </dev/null || status=$?
timeout 300 ctest --preset tsan -L window </dev/null || status=$?

if compgen -G "$reports/tsan*" >/dev/null; then
  echo "ThreadSanitizer reported:"
  for report in "$reports"/tsan*; do
    echo "--- $report"
    cat "$report"
  done
  status=1
fi
exit "$status"
