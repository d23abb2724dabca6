/*
 * Turns the command line into a ServerCommand that says whether to serve, play one replay or exit,
 * with the settings for it. Options write straight into the ServiceOptions inside the command, so
 * a default set there stands unless the option is given. The two Redis addresses are the
 * exception: they are read as text, checked during parsing and converted at the end. Errors are
 * printed here, and the caller acts on the kind and exit code.
 */
#include "server/ServiceOptions.h"

#include <CLI/CLI.hpp>

namespace server {
namespace {

// "HOST:PORT" as a checked option value.
std::string checkAddress(const std::string& text) {
  // The option parser takes an empty string from a check as approval and other text as the error
  // to show.
  return RedisAddress::parse(text) ? std::string() : "expected HOST:PORT, got " + text;
}

}  // namespace

ServerCommand parseServerCommand(int argc, char** argv) {
  ServerCommand command;
  ServiceOptions& o = command.service;
  CLI::App cli{
      "sidestrike-server: the game's leaderboard service, every score proven by its replay"};
  std::string redis;
  std::string replica;
  bool verifyChild = false;
  // The range begins at 1, so a port of 0 after parsing can only mean that the option was not
  // given.
  cli.add_option("--port", o.port, "port to listen on")->check(CLI::Range(1, 65535));
  cli.add_option("--bind", o.bind, "address to listen on")->capture_default_str();
  cli.add_option("--redis", redis, "Redis for everything, HOST:PORT")->check(checkAddress);
  cli.add_option("--replica", replica, "a Redis replica for board reads, HOST:PORT")
      ->check(checkAddress);
  cli.add_option("--http-threads", o.httpThreads, "request threads")
      ->check(CLI::Range(1, 1024))
      ->capture_default_str();
  cli.add_option("--workers", o.workers, "replays verified at once")
      ->check(CLI::Range(0, 256))
      ->capture_default_str();
  // Values that are given replace the default list instead of adding to it, so naming one origin
  // drops the "*". The same holds for --board.
  cli.add_option("--cors-origin", o.corsOrigins, "page origins allowed to call (repeatable)")
      ->capture_default_str();
  cli.add_option("--board", o.boards, "leaderboard ids served (repeatable)")->capture_default_str();
  cli.add_option("--assets", o.assetsDir, "the game's assets folder");
  // From 1 KiB to 64 MiB (64 << 20 is 67108864 bytes). The replay travels inside the request body,
  // so this also limits how long a replay's text can be.
  cli.add_option("--max-body-bytes", o.maxBodyBytes, "largest request body")
      ->check(CLI::Range(std::size_t{1024}, std::size_t{64} << 20))
      ->capture_default_str();
  cli.add_option("--max-replay-frames", o.maxReplayFrames, "longest replay played, in frames")
      ->check(CLI::Range(1L, 2147483647L))
      ->capture_default_str();
  cli.add_option("--verify-cpu-seconds", o.verifyCpuSeconds, "CPU time a replay may take")
      ->check(CLI::Range(1, 3600))
      ->capture_default_str();
  // A waiting upload holds one of the request threads, so a long wait calls for more
  // --http-threads.
  cli.add_option("--verify-wait-ms", o.verifyWaitMs, "how long an upload waits for its verdict")
      ->check(CLI::Range(0, 60000))
      ->capture_default_str();
  cli.add_option("--board-cache-ms", o.boardCacheMs,
                 "answer a board's top entries from this instance's copy this long (0: off)")
      ->check(CLI::Range(0, 60000))
      ->capture_default_str();
  cli.add_option("--max-pending-per-player", o.maxPendingPerPlayer,
                 "replays of one player waiting for verification")
      ->check(CLI::Range(1, 100000000))
      ->capture_default_str();
  // submitScore() also uses four times this value as the age at which a pending upload stops
  // counting against its player, so raising it keeps abandoned uploads counted for longer.
  cli.add_option("--reclaim-ms", o.reclaimMs,
                 "take over a verification left unfinished this long (its instance died)")
      ->check(CLI::Range(100, 3600000))
      ->capture_default_str();
  cli.add_flag("--accept-autoplay", o.acceptAutoplay,
               "accept runs the game played by itself (tests and demos only)");
  cli.add_option("--rate-address", o.rateAddress, "requests a minute from one address (0: off)")
      ->check(CLI::Range(0, 100000000))
      ->capture_default_str();
  cli.add_option("--rate-sign-in", o.rateSignIn, "sign-ins a minute from one address (0: off)")
      ->check(CLI::Range(0, 100000000))
      ->capture_default_str();
  cli.add_option("--rate-player", o.ratePlayer, "writes a minute of one player (0: off)")
      ->check(CLI::Range(0, 100000000))
      ->capture_default_str();
  cli.add_option("--rate-uploads", o.rateUploads, "score uploads a minute of one player (0: off)")
      ->check(CLI::Range(0, 100000000))
      ->capture_default_str();
  cli.add_option("--link-code-seconds", o.linkCodeSeconds, "how long a device link code lasts")
      ->check(CLI::Range(1, 86400))
      ->capture_default_str();
  cli.add_option("--event-stream-max", o.eventStreamMax, "analytics events kept in the stream")
      ->check(CLI::Range(1LL, 1000000000LL))
      ->capture_default_str();
  // From a minute to 365 days, as 365 * 86400 is 31536000.
  cli.add_option("--event-dedupe-seconds", o.eventDedupeSeconds,
                 "how long an event id is remembered against retries")
      ->check(CLI::Range(60, 31536000))
      ->capture_default_str();
  cli.add_flag("--verify-child", verifyChild,
               "internal: play one replay from standard input and print its verdict");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    command.kind = ServerCommand::Kind::exit;
    // exit() prints the help or the error and gives 0 for a request such as --help. Its various
    // error codes all become 2, the same code as for a missing required option.
    command.exitCode = cli.exit(e) == 0 ? 0 : 2;
    return command;
  }
  // Comes before the check for --port and --redis, which this mode does not need. That is why
  // those two are not marked as required in the parser, which would refuse the command line.
  if (verifyChild) {
    command.kind = ServerCommand::Kind::verifyChild;
    return command;
  }
  if (o.port == 0 || redis.empty()) {
    std::cerr << "sidestrike-server: --port and --redis are required\n" << cli.help();
    command.kind = ServerCommand::Kind::exit;
    command.exitCode = 2;
    return command;
  }
  // checkAddress has already accepted this text, so parse() gives a value to dereference.
  o.redis = *RedisAddress::parse(redis);
  // Left unset without the option, which is how the settings say that there is no replica.
  if (!replica.empty()) o.replica = RedisAddress::parse(replica);
  return command;
}

}  // namespace server
