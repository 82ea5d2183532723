// Entries a second through pipes, the program against a plain awk script of
// the same formulas (bench/radiation_peer.awk, run by mawk), and the peak
// memory of each.  Both get the same input through a pipe, written from
// memory as fast as they take it, and their output is read and counted
// through another pipe; a run's time is from the start of the process to
// its end.  For each number of entries the two run in turn, several runs
// each, so that a change of load on the machine falls on both.
//
// The input: month 6, day 21, then entry i at the clock time 5:00 plus
// (i mod 840) minutes (5:00 to 18:59) with the total 7919 i mod 1001 W/m²
// (0 to 1000), about 9.5 bytes an entry; then the time 0.  Each entry gives
// three rows of output, about 76.5 bytes.
//
//   build-bench/bench/stream_bench [ENTRIES:RUNS ...]
//
// With no argument: 1000:20 100000:5 1000000:5 10000000:3.  Prints one row
// per number of entries: the median and the range of entries/s of each, the
// ratio of the medians (program over peer), and each one's peak RSS.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The input's entries repeat after lcm(840, 1001) = 120120 of them.
constexpr std::int64_t input_cycle = 120120;

// One cycle of entries, then the text of n entries is whole cycles and a
// part of one.
std::string make_entry_cycle(std::vector<std::size_t>& entry_ends) {
  std::string text;
  for (std::int64_t i = 0; i < input_cycle; ++i) {
    const std::int64_t minutes = 300 + i % 840;
    char entry[32];
    const int length = std::snprintf(entry, sizeof entry, "%d:%02d\n%d\n", static_cast<int>(minutes / 60),
                                     static_cast<int>(minutes % 60), static_cast<int>(i * 7919 % 1001));
    text.append(entry, static_cast<std::size_t>(length));
    entry_ends.push_back(text.size());
  }
  return text;
}

bool write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// The peak resident memory of a running process, in KiB: VmHWM of
// /proc/PID/status, its own high-water mark.  (A child's rusage would also
// count what the benchmark had resident before the exec.)  0 once it has
// ended.
long peak_rss_kib_of(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/status", static_cast<int>(pid));
  std::FILE* status = std::fopen(path, "r");
  if (status == nullptr) return 0;
  char line[256];
  long kib = 0;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
  }
  std::fclose(status);
  return kib;
}

struct Contestant {
  const char* name;
  std::vector<std::string> argv;  // argv[0] is looked up on PATH
  // Writes every row before it waits for input (the program; the peer
  // buffers its output until it ends).
  bool writes_before_waiting;
};

// Raises `peak` to `kib`, from either thread.
void raise_to(std::atomic<long>& peak, long kib) {
  long seen = peak.load();
  while (kib > seen && !peak.compare_exchange_weak(seen, kib)) {
  }
}

struct RunResult {
  bool ok = false;
  double seconds = 0;
  long peak_rss_kib = 0;
};

