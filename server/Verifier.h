#pragma once

#include "server/ServiceOptions.h"

#include <string>
#include <string_view>

namespace server {

// What playing one replay showed, as the child process that played it reported.
struct Playback {
  bool played = false;  // false: the child failed (see `failure`) or the replay cannot play
  std::string failure;  // why, in one sentence
  std::string version;
  bool autoplay = false;
  long frames = 0;
  bool capped = false;
  bool onStreet = false;   // every frame on the street: one visit, the menu never loaded
  bool timerMode = false;  // timer mode, never level mode
  long score = 0;          // the street's run at the end of the replay
};

// A replay's verdict against the claimed score: empty when it proves it, else the reason.
//   One player's run: the replay plays in this version, is not the game playing itself
//   (unless allowed), ends within the frame cap, stays on the street in timer mode from its
//   first frame to its last (earlier runs of the same visit, each restarted, may come first),
//   and the run on the street when it ends (over or not) has the claimed score.
std::string judge(const Playback& playback, long claimedScore, const ServiceOptions& options);

// Plays `replayText` in a child process of this binary (--verify-child): the game's statics
// are process-wide, so one process plays one replay, under a CPU-time limit, killed if it
// overruns the wall-clock limit too. Blocks the calling thread until it is done.
Playback playInChild(const std::string& executable, const ServiceOptions& options,
                     std::string_view replayText);

// The child's side: reads a replay from standard input, plays it and prints its Playback as
// one JSON line. Returns the exit code.
int runVerifyChild(const ServiceOptions& options, const char* argv0);

}  // namespace server
