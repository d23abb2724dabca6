/*
 * Assigns whatever the world's resources return for the path, replacing the previous sprite.
 */
#include "engine/ui/UiImage.h"

#include "engine/scene/Resources.h"
#include "engine/scene/World.h"

namespace engine {

void UiImage::setSprite(std::string_view resourcePath) {
  sprite = world().resources().asset<Sprite>(resourcePath);
}

}  // namespace engine
