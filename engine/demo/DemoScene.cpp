/*
 * Builds a small scene in code: a walker that paces through a gate, a backdrop, an animated figure
 * and a panel with one button. The figure's clip calls StrikeEffects, which drives sound, sparks,
 * the counter and a short-lived HitWord, while a press of the button calls Hopper, which tweens
 * the figure. The walker stands apart and only counts its own contacts. The counter text must
 * exist before the figure is built, and the figure before the panel, because each is handed on by
 * reference.
 */
#include "engine/demo/DemoScene.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

#include <string>

namespace engine {
namespace {

// Walks back and forth across a trigger and counts the crossings.
class Pacer final : public Behaviour<Pacer> {
 public:
  // Goes up on entering a collider, not on leaving it, so one pass through the gate adds one,
  // whichever way the walker goes.
  int crossings = 0;

 protected:
  void start() override { startSequence("pace", pace()); }
  void onTriggerEnter(BoxCollider& /*other*/) override { ++crossings; }

 private:
  // Loops for good, yet each co_await suspends it until its second is over, so the frame goes on.
  // From x = -10 the first leg at 20 units a second ends near 10 and the second returns near -10,
  // passing the gate each way. The two legs must cancel out, or the walker drifts off and stops
  // meeting the gate.
  Sequence pace() {
    Body* body = gameObject().getComponent<Body>();
    while (true) {
      body->velocity = {20, 0};
      co_await seconds(1);
      body->velocity = {-20, 0};
      co_await seconds(1);
    }
  }
};

// A comic word that swells, fades out and removes itself.
class HitWord final : public Behaviour<HitWord> {
 protected:
  void start() override { startSequence("show", show()); }

 private:
  // The text is looked up once and the pointer kept across frames, so the TextMesh has to stay on
  // the object until the sequence ends.
  Sequence show() {
    auto* text = gameObject().getComponent<TextMesh>();
    // Grows by 4 a second, scaled by the frame's time rather than counted in frames: from 0.4 to
    // 1.2 is 0.8, so about 0.2 s at any usual frame rate.
    for (float size = 0.4f; size < 1.2f;
         size += 4 * static_cast<float>(world().time().deltaTime())) {
      transform().setLocalScale({size, size, size});
      co_await nextFrame();
    }
    // Alpha falls by 0.8 a second, so a word that starts opaque is gone after about 1.25 s. The
    // last step may land below zero, which ends the loop just as well.
    while (text->color.a > 0) {
      text->color.a -= 0.8f * static_cast<float>(world().time().deltaTime());
      co_await nextFrame();
    }
    // Takes the whole object, not just this behaviour; strike() keeps no reference to the words it
    // makes.
    world().destroy(gameObject());
  }
};

// Answers the clip's "Strike" event: a sound, a burst of sparks, a word, a count.
class StrikeEffects final : public Behaviour<StrikeEffects> {
 public:
  // Sparks and counter may be left unset: strike() tests each before use and skips that part.
  Ref<ParticleBurst> sparks;
  Ref<TextMesh> counter;
  AudioClipHandle sound;
  // Feeds both the counter's text and the choice of colour.
  int strikes = 0;

 protected:
  // The name has to match the clip's event exactly, as it is what ties the animation to strike().
  void declareEntryPoints(EntryPoints& entries) override {
    entries.add("Strike", [this] { strike(); });
  }

