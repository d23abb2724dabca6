// Animation clips: a clip is built or refused with AnimationFormatError, and a built one
// can be sampled anywhere along (and outside) its length.
#include "FuzzInput.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto json = fuzz::jsonObject(data, size);
  if (!json) return 0;
  try {
    const auto clip = engine::AnimationClip::fromJson(*json);
    for (const auto& track : clip->tracks()) {
      for (const float t : {-1.0f, 0.0f, clip->length() * 0.5f, clip->length(), 1e9f}) {
        engine::AnimationClip::sample(track, t);
      }
    }
  } catch (const engine::AnimationFormatError&) {
  } catch (const nlohmann::json::exception&) {
  }
  return 0;
}
