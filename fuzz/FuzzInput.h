#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace fuzz {

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The JSON object the asset loaders would hand on, or nothing where they stop first.
inline std::optional<nlohmann::json> jsonObject(const std::uint8_t* data, std::size_t size) {
  nlohmann::json parsed = nlohmann::json::parse(text(data, size), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return parsed;
}

}  // namespace fuzz
