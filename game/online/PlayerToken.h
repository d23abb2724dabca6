#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace game {

// Who the player is to the online service: the id and the secret token it handed out at
// sign-in, and the name it shows. Kept in a file of its own beside the preferences,
// readable by the player alone (mode 0600); the token is never logged.
struct PlayerToken {
  std::string playerId;
  std::string token;
  std::string name;

  // Nothing when the file is missing or does not hold a token.
  static std::optional<PlayerToken> load(const std::filesystem::path& file);
  // Written whole (a new file renamed over the old), mode 0600; false when it cannot be.
  bool save(const std::filesystem::path& file) const;
};

}  // namespace game
