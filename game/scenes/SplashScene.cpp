#include "game/scenes/SplashScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/presentation/ScreenSetup.h"
#include "game/presentation/SplashScreen.h"
#include "game/presentation/TweenRotateHelper.h"
#include "game/presentation/TweenScaleHelper.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/ServiceObjects.h"

namespace game {

void SplashScene::build(engine::World& world) {
  // Before the splash's sequence starts: its first-launch event goes through it.
  buildAnalyticsReporter(world);
  engine::GameObject& cameraObject = world.createObject("Main Camera");
  cameraObject.setTag("MainCamera");
  cameraObject.transform().setPosition({0, 0, -10});
  cameraObject.addComponent<engine::Camera>().background = {0.1f, 0.06f, 0.19f, 1};

  engine::GameObject& canvasObject = world.createObject("Canvas");
  canvasObject.addComponent<engine::Canvas>();
  canvasObject.addComponent<engine::CanvasScaler>().referenceResolution = {1280, 720};
  canvasObject.addComponent<CanvasSetting>();

  // The card lands with a quick pop and a small turn, and is settled before the menu.
  engine::GameObject& card = world.createObject("TitleCard", &canvasObject);
  auto& rect = card.addComponent<engine::RectTransform>();
  rect.sizeDelta = {1120, 576};
  auto& image = card.addComponent<engine::UiImage>();
  image.setSprite("UI/titleCard");
  image.preserveAspect = true;
  card.transform().setLocalScale({0.7f, 0.7f, 1});
  auto& pop = card.addComponent<TweenScaleHelper>();
  pop.EndPoint = {1, 1, 1};
  pop.time = 0.3f;
  pop.EaseType = engine::EaseType::easeOutBack;
  auto& turn = card.addComponent<TweenRotateHelper>();
  turn.toTransform = TweenRotateHelper::ToTransform::RotateFrom;
  turn.EndingRotation = {0, 0, -6};
  turn.time = 0.3f;
  turn.EaseType = engine::EaseType::easeOutCubic;

  world.createObject("SplashScreen").addComponent<SplashScreen>();
  // Asked for now, the menu's music is synthesised behind the title card and the menu
  // opens with it playing.
  world.resources().asset<engine::AudioClip>(MenuScene::kMusic);
}

}  // namespace game
