#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "support/LocalHttpServer.h"
#include "support/TestCertificate.h"

namespace testing_support {

// One request as the fake server saw it. The form fields keep the order in
// which the client sent them.
struct RecordedRequest {
  std::string method;
  std::string path;    // without the query
  std::string target;  // path and query as sent
  std::string authorization;
  std::vector<std::pair<std::string, std::string>> fields;

  std::string Field(const std::string& name) const;
  std::vector<std::string> FieldNames() const;
};

struct FakeReply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  // Holds the reply until the server's Release() (or this long).
  std::chrono::milliseconds hold{0};
};

// An HTTPS server on 127.0.0.1 that records every request and answers each
// from the handler registered for its method and path (404 without one).
// Handlers may be changed while it runs.
class FakeHttpsService {
 public:
  using Handler = std::function<FakeReply(const RecordedRequest&)>;

  explicit FakeHttpsService(const TestCertificate& certificate);
  ~FakeHttpsService();

  bool Start();
  std::string BaseUrl() const { return server_.BaseUrl(); }
  LocalHttpServer& server() { return server_; }

  void On(const std::string& method, const std::string& path, Handler handler);
  void Reply(const std::string& method, const std::string& path, FakeReply reply);

  std::vector<RecordedRequest> Requests() const;
  std::vector<RecordedRequest> Requests(const std::string& method, const std::string& path) const;
  int Count(const std::string& method, const std::string& path) const;
  // Form posts with this "action" field.
  std::vector<RecordedRequest> Actions(const std::string& action) const;

  static std::string UrlDecode(const std::string& text);

 private:
  void Handle(const httplib::Request& req, httplib::Response& res);

  LocalHttpServer server_;
  mutable std::mutex mutex_;
  std::map<std::string, Handler> handlers_;
  std::vector<RecordedRequest> requests_;
};

}  // namespace testing_support
