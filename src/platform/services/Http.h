#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct HttpResult {
  bool ok = false;    // transport succeeded and the status is 2xx
  long status = 0;    // HTTP status, 0 when no response arrived
  std::string body;   // response body
  std::string error;  // why it failed, for the log; empty when ok
};

// One request in flight. IsDone() turns true on the main thread, in the
// frame that delivers the result, right before the callback runs.
class HttpRequest {
 public:
  bool IsDone() const { return done_; }
  const HttpResult& Result() const { return result_; }

 private:
  friend class HttpClient;
  bool done_ = false;
  HttpResult result_;
};

// GET and url-encoded form POST over libcurl on a worker thread. HTTPS
// certificates are verified. Results are handed back by Poll(), which the
// engine calls once per frame on the main thread; callbacks run there.
class HttpClient {
 public:
  using Callback = std::function<void(const HttpResult&)>;
  using Fields = std::vector<std::pair<std::string, std::string>>;

  // What one request may add to the client's options.
  struct RequestOptions {
    // Extra request headers ("Authorization", ...). libcurl drops an
    // Authorization header when a redirect leaves the host.
    Fields headers;
    // Replies larger than this fail; 0 keeps the client's limit.
    std::size_t maxBodyBytes = 0;
  };

  struct Options {
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    std::string caFile;                          // extra CA bundle (tests); empty: the system's
    std::size_t maxBodyBytes = 8 * 1024 * 1024;  // larger replies fail
    // Every request fails at the next Poll() without reaching the network:
    // a recorded or replayed session must not depend on what servers say
    // or on when they say it.
    bool offline = false;
  };

  HttpClient();
  explicit HttpClient(Options options);
  ~HttpClient();  // cancels what is in flight; no callback runs after it
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  std::shared_ptr<HttpRequest> Get(const std::string& url, Callback done = {});
  std::shared_ptr<HttpRequest> PostForm(const std::string& url, const Fields& fields,
                                        Callback done = {});
  std::shared_ptr<HttpRequest> Get(const std::string& url, const RequestOptions& request,
                                   Callback done);
  std::shared_ptr<HttpRequest> PostForm(const std::string& url, const Fields& fields,
                                        const RequestOptions& request, Callback done);

  // Delivers finished results on the calling thread. Returns how many.
  int Poll();
  // Requests started and not yet delivered.
  int Pending() const;

  static std::string UrlEncode(const std::string& text);
  static std::string EncodeForm(const Fields& fields);

  static HttpClient* Current();
  static void SetCurrent(HttpClient* client);

 private:
  std::shared_ptr<HttpRequest> Submit(const std::string& url, bool post, std::string form,
                                      const RequestOptions& request, Callback done);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