 private:
  void strike() {
    static constexpr Color kColors[] = {
        {1, 0.85f, 0.3f, 1}, {0.4f, 0.9f, 1, 1}, {1, 0.45f, 0.6f, 1}};
    // Counted before use, so the first strike reads "Strikes: 1" and takes colour 1; the third
    // takes 3 % 3 = 0, the first in the table.
    ++strikes;
    if (auto* source = gameObject().getComponent<AudioSource>()) source->playOneShot(sound);
    if (sparks) {
      sparks->startColor = kColors[strikes % 3];
      sparks->play();
    }
    if (counter) counter->text = "Strikes: " + std::to_string(strikes);
    GameObject& word = world().createObject("HitWord");
    // The word appears beside the fist that carries the sparks, or beside this object when there
    // are none. It has no parent, so the local position set below is a world position.
    const Vector3 at = sparks ? sparks->transform().position() : transform().position();
    word.transform().setLocalPosition({at.x + 1.5f, at.y + 1.8f, -1});
    word.transform().setLocalEulerAngles({0, 0, world().random().range(-15.0f, 15.0f)});
    auto& text = word.addComponent<TextMesh>();
    text.text = "POW!";
    text.font = "Comic Neue:bold";
    text.characterSize = 1.6f;
    text.color = kColors[strikes % 3];
    text.outlineWidth = 0.12f;
    text.outlineColor = {0.08f, 0.06f, 0.12f, 1};
    text.sortingOrder = 20;
    // HitWord looks for the TextMesh when it starts, so the text has to be on the object by then.
    word.addComponent<HitWord>();
  }
};

// Throws its target up and lets it bounce back down onto where it stood.
class Hopper final : public Behaviour<Hopper> {
 public:
  Ref<GameObject> target;
  // Measured in the target's local space, like the position it is added to.
  float heightUnits = 2.5f;
  float durationSec = 1.1f;

