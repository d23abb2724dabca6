#pragma once

#include "engine/scene/Ref.h"

#include <functional>
#include <memory>

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class GameObject;
class UiImage;
class World;
}  // namespace engine

namespace game {

class MenuStateScript;

// What the menu's buttons do: every one clicks (unless sound is off) before it acts, and
// reaches the controller only while it lives. Making it makes the click's source.
class MenuWiring {
 public:
  static constexpr int kPlayPage = 0, kLevelsPage = 1;

  MenuWiring(engine::World& world, MenuStateScript& menu);

  // Turns `o` into a button that acts on a tap, its art lighting as it is pressed.
  engine::Button& button(engine::GameObject& o, engine::UiImage& art,
                         std::function<void()> action) const;

  // Calls a handler of the controller while it lives.
  std::function<void()> on(void (MenuStateScript::*handler)()) const;
  std::function<void()> on(void (MenuStateScript::*handler)(int), int argument) const;

  // A tab shows its page; leaving a page withdraws whatever its buy button offered and its
  // preview. Opened from the keyboard, the page's first button takes the frame, so the next
  // Enter presses it.
  std::function<void()> showPage(int index) const;

  // A locked level's tap: its padlock shakes and the toast says which win opens it.
  static std::function<void()> lockedTap(engine::GameObject& padlock, int key);

  // Escape leaves a page for the play page, unless an advert over the menu has the keys.
  void escapeToPlayPage(engine::GameObject& canvas) const;

 private:
  std::function<void()> withClick(std::function<void()> action) const;

  engine::World& world_;
  engine::Ref<MenuStateScript> menu_;
  engine::Ref<engine::AudioSource> clickSource_;
  std::shared_ptr<engine::AudioClip> click_;
};

}  // namespace game
