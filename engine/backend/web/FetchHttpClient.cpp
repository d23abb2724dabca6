/*
 * Runs HTTP requests through the browser and hands answers over in poll(), not in the browser's
 * callback. send() moves the request into a heap Call that travels as the fetch's userData;
 * ended() builds the response, finished() pairs it with its callback from underWay_ and queues
 * both in done_, and poll() runs them.
 */
#include "engine/backend/web/FetchHttpClient.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// What one fetch keeps alive until it ends: its request's texts, which the browser reads.
struct Call {
  FetchHttpClient* client = nullptr;
  HttpRequest request;
  std::vector<const char*> headers;
};

// Handles success and failure alike, and takes back the Call that send() released, so it is freed
// on return.
void ended(emscripten_fetch_t* fetch) {
  std::unique_ptr<Call> call(static_cast<Call*>(fetch->userData));
  HttpResponse response;
  response.status = fetch->status;
  if (fetch->numBytes > 0 && fetch->data) response.body.assign(fetch->data, fetch->numBytes);
  if (response.status == 0) response.error = "no answer from " + call->request.url;
  emscripten_fetch_close(fetch);
  call->client->finished(call.get(), std::move(response));
}

}  // namespace

FetchHttpClient::~FetchHttpClient() = default;

void FetchHttpClient::send(HttpRequest request, Done done) {
  auto call = std::make_unique<Call>();
  call->client = this;
  call->request = std::move(request);
  // The pointers come from the Call's own strings, which outlive send(). Names and values
  // alternate up to a closing null: one header plus a body gives five entries.
  for (const auto& [name, value] : call->request.headers) {
    call->headers.push_back(name.c_str());
    call->headers.push_back(value.c_str());
  }
  if (!call->request.body.empty()) {
    call->headers.push_back("Content-Type");
    call->headers.push_back("application/json");
  }
  call->headers.push_back(nullptr);
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strncpy(attr.requestMethod, call->request.method.c_str(), sizeof attr.requestMethod - 1);
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.requestHeaders = call->headers.data();
  if (!call->request.body.empty()) {
    attr.requestData = call->request.body.data();
    attr.requestDataSize = call->request.body.size();
  }
  attr.timeoutMSecs = static_cast<unsigned long>(call->request.timeoutSec * 1000);
  attr.onsuccess = ended;
  attr.onerror = ended;
  attr.userData = call.get();
  ++inFlight_;
  // Registered before the fetch starts, so finished() finds the entry however soon the answer
  // comes.
  underWay_.emplace_back(call.get(), std::move(done));
  Call* sent = call.release();
  emscripten_fetch(&attr, sent->request.url.c_str());
}

void FetchHttpClient::finished(void* call, HttpResponse response) {
  for (auto it = underWay_.begin(); it != underWay_.end(); ++it) {
    if (it->first != call) continue;
    done_.emplace_back(std::move(response), std::move(it->second));
    underWay_.erase(it);
    return;
  }
}

void FetchHttpClient::poll() {
  std::deque<std::pair<HttpResponse, Done>> finished;
  // Swapped out first, so a callback may call send() without disturbing this loop. The count drops
  // before the callbacks run, so pending() there leaves these answers out.
  finished.swap(done_);
  inFlight_ -= static_cast<int>(finished.size());
  for (auto& [response, done] : finished) {
    if (done) done(response);
  }
}

}  // namespace engine
