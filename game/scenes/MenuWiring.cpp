/*
 * Turns controller handlers into tap actions and attaches them to buttons with a click sound. The
 * actions are closures that outlive the calls making them, so they hold their own copies of the
 * references and test those when they run. Page changes go through one shared closure, used for
 * tabs and for Escape. The world is held by plain pointer and must outlive the closures.
 */
#include "game/scenes/MenuWiring.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyboardNavigation.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Globals.h"
#include "game/flow/MenuStateScript.h"
#include "game/scenes/MixLevels.h"
#include "game/sdk/AdOverlay.h"
#include "game/services/ToastMessage.h"

#include <string>

namespace game {

MenuWiring::MenuWiring(engine::World& world, MenuStateScript& menu) : world_(world), menu_(menu) {
  engine::GameObject& clicks = world.createObject("Clicks");
  auto& source = clicks.addComponent<engine::AudioSource>();
  source.setVolume(mix::kClick);
  clickSource_ = source;
  click_ = world.resources().asset<engine::AudioClip>("Audio/Click");
}

std::function<void()> MenuWiring::withClick(std::function<void()> action) const {
  return [source = clickSource_, clip = click_, action = std::move(action)] {
    // Muting is read at each tap, so a changed setting counts at once. Only the sound is
    // conditional: the action runs even when the source or clip is missing, and it must not be
    // empty, since calling an empty std::function throws.
    if (source && clip && !Globals::statics.soundMuted) source->playOneShot(clip);
    action();
  };
}

engine::Button& MenuWiring::button(engine::GameObject& o, engine::UiImage& art,
                                   std::function<void()> action) const {
  auto& button = o.addComponent<engine::Button>();
  button.targetGraphic = art;
  button.onClick.push_back(withClick(std::move(action)));
  return button;
}

std::function<void()> MenuWiring::on(void (MenuStateScript::*handler)()) const {
  return [self = menu_, handler] {
    if (self) (self.get()->*handler)();
  };
}

std::function<void()> MenuWiring::on(void (MenuStateScript::*handler)(int), int argument) const {
  return [self = menu_, handler, argument] {
    if (self) (self.get()->*handler)(argument);
  };
}

std::function<void()> MenuWiring::showPage(int index) const {
  return [self = menu_, index, w = &world_] {
    if (!self) return;
    // The page is switched first, so that the navigation below works on the buttons now showing.
    // Clearing the selection before moving to the next makes the search start afresh and not from
    // a button on the page just left. Without a visible selection, the focus is left alone.
    self->selectionPanel(index);
    if (self->_buyItemsbtn) self->_buyItemsbtn->setActive(false);
    self->showOwnedChoice();
    engine::UiSystem& ui = w->system<engine::UiSystem>();
    if (!ui.selectionShown()) return;
    ui.setSelected(nullptr);
    ui.navigate(engine::NavigationMove::next);
  };
}

// The key is the level to win, not the locked one: key 4 says "Win level 4 to open level 5".
std::function<void()> MenuWiring::lockedTap(engine::GameObject& padlock, int key) {
  return [lock = engine::Ref<engine::GameObject>(padlock), key] {
    if (!lock) return;
    engine::TweenParams shake;
    shake.z = 28;
    shake.time = 0.5f;
    shake.easeType = engine::EaseType::easeOutElastic;
    shake.isLocal = true;
    engine::Tween::rotateFrom(*lock, shake);
    ToastMessage::say("Win level " + std::to_string(key) + " to open level " +
                      std::to_string(key + 1));
  };
}

void MenuWiring::escapeToPlayPage(engine::GameObject& canvas) const {
  auto& keys = canvas.addComponent<engine::KeyboardNavigation>();
  keys.onCancel = [self = menu_, back = showPage(kPlayPage), w = &world_] {
    if (!self || self->_selectionPanels.empty() || AdOverlay::isUp(*w)) return;
    const auto& first = self->_selectionPanels.front();
    // The first panel is taken as the play page, matching kPlayPage = 0. If it is already up,
    // Escape does nothing. The closure is called directly and not through button(), so Escape
    // makes no click.
    if (!first || !first->activeSelf()) back();
  };
}

}  // namespace game
