// Rigs: built or refused with AnimationFormatError; a built one lists parents first.
#include "FuzzInput.h"
#include "engine/animation/AnimationJson.h"
#include "engine/animation/Rig.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto json = fuzz::jsonObject(data, size);
  if (!json) return 0;
  try {
    const auto rig = engine::Rig::fromJson(*json);
    const auto& bones = rig->bones();
    for (std::size_t i = 0; i < bones.size(); ++i) {
      // Bone i may name only an earlier bone or a negative index, so bone 0 can have no parent in
      // the list and a cycle is impossible.
      if (bones[i].parent >= static_cast<int>(i)) std::abort();
    }
    // An empty rig is excused, since no root index could be valid in it.
    if (!bones.empty() && (rig->root() < 0 || rig->root() >= static_cast<int>(bones.size()))) {
      std::abort();
    }
  } catch (const engine::AnimationFormatError&) {
  } catch (const nlohmann::json::exception&) {
  }
  return 0;
}
