#pragma once

#include "server/Redis.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace server {

// How one instance of the service runs; every value has a default but --port and --redis.
struct ServiceOptions {
  int port = 0;
  std::string bind = "127.0.0.1";
  RedisAddress redis;
  std::optional<RedisAddress> replica;  // board reads go here when given
  // Request threads: a kept-alive connection holds one while it is open.
  int httpThreads = 64;
  int workers = 2;  // verifications at once (child processes)
  std::vector<std::string> corsOrigins{"*"};
  std::vector<std::string> boards{"sidestrike_timer_best"};
  std::string assetsDir;  // the game's assets, for playing replays

  std::size_t maxBodyBytes = std::size_t{4} << 20;
  long maxReplayFrames = 60L * 60 * 60;  // an hour at 60 frames a second
  // Per replay: a 3-minute run takes some 0.3 s, so this covers about the hour of frames.
  int verifyCpuSeconds = 5;
  int verifyWaitMs = 3000;  // a score upload waits this long for its verdict
  // An instance answers the top of a board from its own copy this long (0: always Redis).
  int boardCacheMs = 250;
  int maxPendingPerPlayer = 3;  // replays of one player waiting or being played
  bool acceptAutoplay = false;  // runs the game played by itself (tests, demos)
  // A submission taken by a worker and not done this long is taken over by another (the
  // first one's instance died); past the longest a verification may take.
  int reclaimMs = 30000;

  // Requests per minute; 0 turns a limit off.
  int rateAddress = 600;  // every request from one address
  int rateSignIn = 20;    // sign-ins from one address
  int ratePlayer = 60;    // writes of one player
  int rateUploads = 6;    // new score uploads of one player: each costs a verification

  // Progress across devices and analytics.
  int linkCodeSeconds = 600;           // a code that links a second device lasts this long
  long long eventStreamMax = 1000000;  // analytics events kept (about; the oldest go first)
  int eventDedupeSeconds = 604800;     // an event id is remembered this long against retries
};

// What main() was asked to do.
struct ServerCommand {
  enum class Kind { serve, verifyChild, exit } kind = Kind::serve;
  ServiceOptions service;
  int exitCode = 0;
};

// Parses the command line (prints the usage or the error itself).
ServerCommand parseServerCommand(int argc, char** argv);

}  // namespace server
