/*
 * Builds the leaderboard's objects once, hidden, and afterwards only rewrites their texts. build()
 * makes the backdrop, the card and ten pairs of row and score texts, and keeps references to them
 * in the component on the root object. open() asks OnlineService for the board, switches the root
 * on and fills it through update(), which reads the service's current BoardView and upload queue
 * afresh on each call. No answer is handed to the panel and it keeps no board of its own, so the
 * state in OnlineService decides what it shows.
 */
#include "game/online/LeaderboardPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/Prefs.h"
#include "game/core/Settings.h"
#include "game/online/OnlineService.h"
#include "game/presentation/TweenMoveHelper.h"
#include "game/sdk/GameServices.h"

#include <algorithm>

namespace game {
namespace {

using engine::GameObject;
using Align = engine::UiText::Alignment;

const engine::Color kGold{1.0f, 0.82f, 0.28f, 1};
const engine::Color kBackdropTint{0.02f, 0.02f, 0.05f, 0.35f};
const engine::Color kDim{0.75f, 0.78f, 0.86f, 1};
constexpr engine::Vector2 kCard{640, 600};
constexpr float kRowHeight = 36;

// Each text made here is 560 wide, the card's 640 less 80, so a left-aligned name and a
// right-aligned score can share one y and read as a single row.
engine::UiText& line(engine::World& world, const std::string& name, GameObject& card, float y,
                     float size, engine::Color color = engine::Color::white(),
                     Align alignment = Align::middleLeft) {
  GameObject& o =
      engine::uiRect(world, name, card, {0.5f, 1}, {0.5f, 0.5f}, {0, y}, {kCard.x - 80, 40});
  auto& t = o.addComponent<engine::UiText>();
  t.fontSize = size;
  t.alignment = alignment;
  t.color = color;
  t.outlineWidth = size * 0.08f;
  return t;
}

}  // namespace

LeaderboardPanel& LeaderboardPanel::build(engine::World& world, GameObject& canvas) {
  GameObject& root = world.createObject("LeaderboardPanel", &canvas);
  root.addComponent<engine::RectTransform>().stretch();
  // The backdrop takes every tap around the card: nothing behind it is pressed.
  root.addComponent<engine::UiImage>().color = kBackdropTint;
  GameObject& card = engine::uiRect(world, "Card", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kCard);
  auto& back = card.addComponent<engine::UiImage>();
  back.setSprite("UI/panel");
  auto& drop = card.addComponent<TweenMoveHelper>();
  drop.islocal = true;
  drop.startPos = {0, 700, 0};
  drop.time = 0.4f;
  drop.EaseType = engine::EaseType::easeOutBack;
  line(world, "Title", card, -50, 46, kGold, Align::middleCenter).text = "LEADERBOARD";

  auto& panel = root.addComponent<LeaderboardPanel>();
  // The offsets step down by 36: row 1 is at -110, row 10 at -110 - 36 * 9 = -434, then the
  // player's line at -484 and the status at -524, within the card's height of 600. More or taller
  // rows push the last two down, but the card does not grow with them.
  for (std::size_t i = 0; i < kRows; ++i) {
    const float y = -110 - kRowHeight * static_cast<float>(i);
    panel.rows[i] = line(world, "Row" + std::to_string(i + 1), card, y, 28);
    panel.scores[i] =
        line(world, "Score" + std::to_string(i + 1), card, y, 28, kGold, Align::middleRight);
  }
  panel.mine = line(world, "Mine", card, -110 - kRowHeight * kRows - 14, 30, kGold);
  panel.status = line(world, "Status", card, -110 - kRowHeight * kRows - 54, 26, kDim);

  GameObject& close =
      engine::uiRect(world, "Close", card, {1, 1}, {0.5f, 0.5f}, {-44, -44}, {64, 64});
  auto& art = close.addComponent<engine::UiImage>();
  art.setSprite("UI/close");
  art.preserveAspect = true;
  auto& button = close.addComponent<engine::Button>();
  button.targetGraphic = art;
  // The callback holds a Ref and tests it, so a click does nothing once the panel is gone.
  button.onClick.push_back([self = engine::Ref<LeaderboardPanel>(panel)] {
    if (self) self->close();
  });
  root.setActive(false);
  return panel;
}

void LeaderboardPanel::open(engine::World& world) {
  LeaderboardPanel* panel = nullptr;
  for (GameObject* o : world.objectsNamed("LeaderboardPanel")) {
    if (auto* p = o->getComponent<LeaderboardPanel>()) panel = p;
  }
  // The board is asked for even when the scene has no panel. With one, update() runs before
  // returning, so texts left from an earlier opening are not what appears first.
  OnlineService::get(world).refreshBoard();
  if (!panel) return;
  panel->gameObject().setActive(true);
  panel->update();
}

void LeaderboardPanel::showBoard(engine::World& world) {
  if (!OnlineService::get(world).enabled()) {
    GameServices& services = GameServices::get(world);
    // When signed in, the saved best is reported before the panel opens; otherwise this call only
    // starts the sign-in and reports no score.
    if (services.isAuthenticated()) {
      services.reportScore(prefs::read(world, prefs::best), Settings::get(world).leaderboardId);
    } else {
      services.authenticate();
    }
  }
  open(world);
}

void LeaderboardPanel::close() { gameObject().setActive(false); }

void LeaderboardPanel::update() {
  engine::World& w = world();
  const OnlineService& online = OnlineService::get(w);
  const BoardView& board = online.board();
  auto set = [](const engine::Ref<engine::UiText>& t, const std::string& value) {
    if (t) t->text = value;
  };
  // Cleared first, so a board of four entries leaves rows five to ten blank instead of showing
  // names from a longer one.
  for (std::size_t i = 0; i < kRows; ++i) {
    set(rows[i], "");
    set(scores[i], "");
  }
  if (board.state == BoardView::State::local) {
    // The local stand-in knows one player: this one.
    const int best = std::max(prefs::read(w, prefs::best),
                              GameServices::get(w).bestScore(Settings::get(w).leaderboardId));
    set(rows[0], "1.  You");
    set(scores[0], std::to_string(best));
    set(mine, "Your best: " + std::to_string(best));
    set(status, "local");
    return;
  }
  // Rows are filled while loading or offline too: OnlineService changes only the state then, so
  // the last board received stays readable above the status.
  const std::size_t shown = std::min<std::size_t>(board.top.size(), kRows);
  for (std::size_t i = 0; i < shown; ++i) {
    const BoardView::Entry& e = board.top[i];
    set(rows[i], std::to_string(e.rank) + ".  " + e.name);
    set(scores[i], std::to_string(e.score));
  }
  std::string me;
  if (board.me) {
    // The "no score" text needs a board that has arrived; while loading or offline, a missing
    // entry proves nothing about the player.
    me = "Your rank: #" + std::to_string(board.me->rank) + "   " + std::to_string(board.me->score);
  } else if (board.state == BoardView::State::shown) {
    me = "No score of yours yet";
  }
  const bool waiting = !online.queue().empty();
  if (board.pending || waiting) {
    // The service's own pending score wins over the one still queued here. With rank 7, score 1200
    // and 1500 pending, the line reads "Your rank: #7   1200   pending 1500".
    const int score = board.pending ? board.pendingScore : online.queue().front()->score;
    me += (me.empty() ? "" : "   ") + std::string("pending ") + std::to_string(score);
  }
  set(mine, me);
  switch (board.state) {
    case BoardView::State::loading:
      set(status, "loading...");
      break;
    case BoardView::State::offline:
      set(status, "offline");
      break;
    default:
      set(status, board.pending || waiting ? "pending: checked by the service" : "");
      break;
  }
}

}  // namespace game
