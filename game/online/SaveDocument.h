#pragma once

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace game {

// What one device has earned and spent of one balance since it first kept a save.
struct Tally {
  long long earned = 0;
  long long spent = 0;
  bool operator==(const Tally&) const = default;
};

// One device's running totals: `seq` grows by one each time they change, so a push sent
// twice carries the same totals and counts once.
struct DeviceLedger {
  long long seq = 0;
  std::map<std::string, Tally, std::less<>> balances;  // by preference key
  bool operator==(const DeviceLedger&) const = default;
};

// A player's progress as the cloud keeps it, and the rules that merge two of them without
// losing anything earned: flags (levels unlocked, weapons and colours owned) are the union,
// the best score the higher, and each coin balance is its starting grant (counted once)
// plus every device's earnings minus its spending.
struct SaveDocument {
  // The balances kept by ledger, with the grant a first launch starts each with.
  struct Balance {
    std::string_view key;
    long long grant;
  };
  static constexpr Balance kBalances[] = {{"coins", 100}, {"coin", 0}};
  // Flag keys are one of these prefixes and a number: "UnlockLevel3", "weapon2", "color1".
  static bool isFlagKey(std::string_view key);

  std::set<std::string, std::less<>> flags;  // keys stored as 1
  int best = 0;
  std::map<std::string, DeviceLedger, std::less<>> devices;  // by device id

  long long balance(std::string_view key) const;

  nlohmann::json toJson() const;
  // Nothing when `json` is not a save (wrong shapes, negative totals, bad keys).
  static std::optional<SaveDocument> fromJson(const nlohmann::json& json);
  bool operator==(const SaveDocument&) const = default;
};

// `a` and `b` merged: the union of flags, the higher best, and per device the totals with
// the higher sequence (the same sequence twice is one push, not two).
SaveDocument merge(const SaveDocument& a, const SaveDocument& b);

}  // namespace game
