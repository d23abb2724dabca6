#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiText.h"

#include <string>

namespace engine {
class GameObject;
class UiImage;
class World;
}  // namespace engine

// The menu's look: its palette and the pieces its pages are made of, so that every page
// draws a label, a tile or a panel the same way.
namespace game::menuUi {

using Align = engine::UiText::Alignment;
using engine::Color;

inline constexpr Color kGold{1.0f, 0.82f, 0.28f, 1};
inline constexpr Color kInk{0.12f, 0.07f, 0.03f, 1};
inline constexpr Color kTile{0.17f, 0.19f, 0.3f, 1};
inline constexpr Color kTileLight{0.8f, 0.84f, 0.92f, 1};
inline constexpr Color kLevelTile{0.45f, 0.72f, 1.0f, 1};
inline constexpr Color kTimerGreen{0.55f, 0.92f, 0.38f, 1};
inline constexpr Color kTabLit{1.0f, 0.8f, 0.3f, 1};
inline constexpr Color kTabUnlit{0.55f, 0.62f, 0.78f, 1};
inline constexpr Color kCaption{0.78f, 0.8f, 0.9f, 1};
inline constexpr Color kDayToCome{0.42f, 0.47f, 0.62f, 1};

engine::GameObject& centred(engine::World& world, const std::string& name,
                            engine::GameObject& parent, engine::Vector2 position,
                            engine::Vector2 size);

engine::UiImage& image(engine::GameObject& o, const std::string& sprite,
                       Color tint = Color::white(), bool takesTaps = true);

engine::UiText& label(engine::GameObject& o, const std::string& value, float size,
                      Align alignment = Align::middleCenter, Color color = Color::white());

engine::GameObject& text(engine::World& world, const std::string& name, engine::GameObject& parent,
                         engine::Vector2 position, engine::Vector2 size, const std::string& value,
                         float fontSize, Align alignment = Align::middleCenter,
                         Color color = Color::white());

// Text in ink on a light button: no outline.
engine::GameObject& inkText(engine::World& world, const std::string& name,
                            engine::GameObject& parent, engine::Vector2 position,
                            engine::Vector2 size, const std::string& value, float fontSize);

// A coin picture that takes no taps.
void coin(engine::World& world, engine::GameObject& parent, engine::Vector2 position,
          engine::Vector2 size);

// A round button's art, the size of a fingertip; the caller says what a tap does.
engine::UiImage& roundButton(engine::World& world, engine::GameObject& parent,
                             const std::string& name, engine::Vector2 anchor,
                             engine::Vector2 position, const std::string& art);

// A panel of the menu: its back, its title, hidden until chosen.
engine::GameObject& panel(engine::World& world, const std::string& name, engine::GameObject& area,
                          const std::string& title);

// Panels come in from the right; the level grid and the popups pop up.
void slideIn(engine::GameObject& o);
void popIn(engine::GameObject& o);

}  // namespace game::menuUi
