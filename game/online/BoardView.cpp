/*
 * Turns the JSON answer to a board request into a BoardView. The body must be an object with a
 * "top" array or nothing is returned, while single entries are judged one by one, so a malformed
 * one is left out and the rest still show.
 */
#include "game/online/BoardView.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

// Rank and score must be integers or there is no entry; a missing name is left empty.
std::optional<BoardView::Entry> entryOf(const nlohmann::json& e) {
  if (!e.is_object()) return std::nullopt;
  const auto rank = e.find("rank");
  const auto score = e.find("score");
  if (rank == e.end() || !rank->is_number_integer() || score == e.end() ||
      !score->is_number_integer()) {
    return std::nullopt;
  }
  BoardView::Entry entry;
  entry.rank = rank->get<int>();
  entry.score = score->get<int>();
  const auto name = e.find("name");
  if (name != e.end() && name->is_string()) entry.name = name->get<std::string>();
  return entry;
}

}  // namespace

std::optional<BoardView> BoardView::parse(std::string_view body) {
  // With exceptions off, malformed text gives a discarded value, which fails the object check
  // below.
  const nlohmann::json root = nlohmann::json::parse(body, nullptr, false);
  if (!root.is_object()) return std::nullopt;
  BoardView view;
  view.state = State::shown;
  const auto top = root.find("top");
  if (top == root.end() || !top->is_array()) return std::nullopt;
  for (const nlohmann::json& e : *top) {
    if (auto entry = entryOf(e)) view.top.push_back(std::move(*entry));
  }
  const auto me = root.find("me");
  if (me != root.end() && me->is_object()) {
    view.me = entryOf(*me);
    // Read apart from the entry, so a "me" without a rank can still report a pending score.
    const auto pending = me->find("pending");
    if (pending != me->end() && pending->is_boolean()) view.pending = pending->get<bool>();
    const auto pendingScore = me->find("pending_score");
    if (pendingScore != me->end() && pendingScore->is_number_integer())
      view.pendingScore = pendingScore->get<int>();
  }
  return view;
}

}  // namespace game
