/*
 * Plays a replay in a separate process and turns what was seen there into a verdict. playInChild
 * starts the executable with --verify-child, sends the replay to its standard input and reads its
 * standard output; runVerifyChild is the other end of those two pipes. A child that fails or
 * overruns its limits comes back as a Playback with played still false, so judge can take the
 * result as it is and word the refusal.
 */
#include "server/Verifier.h"

#include "app/AssetLocator.h"
#include "app/ReplayRun.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <iostream>
#include <iterator>
#include <vector>

extern char** environ;

namespace server {

// The first check that fails gives the reason, and played must come first: when it is false, the
// other fields may still hold their defaults. The score has to match exactly, so a claim of 900
// for a replay worth 1000 is refused too, as "the replay scores 1000, not 900".
std::string judge(const Playback& p, long claimedScore, const ServiceOptions& options) {
  if (!p.played) return "the replay cannot be played: " + p.failure;
  if (p.version != SIDESTRIKE_VERSION) return "the replay is from version " + p.version;
  if (p.autoplay && !options.acceptAutoplay) return "the game played this run by itself";
  if (p.capped) return "the replay is longer than the frame cap";
  if (!p.onStreet) return "the replay leaves the street";
  if (!p.timerMode) return "the run is not a timer-mode run";
  if (p.score != claimedScore) {
    return "the replay scores " + std::to_string(p.score) + ", not " + std::to_string(claimedScore);
  }
  return {};
}

namespace {

nlohmann::json toJson(const Playback& p) {
  return {{"played", p.played},      {"failure", p.failure},      {"version", p.version},
          {"autoplay", p.autoplay},  {"frames", p.frames},        {"capped", p.capped},
          {"on_street", p.onStreet}, {"timer_mode", p.timerMode}, {"score", p.score}};
}

// The keys must match those of toJson. A missing key or a wrong type throws a json exception,
// which playInChild turns into a failed Playback.
Playback fromJson(const nlohmann::json& j) {
  Playback p;
  p.played = j.at("played").get<bool>();
  p.failure = j.at("failure").get<std::string>();
  p.version = j.at("version").get<std::string>();
  p.autoplay = j.at("autoplay").get<bool>();
  p.frames = j.at("frames").get<long>();
  p.capped = j.at("capped").get<bool>();
  p.onStreet = j.at("on_street").get<bool>();
  p.timerMode = j.at("timer_mode").get<bool>();
  p.score = j.at("score").get<long>();
  return p;
}

Playback failed(std::string why) {
  Playback p;
  p.failure = std::move(why);
  return p;
}

// Writes all of `data` to `fd` unless the reader goes away.
bool writeAll(int fd, std::string_view data) {
  // A pipe may take only part of the data, so the view shrinks by what was written and the rest is
  // tried again.
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Owns one descriptor. Copying is off because two owners would close the same number twice, the
// second time perhaps after it was reused. After an early reset() the destructor finds -1 and does
// nothing.
class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

}  // namespace

Playback playInChild(const std::string& executable, const ServiceOptions& options,
                     std::string_view replayText) {
  int in[2];
  int out[2];
  // Close-on-exec keeps the pipe ends out of children that other threads start meanwhile: an
  // inherited write end would hold back the end of input. The dup2 copies made for this child do
  // not carry the flag.
  if (::pipe2(in, O_CLOEXEC) != 0) return failed("no pipe for the verifier");
  Fd inRead(in[0]);
  Fd inWrite(in[1]);
  if (::pipe2(out, O_CLOEXEC) != 0) return failed("no pipe for the verifier");
  Fd outRead(out[0]);
  Fd outWrite(out[1]);

  std::vector<std::string> args{executable,
                                "--verify-child",
                                "--max-replay-frames",
                                std::to_string(options.maxReplayFrames),
                                "--verify-cpu-seconds",
                                std::to_string(options.verifyCpuSeconds)};
  if (!options.assetsDir.empty()) {
    args.emplace_back("--assets");
    args.push_back(options.assetsDir);
  }
  // These pointers lead into the strings of args, which must stay unchanged until the spawn.
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, inRead.get(), STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, outWrite.get(), STDOUT_FILENO);
  // The game's own log lines would fill the service's log, one set per replay.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, executable.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return failed("the verifier cannot start");
  // The child has its own copies now. With outWrite still open here, read would never report the
  // end of the output once the child exits.
  inRead.reset();
  outWrite.reset();

