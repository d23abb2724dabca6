#include "engine/audio/SynthWorker.h"

#include <system_error>

#include "engine/audio/AudioClip.h"

namespace engine {

SynthWorker::SynthWorker(World& /*world*/) {
  try {
    thread_ = std::thread([this] { run(); });
  } catch (const std::system_error&) {
    // No threads here (a browser build without them): render() works inline.
  }
}

SynthWorker::~SynthWorker() {
  std::deque<Job> dropped;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(queue_);
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  for (const Job& job : dropped) job.first->fill({});
}

void SynthWorker::render(std::shared_ptr<AudioClip> clip, Render render) {
  Job job(std::move(clip), std::move(render));
  if (!thread_.joinable()) {
    make(job);
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void SynthWorker::make(const Job& job) {
  std::vector<float> samples;
  try {
    samples = job.second();
  } catch (...) {
    // Out of memory, most likely: the clip plays as silence rather than not at all.
    samples.clear();
  }
  job.first->fill(std::move(samples));
}

void SynthWorker::run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    make(job);
  }
}

}  // namespace engine
