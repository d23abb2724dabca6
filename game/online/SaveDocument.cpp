/*
 * Turns a player's save into JSON and back, checks what comes in, and merges two saves. fromJson
 * refuses the document at its first bad value, leaning on the small checks here for flag keys,
 * device ids, balance keys and numbers. Coin totals are not stored in SaveDocument: merge combines
 * the device ledgers, and balance adds them up when asked.
 */
#include "game/online/SaveDocument.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>

namespace game {
namespace {

using nlohmann::json;

constexpr std::array<std::string_view, 3> kFlagPrefixes{"UnlockLevel", "weapon", "color"};

// A device id: short, and nothing a key or a log line could misread.
bool plainName(std::string_view s) {
  return !s.empty() && s.size() <= 64 && std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           c == '-';
  });
}

bool knownBalance(std::string_view key) {
  return std::any_of(std::begin(SaveDocument::kBalances), std::end(SaveDocument::kBalances),
                     [key](const SaveDocument::Balance& b) { return b.key == key; });
}

// A whole number from 0 to 2^53 (what every JSON reader holds exactly).
std::optional<long long> count(const json& j) {
  if (!j.is_number_integer()) return std::nullopt;
  // An unsigned number too large for long long comes out negative here, so the range test refuses
  // it too.
  const long long n = j.get<long long>();
  if (n < 0 || n > (1LL << 53)) return std::nullopt;
  return n;
}

}  // namespace

bool SaveDocument::isFlagKey(std::string_view key) {
  for (std::string_view prefix : kFlagPrefixes) {
    if (!key.starts_with(prefix)) continue;
    const std::string_view digits = key.substr(prefix.size());
    int n = 0;
    const auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The whole rest of the key must be the number: "weapon2" passes, while "weapon2x", "weapon02"
    // and a bare "weapon" do not. Without the leading-zero test one number could sit in the set
    // under two spellings.
    if (!digits.empty() && digits.size() <= 4 && err == std::errc() &&
        end == digits.data() + digits.size() && (digits == "0" || digits[0] != '0')) {
      return true;
    }
  }
  return false;
}

long long SaveDocument::balance(std::string_view key) const {
  // An unknown key starts from 0. With the coins grant of 100, one device at 50 earned and 30
  // spent and another at 20 earned give 100 + 20 + 20 = 140.
  long long sum = 0;
  for (const Balance& b : kBalances) {
    if (b.key == key) sum = b.grant;
  }
  for (const auto& [id, device] : devices) {
    if (const auto it = device.balances.find(key); it != device.balances.end()) {
      sum += it->second.earned - it->second.spent;
    }
  }
  return sum;
}

json SaveDocument::toJson() const {
  json devicesJson = json::object();
  for (const auto& [id, device] : devices) {
    json balances = json::object();
    for (const auto& [key, t] : device.balances) {
      balances[key] = {{"earned", t.earned}, {"spent", t.spent}};
    }
    devicesJson[id] = {{"seq", device.seq}, {"balances", balances}};
  }
  json balances = json::object();
  // Derived sums, written out only: fromJson does not read them back, as the ledgers above already
  // hold what they come from.
  for (const Balance& b : kBalances) balances[std::string(b.key)] = balance(b.key);
  return {{"flags", flags}, {"best", best}, {"devices", devicesJson}, {"balances", balances}};
}

std::optional<SaveDocument> SaveDocument::fromJson(const json& j) {
  if (!j.is_object()) return std::nullopt;
  SaveDocument doc;
  if (const auto f = j.find("flags"); f != j.end()) {
    if (!f->is_array() || f->size() > 1000) return std::nullopt;
    for (const json& key : *f) {
      if (!key.is_string() || !isFlagKey(key.get_ref<const std::string&>())) return std::nullopt;
      doc.flags.insert(key.get<std::string>());
    }
  }
  if (const auto b = j.find("best"); b != j.end()) {
    const auto n = count(*b);
    if (!n || *n > 2147483647) return std::nullopt;
    doc.best = static_cast<int>(*n);
  }
  if (const auto d = j.find("devices"); d != j.end()) {
    if (!d->is_object() || d->size() > 100) return std::nullopt;
    for (const auto& [id, device] : d->items()) {
      if (!plainName(id) || !device.is_object()) return std::nullopt;
      DeviceLedger ledger;
      // A missing seq becomes null, which count refuses, while missing balances below just mean an
      // empty ledger. value throws on anything but an object, so the shape test has to come first.
      const auto seq = count(device.value("seq", json()));
      if (!seq) return std::nullopt;
      ledger.seq = *seq;
      const json balances = device.value("balances", json::object());
      if (!balances.is_object()) return std::nullopt;
      for (const auto& [key, t] : balances.items()) {
        if (!knownBalance(key) || !t.is_object()) return std::nullopt;
        const auto earned = count(t.value("earned", json()));
        const auto spent = count(t.value("spent", json()));
        if (!earned || !spent) return std::nullopt;
        ledger.balances[key] = {*earned, *spent};
      }
      doc.devices[id] = std::move(ledger);
    }
  }
  return doc;
}

// The result is the same whichever save comes first, and merging the same one in again changes
// nothing.
SaveDocument merge(const SaveDocument& a, const SaveDocument& b) {
  SaveDocument out = a;
  out.flags.insert(b.flags.begin(), b.flags.end());
  out.best = std::max(a.best, b.best);
  for (const auto& [id, theirs] : b.devices) {
    auto [it, added] = out.devices.try_emplace(id, theirs);
    // A device only b knows has been copied whole by try_emplace; an older ledger from b changes
    // nothing.
    if (added || theirs.seq < it->second.seq) continue;
    // The totals are running ones, so the newer ledger replaces the older instead of adding to it:
    // 50 earned at seq 4 and 70 at seq 5 merge to 70, not 120.
    if (theirs.seq > it->second.seq) {
      it->second = theirs;
      continue;
    }
    // The same push seen twice carries the same totals. Should they differ, the larger of
    // each is kept: nothing earned is lost and a retry never adds.
    for (const auto& [key, t] : theirs.balances) {
      Tally& mine = it->second.balances[key];
      mine.earned = std::max(mine.earned, t.earned);
      mine.spent = std::max(mine.spent, t.spent);
    }
  }
  return out;
}

}  // namespace game
