/*
 * Keeps the player's sign-in as one JSON object, accepting it on load only with both id and token
 * present, and replacing it on save through a temporary file so that a failed write leaves the old
 * one intact.
 */
#include "game/online/PlayerToken.h"

#include "engine/platform/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

namespace game {

std::optional<PlayerToken> PlayerToken::load(const std::filesystem::path& file) {
  if (file.empty()) return std::nullopt;
  const std::optional<std::string> text = engine::readTextFile(file, nullptr);
  if (!text) return std::nullopt;
  const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
  if (!root.is_object()) return std::nullopt;
  PlayerToken t;
  t.playerId = root.value("player_id", "");
  t.token = root.value("token", "");
  t.name = root.value("name", "");
  if (t.playerId.empty() || t.token.empty()) return std::nullopt;
  return t;
}

bool PlayerToken::save(const std::filesystem::path& file) const {
  if (file.empty()) return false;
  const std::string text =
      nlohmann::json{{"player_id", playerId}, {"token", token}, {"name", name}}.dump() + "\n";
  std::filesystem::path temp = file;
  temp += ".tmp";
  // Made private before a byte of the secret is in it.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return false;
  // The mode given to open() counts only when the file is created; a leftover temporary file would
  // keep its old one.
  bool ok = ::fchmod(fd, 0600) == 0;
  std::size_t written = 0;
  // One write() may take only part of the text, so the loop continues from what was written.
  while (ok && written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    ok = n > 0;
    if (ok) written += static_cast<std::size_t>(n);
  }
  // close() comes first in the condition so that it runs even after a failed write.
  ok = ::close(fd) == 0 && ok;
  std::error_code ec;
  if (ok) std::filesystem::rename(temp, file, ec);
  if (!ok || ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace game
