/*
 * Supplies the builders that furnish an empty root object as an enemy, a hit text or a direction
 * arrow. registerTemplates() files each builder under a path, and has to run before anything asks
 * for those paths. The builders take the world and root as arguments and capture nothing, so they
 * share no state.
 */
#include "game/scenes/Templates.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/combat/CharacterController.h"
#include "game/combat/HitText.h"
#include "game/presentation/CorpseLook.h"
#include "game/scenes/FighterBuilder.h"

namespace game {
namespace {

// buildFighter() must come first: the loop and the collider lookup work on the parts it has made,
// and sprites added to the root later would miss the shift in sorting order.
void buildEnemy(engine::World& world, engine::GameObject& root, const FighterLook& look) {
  CharacterController& fighter = buildFighter(world, root, look);
  fighter.isPlayer = false;
  // Enemies draw under the player so two figures never interleave their parts.
  for (auto* part : root.getComponentsInChildren<engine::SpriteRenderer>())
    part->sortingOrder -= 30;
  if (auto* collider = fighter.bodyCollider()) collider->isTrigger = true;
  root.addComponent<CorpseLook>().fighter = fighter;
}

// The world goes unused, but the parameter keeps the signature registerTemplate() expects, so the
// function can be registered without a lambda.
void buildHitText(engine::World& /*world*/, engine::GameObject& root) {
  auto& text = root.addComponent<engine::TextMesh>();
  text.text = "POW!";
  text.font = "Comic Neue:bold";
  text.characterSize = 5.5f;
  text.color = {1.0f, 0.86f, 0.12f, 1};
  // A thick dark rim reads on every fighter colour and backdrop.
  text.outlineWidth = 0.8f;
  text.outlineColor = {0.07f, 0.03f, 0.02f, 1};
  text.sortingOrder = 50;
  root.addComponent<HitText>();
}

// One arrow picture serves all three indicators: 0 leaves it as drawn, while 90 and -90 turn it a
// quarter either way about z.
void buildIndicator(engine::World& world, engine::GameObject& root, float angle) {
  auto& sprite = root.addComponent<engine::SpriteRenderer>();
  sprite.sprite = world.resources().asset<engine::Sprite>("UI/arrowRight");
  root.transform().setLocalEulerAngles({0, 0, angle});
}

}  // namespace

void registerTemplates(engine::World& world) {
  engine::Resources& res = world.resources();
  // Left enemies in a dark crimson, right enemies in a deep violet; the right side's carry
  // a portrait over their heads.
  res.registerTemplate("Prefabs/Character1", [](engine::World& w, engine::GameObject& root) {
    buildEnemy(w, root, {{0.78f, 0.16f, 0.18f, 1}, false, 0});
  });
  res.registerTemplate("Prefabs/Character-1", [](engine::World& w, engine::GameObject& root) {
    buildEnemy(w, root, {{0.45f, 0.22f, 0.72f, 1}, true, 1});
  });
  res.registerTemplate("Prefabs/hitText", buildHitText);
  res.registerTemplate("Prefabs/down",
                       [](engine::World& w, engine::GameObject& r) { buildIndicator(w, r, -90); });
  res.registerTemplate("Prefabs/both",
                       [](engine::World& w, engine::GameObject& r) { buildIndicator(w, r, 0); });
  res.registerTemplate("Prefabs/up",
                       [](engine::World& w, engine::GameObject& r) { buildIndicator(w, r, 90); });
}

}  // namespace game
