#pragma once

#include <functional>
#include <vector>

namespace game {

// An SDK's event: handlers subscribe with +=, and the SDK calls them all, in the order they
// subscribed, when it raises it on the game's frame loop.
template <class... Args>
class SdkEvent {
 public:
  using Handler = std::function<void(Args...)>;

  SdkEvent& operator+=(Handler handler) {
    handlers_.push_back(std::move(handler));
    return *this;
  }
  void raise(Args... args) const {
    // Copied: a handler may subscribe another.
    const std::vector<Handler> handlers = handlers_;
    for (const Handler& h : handlers) {
      if (h) h(args...);
    }
  }
  std::size_t handlerCount() const { return handlers_.size(); }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace game
