#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/scene/WorldSystem.h"

namespace engine {

class AudioClip;
class World;

// Synthesises clips on one background thread, in the order they were asked for, so a
// scene that loads its sounds shows its first frame without waiting for them. A world
// makes it on first use. It touches nothing but the clips it is handed, and when the
// world goes it finishes the clip in hand and fills the ones not begun with silence, so
// nothing waits on it for ever. Where no thread can be started it synthesises at once.
class SynthWorker final : public WorldSystem {
 public:
  using Render = std::function<std::vector<float>()>;

  explicit SynthWorker(World& world);
  ~SynthWorker() override;
  SynthWorker(const SynthWorker&) = delete;
  SynthWorker& operator=(const SynthWorker&) = delete;

  // Queues `render`; its result fills `clip`.
  void render(std::shared_ptr<AudioClip> clip, Render render);

 private:
  using Job = std::pair<std::shared_ptr<AudioClip>, Render>;

  static void make(const Job& job);
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
