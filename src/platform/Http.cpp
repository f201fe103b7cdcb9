/*
 * Queues requests without sending them: Get and PostForm only store the request with its callback,
 * and Poll later ends each one with an error. Callbacks therefore run inside Poll, not inside the
 * call that made the request.
 */
#include "platform/Http.h"

#include <deque>
#include <mutex>

namespace platform {

namespace {
// A bare pointer that the client's destructor does not reset, so whoever sets it must clear it
// before the client goes.
HttpClient* g_current = nullptr;
}

struct HttpClient::Impl {
  Options options;
  std::deque<std::pair<std::shared_ptr<HttpRequest>, Callback>> finished;
};

HttpClient::HttpClient() : HttpClient(Options{}) {}
HttpClient::HttpClient(Options options) : impl_(std::make_unique<Impl>()) {
  impl_->options = std::move(options);
}
HttpClient::~HttpClient() = default;

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string&, Callback done) {
  auto req = std::make_shared<HttpRequest>();
  impl_->finished.emplace_back(req, std::move(done));
  return req;
}

std::shared_ptr<HttpRequest> HttpClient::PostForm(const std::string&, const Fields&,
                                                  Callback done) {
  auto req = std::make_shared<HttpRequest>();
  impl_->finished.emplace_back(req, std::move(done));
  return req;
}

int HttpClient::Poll() {
  int n = 0;
  while (!impl_->finished.empty()) {
    // Taken off the queue before the callback runs, so a callback may queue another request; the
    // loop then serves that one in the same Poll.
    auto [req, cb] = std::move(impl_->finished.front());
    impl_->finished.pop_front();
    req->result_.error = "not available";
    req->done_ = true;
    if (cb) cb(req->result_);
    ++n;
  }
  return n;
}

int HttpClient::Pending() const { return static_cast<int>(impl_->finished.size()); }

std::string HttpClient::UrlEncode(const std::string& text) { return text; }

std::string HttpClient::EncodeForm(const Fields& fields) {
  std::string out;
  for (const auto& [k, v] : fields) {
    // The separator goes before each pair but the first: a=1 and b=2 give a=1&b=2.
    if (!out.empty()) out += '&';
    out += UrlEncode(k) + "=" + UrlEncode(v);
  }
  return out;
}

HttpClient* HttpClient::Current() { return g_current; }
void HttpClient::SetCurrent(HttpClient* client) { g_current = client; }

}  // namespace platform
