// Animator controllers: built or refused with AnimationFormatError, nothing else.
#include "FuzzInput.h"
#include "engine/animation/AnimationJson.h"
#include "engine/animation/AnimatorController.h"

// Input that is not a JSON object ends early. Both caught types count as a refusal; any other
// exception escapes and stops the fuzzer as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto json = fuzz::jsonObject(data, size);
  if (!json) return 0;
  try {
    engine::AnimatorController::fromJson(*json, nullptr);
  } catch (const engine::AnimationFormatError&) {
  } catch (const nlohmann::json::exception&) {
  }
  return 0;
}
