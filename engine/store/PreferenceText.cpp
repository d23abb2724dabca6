/*
 * Turns JSON text into a map of integers and texts, and such a map back into text. Parsing gives
 * up on the whole text only when its root is unusable; otherwise each member is judged on its own
 * and ends up either among the values or among the reported keys. No state is kept between calls.
 */
#include "engine/store/PreferenceText.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>

namespace engine {
namespace {

// Why `value` cannot be kept, or empty when it can. Lists and objects are named, not
// printed: a hand-edited file may nest them deeper than a log line should show.
std::string problemWith(const nlohmann::json& value) {
  constexpr std::int64_t kMin = std::numeric_limits<int>::min();
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  switch (value.type()) {
    case nlohmann::json::value_t::string:
      return {};
    // Compared unsigned, since 18446744073709551615 read as signed would become -1 and pass.
    case nlohmann::json::value_t::number_unsigned:
      if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)) return {};
      return value.dump() + " is outside the 32-bit integer range";
    case nlohmann::json::value_t::number_integer:
      if (value.get<std::int64_t>() >= kMin && value.get<std::int64_t>() <= kMax) return {};
      return value.dump() + " is outside the 32-bit integer range";
    // Even 3.0 is refused, as it parses as a float. The range test comes first so that 1e10 is
    // reported as too large, not as a fraction.
    case nlohmann::json::value_t::number_float: {
      const double v = value.get<double>();
      if (v < static_cast<double>(kMin) || v > static_cast<double>(kMax)) {
        return value.dump() + " is outside the 32-bit integer range";
      }
      return value.dump() + " is not an integer";
    }
    case nlohmann::json::value_t::array:
      return "a list is neither an integer nor a text";
    case nlohmann::json::value_t::object:
      return "an object is neither an integer nor a text";
    default:
      return value.dump() + " is neither an integer nor a text";
  }
}

}  // namespace

PreferenceText::Parsed PreferenceText::parse(std::string_view text) {
  Parsed parsed;
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  // With exceptions off, a syntax error gives a discarded value; empty text ends here too.
  if (root.is_discarded()) {
    parsed.unreadable = "it is not JSON";
    return parsed;
  }
  if (!root.is_object()) {
    parsed.unreadable = "it is not a JSON object";
    return parsed;
  }
  for (const auto& [key, value] : root.items()) {
    if (const std::string problem = problemWith(value); !problem.empty()) {
      std::string entry = "\"";
      entry += key;
      entry += "\": ";
      entry += problem;
      parsed.badKeys.push_back(std::move(entry));
      parsed.droppedKeys.push_back(key);
    } else if (value.is_string()) {
      parsed.values.insert_or_assign(key, value.get<std::string>());
    } else {
      // problemWith() has already limited the number to the int range, so the cast loses nothing.
      parsed.values.insert_or_assign(key, static_cast<int>(value.get<std::int64_t>()));
    }
  }
  return parsed;
}

std::string PreferenceText::write(const PreferenceValues& values) {
  nlohmann::json root = nlohmann::json::object();
  for (const auto& entry : values) {
    // Each alternative keeps its JSON type, so the text "42" stays quoted and parses back as a
    // text, not as the integer 42.
    std::visit([&](const auto& v) { root[entry.first] = v; }, entry.second);
  }
  // A text that is not UTF-8 is written with replacement characters rather than lost.
  return root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace engine
