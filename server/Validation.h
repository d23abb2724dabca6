#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

// A leaderboard id: 1-64 of [A-Za-z0-9_.-].
bool validBoardId(std::string_view id);
// A client's upload id: 1-64 of [A-Za-z0-9_-].
bool validUploadId(std::string_view id);
// A player id as the service makes them: 16 lower-case hex characters.
bool validPlayerId(std::string_view id);
// A display name trimmed of spaces: 1-16 of [A-Za-z0-9 _-], not all spaces. Nothing when
// the name does not qualify.
std::optional<std::string> displayName(std::string_view name);
// The default display name of a player.
std::string defaultName(std::string_view playerId);
// The token of "Authorization: Bearer <64 hex>"; nothing when the header is not that.
std::optional<std::string> bearerToken(std::string_view header);

}  // namespace server
