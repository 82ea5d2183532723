// Entries a second through the stream front-end, and the program's peak
// memory as the number of entries grows: the real program, fed generated
// input through a pipe, its output read and counted through another.  For
// comparison, the same input with the output going to /dev/null, where a
// write wakes no reader.
//
//   build/bench/stream_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct RunResult {
  bool ok;
  long peak_rss_kib;  // the program's own high-water mark, after its last entry
};

// The program's VmHWM from /proc: the exec'd program's own peak.  (A
// child's getrusage peak would also count the benchmark's memory from
// before the exec.)
long peak_rss_kib_of(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/status";
  std::FILE* status = std::fopen(path.c_str(), "r");
  if (status == nullptr) return 0;
  char line[256];
  long kib = 0;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
  }
  std::fclose(status);
  return kib;
}

bool write_all(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t written = write(fd, data.data() + done, data.size() - done);
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// Writes the date, `entries` times the same time and total (generated as
// it is written), and, once `before_end` has returned true, the end.
bool write_input(int fd, std::int64_t entries, const std::function<bool()>& before_end) {
  bool ok = write_all(fd, "6\n21\n");
  std::string chunk;
  for (std::int64_t i = 0; ok && i < entries;) {
    chunk.clear();
    for (int j = 0; j < 4096 && i < entries; ++j, ++i) chunk += "12:00\n900\n";
    ok = write_all(fd, chunk);
  }
  ok = before_end() && ok;
  return write_all(fd, "0\n") && ok;
}

// Starts the program with standard input from `input` and standard output
// to `output`; closes the ends the benchmark does not use.  0 if it failed.
pid_t start_program(const int input[2], int output, int unused_output_end) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, input[1]);
  if (unused_output_end >= 0) posix_spawn_file_actions_addclose(&actions, unused_output_end);
  char program[] = RADIATION_PROGRAM;
  char* argv[] = {program, nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(input[0]);
  close(output);
  return spawned == 0 ? pid : 0;
}

bool ended_with_0(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One run through pipes: once every figure has come out and while the
// program waits for the next time, its peak memory; then the end.
RunResult run_through_pipes(std::int64_t entries) {
  int to_child[2];
  int from_child[2];
  if (pipe(to_child) != 0) return {false, 0};
  if (pipe(from_child) != 0) return {false, 0};
  const pid_t pid = start_program(to_child, from_child[1], from_child[0]);
  if (pid == 0) {
    close(to_child[1]);
    close(from_child[0]);
    return {false, 0};
  }

  // Rows of output: two for the date, three for each entry.
  const std::int64_t rows_expected = 2 + 3 * entries;
  std::mutex mutex;
  std::condition_variable changed;
  std::int64_t rows_seen = 0;
  std::thread output([&] {
    char buffer[1 << 16];
    ssize_t count;
    while ((count = read(from_child[0], buffer, sizeof buffer)) > 0) {
      const auto rows = std::count(buffer, buffer + count, '\n');
      std::lock_guard lock(mutex);
      rows_seen += rows;
      changed.notify_all();
    }
    std::lock_guard lock(mutex);
    rows_seen = -1;  // the end of the output
    changed.notify_all();
  });

  long peak = 0;
  bool ok = write_input(to_child[1], entries, [&] {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return rows_seen >= rows_expected || rows_seen < 0; });
    if (rows_seen < rows_expected) return false;
    peak = peak_rss_kib_of(pid);
    return true;
  });
  close(to_child[1]);
  output.join();
  close(from_child[0]);
  ok = ended_with_0(pid) && ok;
  return {ok, ok ? peak : 0};
}

// One run with the output to /dev/null: done when the program has ended.
RunResult run_to_null(std::int64_t entries) {
  int to_child[2];
  if (pipe(to_child) != 0) return {false, 0};
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0) return {false, 0};
  const pid_t pid = start_program(to_child, null, -1);
  if (pid == 0) {
    close(to_child[1]);
    return {false, 0};
  }
  const bool ok = write_input(to_child[1], entries, [] { return true; });
  close(to_child[1]);
  return {ended_with_0(pid) && ok, 0};
}

void BM_StreamEntries(benchmark::State& state) {
  const std::int64_t entries = state.range(0);
  long peak_rss_kib = 0;
  for (auto _ : state) {
    const RunResult result = run_through_pipes(entries);
    if (!result.ok) {
      state.SkipWithError("the program failed or could not be started");
      return;
    }
    if (result.peak_rss_kib > peak_rss_kib) peak_rss_kib = result.peak_rss_kib;
  }
  state.counters["entries_per_s"] =
      benchmark::Counter(static_cast<double>(entries), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["peak_rss_kib"] = static_cast<double>(peak_rss_kib);
}
BENCHMARK(BM_StreamEntries)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_StreamEntriesToDevNull(benchmark::State& state) {
  const std::int64_t entries = state.range(0);
  for (auto _ : state) {
    if (!run_to_null(entries).ok) {
      state.SkipWithError("the program failed or could not be started");
      return;
    }
  }
  state.counters["entries_per_s"] =
      benchmark::Counter(static_cast<double>(entries), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_StreamEntriesToDevNull)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