  // The child reads all its input before it plays, so writing first cannot dead-lock (a
  // child gone early is a failed write: SIGPIPE is ignored by the service).
  writeAll(inWrite.get(), replayText);
  // Closing the pipe is the end of input that runVerifyChild reads up to before it plays.
  inWrite.reset();

  // Its CPU limit stops a busy child; the wall-clock limit one that waits for nothing.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(options.verifyCpuSeconds * 3 + 5);
  std::string output;
  bool timedOut = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    pollfd fd{outRead.get(), POLLIN, 0};
    const int ready = ::poll(&fd, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    // On a timeout the loop goes back to the top, where the time left is worked out anew and ends
    // the wait.
    if (ready <= 0) continue;
    char buffer[4096];
    const ssize_t n = ::read(outRead.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    // Output past the cap is still read, so the child does not block on a full pipe, but no longer
    // stored.
    if (output.size() < 65536) output.append(buffer, static_cast<std::size_t>(n));
  }
  if (timedOut) ::kill(pid, SIGKILL);
  int status = 0;
  // Collects the child on both paths, so that no zombie stays behind.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Tested before the signal, since the SIGKILL sent above would otherwise be reported as the
  // CPU-time limit.
  if (timedOut) return failed("it took longer than the time limit");
  if (WIFSIGNALED(status)) {
    const int sig = WTERMSIG(status);
    if (sig == SIGXCPU || sig == SIGKILL) return failed("it took more than the CPU-time limit");
    return failed("the game stopped on signal " + std::to_string(sig));
  }
  // The verdict is the last line; the game may have written its own lines before.
  while (!output.empty() && output.back() == '\n') output.pop_back();
  const std::size_t start = output.rfind('\n');
  const std::string last = start == std::string::npos ? output : output.substr(start + 1);
  try {
    return fromJson(nlohmann::json::parse(last));
  } catch (const nlohmann::json::exception&) {
    return failed("the verifier gave no verdict");
  }
}

int runVerifyChild(const ServiceOptions& options, const char* argv0) {
  // The soft limit sends SIGXCPU and the hard one, a second later, SIGKILL: with verifyCpuSeconds
  // at 10, after 10 and 11 seconds of CPU time.
  const rlimit cpu{static_cast<rlim_t>(options.verifyCpuSeconds),
                   static_cast<rlim_t>(options.verifyCpuSeconds + 1)};
  ::setrlimit(RLIMIT_CPU, &cpu);
  const std::string text{std::istreambuf_iterator<char>(std::cin),
                         std::istreambuf_iterator<char>()};
  Playback p;
  const std::filesystem::path assets = app::locateAssets(options.assetsDir, argv0);
  if (assets.empty()) {
    p.failure = "the verifier cannot find the game's assets";
  } else {
    const app::ReplayOutcome outcome = app::playReplayText(text, assets, options.maxReplayFrames);
    p.played = outcome.error.empty();
    p.failure = outcome.error;
    p.version = outcome.version;
    p.autoplay = outcome.autoplay;
    p.frames = outcome.frames;
    p.capped = outcome.capped;
    p.onStreet = outcome.alwaysOnStreet;
    p.timerMode = outcome.onlyTimerMode;
    p.score = outcome.score;
  }
  // The leading newline ends any line the game left unfinished, and dump() without indentation
  // keeps the JSON on one line, as the parent parses just the last.
  std::cout << '\n' << toJson(p).dump() << std::endl;
  return 0;
}

}  // namespace server