// One run: the input written, the output counted.  Rows expected: two for
// the date, three for each entry, the time 0 and the closing prompt.  The
// peak memory is read as the output comes, each time another thirty-second
// of it has come, and once all but the last two rows have.
RunResult run_once(const Contestant& who, const std::string& cycle, const std::vector<std::size_t>& entry_ends,
                   std::int64_t entries) {
  int to_child[2];
  int from_child[2];
  if (pipe(to_child) != 0) return {};
  if (pipe(from_child) != 0) {
    close(to_child[0]);
    close(to_child[1]);
    return {};
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, to_child[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, from_child[1], STDOUT_FILENO);
  for (int fd : {to_child[0], to_child[1], from_child[0], from_child[1]}) {
    posix_spawn_file_actions_addclose(&actions, fd);
  }
  std::vector<char*> argv;
  for (const std::string& arg : who.argv) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(to_child[0]);
  close(from_child[1]);
  if (spawned != 0) {
    close(to_child[1]);
    close(from_child[0]);
    return {};
  }

  const std::int64_t rows_expected = 2 + 3 * entries + 2;
  std::atomic<long> peak{0};
  std::atomic<std::int64_t> rows_seen{0};
  std::thread output([&] {
    std::vector<char> buffer(1 << 16);
    std::int64_t rows = 0;
    std::int64_t next_look = 0;
    ssize_t count;
    while ((count = read(from_child[0], buffer.data(), buffer.size())) > 0) {
      rows += std::count(buffer.data(), buffer.data() + count, '\n');
      rows_seen.store(rows, std::memory_order_release);
      if (rows >= next_look) {
        raise_to(peak, peak_rss_kib_of(pid));
        next_look = rows + rows_expected / 32;
      }
    }
  });

  bool ok = write_all(to_child[1], "6\n21\n", 5);
  for (std::int64_t done = 0; ok && done < entries;) {
    const std::int64_t part = std::min(entries - done, input_cycle);
    ok = write_all(to_child[1], cycle.data(), entry_ends[static_cast<std::size_t>(part - 1)]);
    done += part;
  }
  // Its memory once every figure has come out, while it waits for the time.
  if (ok && who.writes_before_waiting) {
    while (rows_seen.load(std::memory_order_acquire) < rows_expected - 2) {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    raise_to(peak, peak_rss_kib_of(pid));
  }
  ok = write_all(to_child[1], "0\n", 2) && ok;
  close(to_child[1]);
  output.join();
  close(from_child[0]);
  int status = 0;
  ok = waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ok;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ok = ok && rows_seen.load() == rows_expected;
  return {ok, seconds, peak.load()};
}

struct Summary {
  double median = 0, low = 0, high = 0;  // entries/s
  long peak_rss_kib = 0;
};

Summary summarise(std::vector<double> rates, long peak) {
  std::sort(rates.begin(), rates.end());
  const std::size_t n = rates.size();
  const double median = n % 2 == 1 ? rates[n / 2] : (rates[n / 2 - 1] + rates[n / 2]) / 2;
  return {median, rates.front(), rates.back(), peak};
}

std::string rate_text(double rate) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0fk", rate / 1000);
  return text;
}

bool peer_available() {
  const pid_t pid = fork();
  if (pid == 0) {
    execlp("mawk", "mawk", "BEGIN { exit 0 }", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::pair<std::int64_t, int>> plan;
  for (int i = 1; i < argc; ++i) {
    long long entries = 0;
    int runs = 0;
    if (std::sscanf(argv[i], "%lld:%d", &entries, &runs) != 2 || entries < 1 || runs < 1) {
      std::fprintf(stderr, "usage: %s [ENTRIES:RUNS ...]\n", argv[0]);
      return 2;
    }
    plan.emplace_back(entries, runs);
  }
  if (plan.empty()) plan = {{1000, 20}, {100000, 5}, {1000000, 5}, {10000000, 3}};

  std::vector<std::size_t> entry_ends;
  const std::string cycle = make_entry_cycle(entry_ends);
  std::vector<Contestant> contestants = {{"program", {RADIATION_PROGRAM}, true}};
  const bool with_peer = peer_available();
  if (with_peer) {
    contestants.push_back({"awk peer", {"mawk", "-f", RADIATION_PEER}, false});
  } else {
    std::printf("mawk not found: the program alone (tools/install-deps.sh installs it)\n");
  }

  std::printf("%10s %5s  %-22s %-22s %7s  %s\n", "entries", "runs", "program entries/s", "awk peer entries/s",
              "ratio", "peak RSS program / peer");
  bool all_ok = true;
  for (const auto& [entries, runs] : plan) {
    std::vector<std::vector<double>> rates(contestants.size());
    std::vector<long> peaks(contestants.size(), 0);
    for (int run = 0; run < runs; ++run) {
      for (std::size_t c = 0; c < contestants.size(); ++c) {
        const RunResult result = run_once(contestants[c], cycle, entry_ends, entries);
        if (!result.ok) {
          std::fprintf(stderr, "%s: a run of %lld entries failed\n", contestants[c].name,
                       static_cast<long long>(entries));
          all_ok = false;
          continue;
        }
        rates[c].push_back(static_cast<double>(entries) / result.seconds);
        peaks[c] = std::max(peaks[c], result.peak_rss_kib);
      }
    }
    std::string columns[2];
    double medians[2] = {0, 0};
    std::string memory;
    for (std::size_t c = 0; c < contestants.size(); ++c) {
      if (rates[c].empty()) continue;
      const Summary s = summarise(rates[c], peaks[c]);
      medians[c] = s.median;
      columns[c] = rate_text(s.median) + " (" + rate_text(s.low) + "-" + rate_text(s.high) + ")";
      char megabytes[32];
      std::snprintf(megabytes, sizeof megabytes, "%s%.1f MB", c == 0 ? "" : " / ",
                    static_cast<double>(s.peak_rss_kib) * 1024 / 1e6);
      memory += megabytes;
    }
    char ratio[16] = "-";
    if (medians[0] > 0 && medians[1] > 0) std::snprintf(ratio, sizeof ratio, "%.2f", medians[0] / medians[1]);
    std::printf("%10lld %5d  %-22s %-22s %7s  %s\n", static_cast<long long>(entries), runs, columns[0].c_str(),
                columns[1].c_str(), ratio, memory.c_str());
    std::fflush(stdout);
  }
  return all_ok ? 0 : 1;
}
