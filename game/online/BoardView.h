#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// What the leaderboard panel shows, as the online service last told it (or the local
// stand-in's best when no service is configured).
struct BoardView {
  enum class State {
    local,    // no service configured: the local best alone
    loading,  // asked, no answer yet
    shown,    // the service's answer
    offline,  // no connection, or the service did not answer
  };
  struct Entry {
    int rank = 0;
    std::string name;
    int score = 0;
    bool operator==(const Entry&) const = default;
  };

  State state = State::local;
  std::vector<Entry> top;
  // The player's own place, when the service knows one.
  std::optional<Entry> me;
  // A score of the player's not yet verified: uploaded and pending, or waiting to go out.
  bool pending = false;
  int pendingScore = 0;

  // The service's answer to a board request; nothing when it is not one.
  static std::optional<BoardView> parse(std::string_view body);
};

}  // namespace game
