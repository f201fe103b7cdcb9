/*
 * Answers HTTPS requests with canned replies and keeps a record of each one for tests to inspect.
 * The server's threads enter through Handle(), which parses the request, records it, looks up a
 * handler by method and path, and sends that handler's reply. Tests register handlers and read the
 * records from their own thread, so one mutex guards both the handler map and the request list.
 */
#include "support/FakeHttpsService.h"

namespace testing_support {

// Returns the first field of that name. A missing field and an empty one both give an empty
// string.
std::string RecordedRequest::Field(const std::string& name) const {
  for (const auto& [k, v] : fields) {
    if (k == name) return v;
  }
  return {};
}

std::vector<std::string> RecordedRequest::FieldNames() const {
  std::vector<std::string> out;
  for (const auto& f : fields) out.push_back(f.first);
  return out;
}

// Decodes form encoding: "a+b%21" becomes "a b!". A percent sign without two characters after it
// is kept as it is.
std::string FakeHttpsService::UrlDecode(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out.push_back(' ');
    } else if (text[i] == '%' && i + 2 < text.size()) {
      out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

FakeHttpsService::FakeHttpsService(const TestCertificate& certificate) : server_(certificate) {
  auto handle = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
  // The pattern matches any path, so requests without a handler reach Handle() too and get
  // recorded.
  server_.Routes().Get(".*", handle);
  server_.Routes().Post(".*", handle);
}

// Stops the server thread while the mutex, handlers and records still exist; they are destroyed
// before server_, which is declared first.
FakeHttpsService::~FakeHttpsService() { server_.Stop(); }

bool FakeHttpsService::Start() { return server_.Start(); }

void FakeHttpsService::On(const std::string& method, const std::string& path, Handler handler) {
  std::lock_guard<std::mutex> lock(mutex_);
  handlers_[method + " " + path] = std::move(handler);
}

void FakeHttpsService::Reply(const std::string& method, const std::string& path, FakeReply reply) {
  On(method, path, [reply](const RecordedRequest&) { return reply; });
}

void FakeHttpsService::Handle(const httplib::Request& req, httplib::Response& res) {
  RecordedRequest r;
  r.method = req.method;
  r.path = req.path;
  r.target = req.target;
  r.authorization = req.get_header_value("Authorization");
  if (req.method == "POST") {
    std::size_t start = 0;
    while (start < req.body.size()) {
      std::size_t end = req.body.find('&', start);
      if (end == std::string::npos) end = req.body.size();
      const std::string pair = req.body.substr(start, end - start);
      const std::size_t eq = pair.find('=');
      // Names and values are decoded only after splitting, so an encoded & or = stays inside its
      // value. "a=1&b" gives a with "1" and b with an empty value.
      r.fields.emplace_back(UrlDecode(pair.substr(0, eq)), eq == std::string::npos
                                                               ? std::string()
                                                               : UrlDecode(pair.substr(eq + 1)));
      start = end + 1;
    }
  }
  // The handler is copied out and called without the lock, so it may itself call On() or
  // Requests(), and a slow one does not block the tests.
  Handler handler;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(r);
    auto it = handlers_.find(r.method + " " + r.path);
    if (it != handlers_.end()) handler = it->second;
  }
  FakeReply reply;
  if (handler) {
    reply = handler(r);
  } else {
    reply.status = 404;
    reply.body = "no such fake";
    reply.contentType = "text/plain";
  }
  // The request is already recorded at this point, so a test can look at it while its reply is
  // held back.
  if (reply.hold.count() > 0) server_.HoldUntilReleased(reply.hold);
  res.status = reply.status;
  res.set_content(reply.body, reply.contentType.c_str());
}

std::vector<RecordedRequest> FakeHttpsService::Requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

std::vector<RecordedRequest> FakeHttpsService::Requests(const std::string& method,
                                                        const std::string& path) const {
  std::vector<RecordedRequest> out;
  // Works on the copy that Requests() makes under the lock; locking here as well would deadlock.
  for (const RecordedRequest& r : Requests()) {
    if (r.method == method && r.path == path) out.push_back(r);
  }
  return out;
}

int FakeHttpsService::Count(const std::string& method, const std::string& path) const {
  return static_cast<int>(Requests(method, path).size());
}

std::vector<RecordedRequest> FakeHttpsService::Actions(const std::string& action) const {
  std::vector<RecordedRequest> out;
  for (const RecordedRequest& r : Requests()) {
    if (r.Field("action") == action) out.push_back(r);
  }
  return out;
}

}  // namespace testing_support
