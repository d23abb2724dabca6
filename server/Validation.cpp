/*
 * Decides whether a text qualifies as an id, a display name or a token by its length and an
 * explicit list of ASCII characters. The checks keep no state and, apart from defaultName, go
 * through allOf, which refuses empty text and tests the size before it looks at characters.
 */
#include "server/Validation.h"

#include <algorithm>

namespace server {
namespace {

bool allOf(std::string_view text, std::size_t maxSize, bool (*allowed)(char)) {
  return !text.empty() && text.size() <= maxSize && std::all_of(text.begin(), text.end(), allowed);
}
// Written as ASCII ranges because std::isalnum depends on the locale and is undefined for negative
// char values.
bool alnum(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}
bool lowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

}  // namespace

bool validBoardId(std::string_view id) {
  return allOf(id, 64, [](char c) { return alnum(c) || c == '_' || c == '.' || c == '-'; });
}

bool validUploadId(std::string_view id) {
  return allOf(id, 64, [](char c) { return alnum(c) || c == '_' || c == '-'; });
}

bool validPlayerId(std::string_view id) { return id.size() == 16 && allOf(id, 16, lowerHex); }

std::optional<std::string> displayName(std::string_view name) {
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  // For "  Ann " first is 2 and the last non-space is 4, so 4 - 2 + 1 = 3 characters stay.
  name = name.substr(first, name.find_last_not_of(' ') - first + 1);
  if (!allOf(name, 16, [](char c) { return alnum(c) || c == ' ' || c == '_' || c == '-'; })) {
    return std::nullopt;
  }
  return std::string(name);
}

std::string defaultName(std::string_view playerId) {
  return "Player" + std::string(playerId.substr(0, 6));
}

std::optional<std::string> bearerToken(std::string_view header) {
  constexpr std::string_view kScheme = "Bearer ";
  if (header.substr(0, kScheme.size()) != kScheme) return std::nullopt;
  const std::string_view token = header.substr(kScheme.size());
  if (token.size() != 64 || !allOf(token, 64, lowerHex)) return std::nullopt;
  return std::string(token);
}

}  // namespace server
