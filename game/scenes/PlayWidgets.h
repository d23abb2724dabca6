#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UiText.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
class SpriteRenderer;
class World;
}  // namespace engine

// The play interface's look: its palette, the world-space pieces seen by the "UI Camera"
// and the canvas pieces its panels are made of.
namespace game::playUi {

using engine::Vector2;

inline constexpr engine::Color kGold{1.0f, 0.82f, 0.28f, 1};
inline constexpr engine::Color kBackdropTint{0.02f, 0.02f, 0.05f, 0.35f};
inline constexpr engine::Color kShopInk{0.15f, 0.08f, 0.02f, 1};

// ---- World-space pieces on the UI camera ----

// On the interface layer; without a parent, `at` is from the UI camera's middle.
engine::GameObject& uiObject(engine::World& world, const std::string& name,
                             engine::GameObject* parent, Vector2 at, float z = 0);

engine::SpriteRenderer& sprite(engine::World& world, engine::GameObject& o, const std::string& path,
                               float scale = 1, int order = 100);

engine::TextMesh& text(engine::GameObject& o, const std::string& value, float size,
                       engine::TextAnchor anchor = engine::TextAnchor::middleCenter,
                       engine::Color color = engine::Color::white());

// A tappable world object sending `command` to the controller.
engine::GameObject& commandButton(engine::World& world, const std::string& name,
                                  engine::GameObject* parent, Vector2 at, int command,
                                  const std::string& art, Vector2 size, float z = 0);

// ---- Canvas pieces ----

engine::UiText& label(engine::GameObject& o, const std::string& value, float size,
                      engine::UiText::Alignment alignment = engine::UiText::Alignment::middleCenter,
                      engine::Color color = engine::Color::white());

// A panel: its card in the middle of a dimmed backdrop over the whole screen.
struct Panel {
  engine::GameObject& root;
  engine::GameObject& card;
};
Panel panel(engine::World& world, const std::string& name, engine::GameObject& canvas, Vector2 size,
            const std::string& title);

// A centred child of a card.
engine::GameObject& cardRect(engine::World& world, const std::string& name,
                             engine::GameObject& parent, Vector2 position, Vector2 size);

engine::GameObject& uiButton(engine::World& world, const std::string& name,
                             engine::GameObject& parent, Vector2 anchor, Vector2 position,
                             Vector2 size, const std::string& art, const std::string& caption,
                             std::function<void()> onClick);

// A round button of a panel's card, its art the size of a fingertip and more.
engine::GameObject& cardButton(engine::World& world, const std::string& name,
                               engine::GameObject& card, Vector2 position, const std::string& art,
                               std::function<void()> onClick);

// Panels arrive with a move: the pause card pops up (on real time, since pausing stops game
// time), the game-over card drops in from above, the level-win card pops up with a cheerful
// turn of its title.
void popIn(engine::GameObject& card, float seconds, bool whilePaused);
void dropIn(engine::GameObject& card);
void swingIn(engine::GameObject& title);

}  // namespace game::playUi
