#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
  std::string method = "GET";  // GET, POST, PUT
  std::string url;             // http://host:port/path?query
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;  // sent as application/json when not empty
  double timeoutSec = 10;
};

struct HttpResponse {
  // The HTTP status; 0 when no answer came (no connection, refused, timed out).
  int status = 0;
  std::string body;
  // One sentence when no answer came.
  std::string error;
  // From a Retry-After header, in seconds; -1 when there is none.
  double retryAfterSec = -1;
};

// Asks servers over HTTP without ever holding up the frame: send() returns at once, the
// request goes out elsewhere (a worker thread, the browser's fetch), and its callback runs
// later inside poll(), which the frame loop calls, so callbacks see the game's one thread.
class HttpClient {
 public:
  using Done = std::function<void(const HttpResponse&)>;

  virtual ~HttpClient() = default;

  virtual void send(HttpRequest request, Done done) = 0;
  // Runs the callbacks of the requests that finished since the last call.
  virtual void poll() = 0;
  // Requests sent whose callbacks have not run yet.
  virtual int pending() const = 0;
  // At the end of the process only: waits up to `maxSec` for the requests under way to
  // finish, then runs their callbacks. True when none is left.
  virtual bool drain(double maxSec) = 0;
};

// "http://host:port" and "/path?query" of an address; false when it is not an http(s) one.
bool splitUrl(const std::string& url, std::string& origin, std::string& path);

}  // namespace engine