  void hop() {
    // A tap mid-hop would restart from the current height and sink the figure.
    if (!target || Tween::isTweening(*target)) return;
    // The tween is given its starting point and ends where the target stands now: a figure at
    // local y 0.3 begins at 2.8 and bounces back to 0.3. isLocal has to stay true because y is
    // worked out from localPosition.
    TweenParams params;
    params.y = target->transform().localPosition().y + heightUnits;
    params.time = durationSec;
    params.easeType = EaseType::easeOutBounce;
    params.isLocal = true;
    Tween::moveFrom(*target, params);
  }
};

SpriteRenderer& addSprite(World& w, GameObject& object, const char* path, Color color, int order) {
  auto& r = object.addComponent<SpriteRenderer>();
  r.sprite = w.resources().asset<Sprite>(path);
  r.color = color;
  r.sortingOrder = order;
  return r;
}

// Position and angle are relative to the parent, so turning one bone carries everything below it.
GameObject& bone(World& w, const char* name, GameObject& parent, Vector2 at, float degrees,
                 const char* sprite, Color color, int order) {
  GameObject& b = w.createObject(name, &parent);
  b.transform().setLocalPosition({at.x, at.y, 0});
  b.transform().setLocalEulerAngles({0, 0, degrees});
  // A null sprite makes a bare joint that just holds children, as the hips do.
  if (sprite) addSprite(w, b, sprite, color, order);
  return b;
}

TextMesh& addText(World& w, const char* name, Vector3 at, std::string text, float size,
                  TextAnchor anchor, int order, GameObject* parent = nullptr) {
  GameObject& o = w.createObject(name, parent);
  o.transform().setLocalPosition(at);
  auto& t = o.addComponent<TextMesh>();
  t.text = std::move(text);
  t.characterSize = size;
  t.anchor = anchor;
  t.sortingOrder = order;
  // Keeps the outline in proportion to the letters: size 0.8 gives 0.048.
  t.outlineWidth = size * 0.06f;
  t.outlineColor = {0.05f, 0.05f, 0.1f, 1};
  return t;
}

// The sprites here share sorting order 0 and are set apart by z: sun 30, hills 20 to 18, ground 5,
// with the camera at -10.
void buildScenery(World& w) {
  GameObject& camera = w.createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.transform().setLocalPosition({0, 5, -10});
  auto& cam = camera.addComponent<Camera>();
  cam.orthographicSize = 7;
  cam.background = {0.13f, 0.15f, 0.24f, 1};

  GameObject& sun = w.createObject("Sun");
  sun.transform().setLocalPosition({-7, 9, 30});
  sun.transform().setLocalScale({1.4f, 1.4f, 1});
  addSprite(w, sun, "Demo/sun", {1, 0.78f, 0.42f, 1}, 0);
  // For i = 0, 1, 2 the hills stand at x -10, 0, 10 and z 20, 19, 18, with heights 0.9, 1.15, 0.9,
  // so the middle one is tallest.
  for (int i = 0; i < 3; ++i) {
    GameObject& hill = w.createObject("Hill");
    hill.transform().setLocalPosition(
        {-10 + 10.0f * static_cast<float>(i), 0, 20.0f - static_cast<float>(i)});
    hill.transform().setLocalScale({1.2f, 0.9f + 0.25f * static_cast<float>(i % 2), 1});
    addSprite(w, hill, "Demo/hill", {0.22f, 0.27f + 0.04f * static_cast<float>(i), 0.42f, 1}, 0);
  }
  GameObject& ground = w.createObject("Ground");
  ground.transform().setLocalPosition({0, 0.5f, 5});
  ground.transform().setLocalScale({1, 1.5f, 1});
  addSprite(w, ground, "Demo/ground", {0.42f, 0.37f, 0.35f, 1}, 0);
}

// A figure of nine jointed parts; the front arm is the clip's two bones.
GameObject& buildFigure(World& w, TextMesh& counter) {
  const Color skin{0.96f, 0.94f, 0.9f, 1};
  // Darker tone for the limbs on the far side. They also take the lowest sorting orders (back arm
  // 0, back leg 1), below the front leg 2, torso 3, head 4 and front arm 5.
  const Color shade{0.72f, 0.7f, 0.68f, 1};
  GameObject& figure = w.createObject("Figure");
  figure.transform().setLocalPosition({-4, 0.3f, 0});
  figure.transform().setLocalScale({0.85f, 0.85f, 1});
  // Root joint of the body: the legs and the torso hang from it, so moving it moves them all.
  GameObject& hips = bone(w, "hips", figure, {0, 5.4f}, 0, nullptr, skin, 0);
  GameObject& legBack = bone(w, "legUpperBack", hips, {0, 0}, -18, "Demo/limb", shade, 1);
  bone(w, "legLowerBack", legBack, {0, -2.5f}, -8, "Demo/limb", shade, 1);
  GameObject& legFront = bone(w, "legUpper", hips, {0, 0}, 22, "Demo/limb", skin, 2);
  bone(w, "legLower", legFront, {0, -2.5f}, -28, "Demo/limb", skin, 2);
  GameObject& torso = bone(w, "torso", hips, {0, 0}, -6, "Demo/torso", skin, 3);
  bone(w, "head", torso, {0, 3.3f}, 6, "Demo/head", skin, 4);
  GameObject& armBack = bone(w, "armUpperBack", torso, {0, 3.0f}, -35, "Demo/limb", shade, 0);
  bone(w, "armLowerBack", armBack, {0, -2.5f}, 60, "Demo/limb", shade, 0);
  GameObject& arm = bone(w, "armUpper", torso, {0, 3.0f}, -20, "Demo/limb", skin, 5);
  // Angles add up down the chain: torso -6, upper arm -20 and forearm 30 leave the forearm at 4
  // degrees in the rest pose.
  GameObject& forearm = bone(w, "armLower", arm, {0, -2.5f}, 30, "Demo/limb", skin, 5);

  // A child of the forearm, so the sparks, and the word placed from them, start wherever the arm
  // has swung.
  GameObject& fist = w.createObject("fist", &forearm);
  fist.transform().setLocalPosition({0, -2.6f, 0});
  auto& sparks = fist.addComponent<ParticleBurst>();
  sparks.sprite = w.resources().asset<Sprite>("Demo/spark");
  sparks.count = 28;
  sparks.size = 0.45f;
  sparks.lifetimeSec = 1.3f;
  sparks.minSpeed = 3;
  sparks.maxSpeed = 8;
  sparks.gravity = 6;
  // Above the figure's highest order, 5, and below the word's 20.
  sparks.sortingOrder = 10;

  // Has to sit on the same object as StrikeEffects, which looks the source up there at each
  // strike.
  figure.addComponent<AudioSource>();
  auto& effects = figure.addComponent<StrikeEffects>();
  effects.sparks = &sparks;
  effects.counter = &counter;
  effects.sound = w.resources().asset<AudioClip>("Demo/strike");
  figure.addComponent<Animator>().controllerPath = "Demo/figure";
  return figure;
}

// The anchor doubles as the pivot, so a rect is placed by the same corner or edge it is tied to.
// The panel, with anchor {1, 1} and position {-40, -40}, has its top-right corner 40 units in from
// the canvas's on both axes.
RectTransform& addRect(World& w, const char* name, GameObject& parent, Vector2 anchor,
                       Vector2 position, Vector2 size) {
  GameObject& o = w.createObject(name, &parent);
  auto& rect = o.addComponent<RectTransform>();
  rect.setAnchors(anchor);
  rect.pivot = anchor;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

UiText& addUiText(GameObject& o, std::string text, float size, Color color) {
  auto& t = o.addComponent<UiText>();
  t.text = std::move(text);
  t.fontSize = size;
  t.alignment = UiText::Alignment::middleCenter;
  t.color = color;
  return t;
}

// An interface canvas over the world: a panel in the top-right corner whose button
// makes the figure hop.
void buildPanel(World& w, GameObject& figure) {
  GameObject& canvasObject = w.createObject("Canvas");
  canvasObject.addComponent<Canvas>();
  auto& scaler = canvasObject.addComponent<CanvasScaler>();
  scaler.referenceResolution = {1280, 720};
  scaler.matchWidthOrHeight = 1;

  RectTransform& panel = addRect(w, "Panel", canvasObject, {1, 1}, {-40, -40}, {320, 170});
  auto& panelImage = panel.gameObject().addComponent<UiImage>();
  panelImage.setSprite("Demo/panel");
  panelImage.color = {0.08f, 0.1f, 0.18f, 0.9f};
  GameObject& title =
      addRect(w, "PanelTitle", panel.gameObject(), {0.5f, 1}, {0, -14}, {300, 44}).gameObject();
  addUiText(title, "Interface panel", 26, {0.85f, 0.9f, 1, 1});

  // Measured from the panel's lower edge: the button covers 22 to 96 of its 170 units, and the
  // title 112 to 156, so they do not overlap.
  GameObject& button =
      addRect(w, "HopButton", panel.gameObject(), {0.5f, 0}, {0, 22}, {200, 74}).gameObject();
  auto& buttonImage = button.addComponent<UiImage>();
  buttonImage.setSprite("Demo/button");
  buttonImage.color = {1, 0.72f, 0.25f, 1};
  auto& hopper = button.addComponent<Hopper>();
  hopper.target = &figure;
  auto& press = button.addComponent<Button>();
  press.targetGraphic = &buttonImage;
  // Holds a Ref, not a plain reference, so a press can test that the hopper is still there.
  press.onClick.push_back([hop = Ref<Hopper>(&hopper)] {
    if (hop) hop->hop();
  });
  // The same size as the button and centred on it, so the text sits in its middle.
  GameObject& label = addRect(w, "HopLabel", button, {0.5f, 0.5f}, {0, 0}, {200, 74}).gameObject();
  addUiText(label, "HOP", 34, {0.15f, 0.1f, 0.05f, 1});
}

}  // namespace

void DemoScene::registerIn(World& world) {
  world.scenes().registerScene(std::string(kName), [](World& w) {
    GameObject& gate = w.createObject("Gate");
    gate.addComponent<BoxCollider>().size = {0.5f, 4};
    GameObject& walker = w.createObject("Walker");
    walker.transform().setLocalPosition({-10, 0, 0});
    // Pacer sets the velocity of this Body as soon as its sequence runs, without testing for null,
    // so the walker cannot do without it.
    walker.addComponent<Body>();
    walker.addComponent<BoxCollider>().size = {1, 2};
    walker.addComponent<Pacer>();

    buildScenery(w);
    addText(w, "Title", {-11.6f, 11.6f, -3}, "Engine demo", 0.8f, TextAnchor::upperLeft, 40);
    // Kept by reference because StrikeEffects rewrites this text; the words before the number
    // match the ones it writes.
    TextMesh& counter =
        addText(w, "Counter", {-11.6f, 10.4f, -3}, "Strikes: 0", 0.6f, TextAnchor::upperLeft, 40);
    counter.color = {1, 0.85f, 0.4f, 1};
    GameObject& figure = buildFigure(w, counter);
    buildPanel(w, figure);
  });
}

}  // namespace engine
