/*
 * Runs HttpClient against a local server, over plain HTTP and TLS, and checks what it reports for
 * replies, failures and refusals. A request stays pending until a Poll delivers it, and its
 * callback runs inside that Poll on the polling thread, so the tests start their requests and then
 * poll until IsDone. The server's handlers mostly send back what they received, which shows what
 * really arrived. The /slow handler holds its reply until released, which gives the time-out and
 * destructor tests a request that is still unanswered.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/Http.h"
#include "support/LocalHttpServer.h"
#include "support/TempDir.h"
#include "support/TestCertificate.h"

using platform::HttpClient;
using platform::HttpRequest;
using platform::HttpResult;
using testing_support::LocalHttpServer;
using testing_support::RefusingPort;
using testing_support::TempDir;
using testing_support::TestCertificate;

namespace {

using namespace std::chrono_literals;

// Polls like the frame loop until the request is delivered; the bound only
// turns a hang into a failure.
bool PollUntilDone(HttpClient& client, const HttpRequest& request) {
  // 3000 rounds of 5 ms are at least 15 s, well over the 5 s total limit the failure tests set.
  // Each Poll may also deliver the client's other requests, so waiting for one can complete
  // several.
  for (int frame = 0; frame < 3000 && !request.IsDone(); ++frame) {
    client.Poll();
    if (!request.IsDone()) std::this_thread::sleep_for(5ms);
  }
  return request.IsDone();
}

// Called before Start by each user, so the routes are in place when the first request comes in.
// The /slow handler keeps a reference to server.
void AddRoutes(LocalHttpServer& server) {
  auto& routes = server.Routes();
  routes.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("hello world", "text/plain");
  });
  routes.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.get_param_value("q"), "text/plain");
  });
  // Replies with the fields as the server decoded them, so a test compares meaning and not the
  // encoded bytes.
  routes.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
    nlohmann::json fields = nlohmann::json::object();
    for (const auto& [name, value] : req.params) fields[name] = value;
    nlohmann::json reply = {{"fields", fields},
                            {"contentType", req.get_header_value("Content-Type")}};
    res.set_content(reply.dump(), "application/json");
  });
  routes.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("not here", "text/plain");
  });
  routes.Get("/moved",
             [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
  // A redirect that leaves HTTP. If it were followed, a file of this machine would come back as
  // the reply.
  routes.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("file:///etc/hostname");
  });
  routes.Get("/big", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(64 * 1024, 'x'), "text/plain");
  });
  // A header that was not sent reads as empty, so a request with neither of them gets just "|".
  routes.Get("/headers", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.get_header_value("Authorization") + "|" + req.get_header_value("X-Extra"),
                    "text/plain");
  });
  routes.Post("/headers", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.get_header_value("Authorization") + "|" + req.body, "text/plain");
  });
  routes.Get("/slow", [&server](const httplib::Request&, httplib::Response& res) {
    // The 20 s limit is longer than the tests wait on this route, yet keeps a test that never
    // releases from blocking the server for good.
    server.HoldUntilReleased(20s);
    res.set_content("late", "text/plain");
  });
}

class HttpClientTest : public testing::Test {
 protected:
  void SetUp() override {
    AddRoutes(server_);
    // A fatal failure in SetUp keeps the test body from running against a server that isn't there.
    ASSERT_TRUE(server_.Start());
  }
  std::string Url(const std::string& path) const { return server_.BaseUrl() + path; }

  LocalHttpServer server_;
};

TEST_F(HttpClientTest, GetIsDeliveredByPollOnTheCallingThread) {
  HttpClient client;
  std::thread::id callbackThread;
  int calls = 0;
  HttpResult seen;
  auto request = client.Get(Url("/hello"), [&](const HttpResult& r) {
    ++calls;
    callbackThread = std::this_thread::get_id();
    seen = r;
  });
  // Nothing has polled yet, so the request is still pending even if the server has already
  // answered.
  EXPECT_EQ(client.Pending(), 1);
  EXPECT_FALSE(request->IsDone());
  ASSERT_TRUE(PollUntilDone(client, *request));

  EXPECT_EQ(calls, 1);
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
  EXPECT_TRUE(seen.ok);
  EXPECT_EQ(seen.status, 200);
  EXPECT_EQ(seen.body, "hello world");
  EXPECT_TRUE(seen.error.empty());
  EXPECT_EQ(request->Result().body, "hello world");
  EXPECT_EQ(client.Pending(), 0);
  // A delivered request is forgotten: a further Poll has nothing to hand over and the callback is
  // not run again.
  EXPECT_EQ(client.Poll(), 0);
  EXPECT_EQ(calls, 1);
}

// Names and values with characters that mean something in a form: & and = separate, + can stand
// for a space and % starts an escape. Multi-byte text, line ends, an empty value and a name with a
// space are there as well.
const HttpClient::Fields kAwkwardFields = {
    {"action", "get"},
    {"name", "Ann & Bob"},
    {"equation", "a=b+c"},
    {"plus", "1+1 = 2"},
    {"percent", "100%"},
    {"utf8", "Grüße 勇者 ✓"},
    {"empty", ""},
    {"space key", "x"},
    {"lines", "one\ntwo\r\n"},
    {"reserved", "/?#[]@!$'()*,;:"},
    {"tilde-dot_", "~._-"},
};

TEST_F(HttpClientTest, FormPostFieldsArriveIntactAndJsonReplyParses) {
  HttpClient client;
  nlohmann::json parsed;
  std::thread::id callbackThread;
  auto request = client.PostForm(Url("/form"), kAwkwardFields, [&](const HttpResult& r) {
    callbackThread = std::this_thread::get_id();
    // A failed ASSERT leaves just this callback, not the test; parsed then stays null and the
    // is_object check below stops the test.
    ASSERT_TRUE(r.ok) << r.error;
    parsed = nlohmann::json::parse(r.body);
  });
  ASSERT_TRUE(PollUntilDone(client, *request));
  EXPECT_EQ(callbackThread, std::this_thread::get_id());

  ASSERT_TRUE(parsed.is_object());
  EXPECT_EQ(parsed["contentType"], "application/x-www-form-urlencoded");
  // The names in the list are all different, so the map loses none of them. The order of the
  // fields is not compared here.
  const std::map<std::string, std::string> expected(kAwkwardFields.begin(), kAwkwardFields.end());
  using FieldMap = std::map<std::string, std::string>;
  EXPECT_EQ(parsed["fields"].get<FieldMap>(), expected);
}

TEST_F(HttpClientTest, QueryTextEncodedForAGetArrivesIntact) {
  HttpClient client;
  for (const auto& [name, value] : kAwkwardFields) {
    // The value goes into the address by hand, so it must be encoded first; a bare & would end q
    // early.
    auto request = client.Get(Url("/echo?q=" + HttpClient::UrlEncode(value)));
    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_TRUE(request->Result().ok) << name;
    EXPECT_EQ(request->Result().body, value) << name;
  }
}

TEST(HttpClientEncodingTest, FormEncodingKeepsOrderAndEscapesEverythingReserved) {
  // A space becomes %20 and not +, and a real + becomes %2B, so the two can't be confused. The é
  // is two bytes in UTF-8 and each is escaped on its own; an empty value still keeps its "e=".
  EXPECT_EQ(HttpClient::EncodeForm({{"a b", "1+2"}, {"x", "&="}, {"u", "é"}, {"e", ""}}),
            "a%20b=1%2B2&x=%26%3D&u=%C3%A9&e=");
  EXPECT_EQ(HttpClient::EncodeForm({}), "");
  EXPECT_EQ(HttpClient::UrlEncode("AZaz09-._~"), "AZaz09-._~");
  // The length is given because the text starts with a zero byte, which would otherwise end it.
  EXPECT_EQ(HttpClient::UrlEncode(std::string("\0\xff", 2)), "%00%FF");
}

TEST_F(HttpClientTest, StatusOutside2xxIsAFailureWithItsBodyAndRedirectsAreFollowed) {
  HttpClient client;
  auto missing = client.Get(Url("/missing"));
  auto moved = client.Get(Url("/moved"));
  ASSERT_TRUE(PollUntilDone(client, *missing));
  ASSERT_TRUE(PollUntilDone(client, *moved));

  // A 404 is not ok, yet its status and body are kept for the caller and an error text is filled
  // in.
  EXPECT_FALSE(missing->Result().ok);
  EXPECT_EQ(missing->Result().status, 404);
  EXPECT_EQ(missing->Result().body, "not here");
  EXPECT_FALSE(missing->Result().error.empty());

  EXPECT_TRUE(moved->Result().ok) << moved->Result().error;
  EXPECT_EQ(moved->Result().status, 200);
  EXPECT_EQ(moved->Result().body, "hello world");
}

TEST_F(HttpClientTest, ReplyLargerThanTheCapFails) {
  HttpClient::Options options;
  // /big sends 65536 bytes, 64 times this cap. The body is dropped whole rather than cut at the
  // cap, and the small reply on the same client must still succeed.
  options.maxBodyBytes = 1024;
  HttpClient client(options);
  auto big = client.Get(Url("/big"));
  auto small = client.Get(Url("/hello"));
  ASSERT_TRUE(PollUntilDone(client, *big));
  ASSERT_TRUE(PollUntilDone(client, *small));
  EXPECT_FALSE(big->Result().ok);
  EXPECT_TRUE(big->Result().body.empty());
  EXPECT_NE(big->Result().error.find("larger"), std::string::npos) << big->Result().error;
  EXPECT_TRUE(small->Result().ok);
}

TEST_F(HttpClientTest, ManyRequestsEachDeliveredOnceAndCallbacksMayStartMore) {
  HttpClient client;
  constexpr int kCount = 20;
  std::vector<int> calls(kCount, 0);
  std::vector<std::shared_ptr<HttpRequest>> requests;
  std::shared_ptr<HttpRequest> followUp;
  for (int i = 0; i < kCount; ++i) {
    // i is copied because the callback runs long after this turn of the loop; the rest is captured
    // by reference and outlives the polling.
    requests.push_back(client.Get(Url("/echo?q=" + std::to_string(i)), [&, i](const HttpResult& r) {
      ++calls[i];
      EXPECT_EQ(r.body, std::to_string(i));
      // Runs inside Poll, so the client has to accept a new request while it is handing out
      // finished ones.
      if (i == 0) followUp = client.Get(Url("/hello"));
    }));
  }
  EXPECT_EQ(client.Pending(), kCount);
  for (auto& request : requests) ASSERT_TRUE(PollUntilDone(client, *request));
  ASSERT_NE(followUp, nullptr);
  ASSERT_TRUE(PollUntilDone(client, *followUp));
  EXPECT_EQ(followUp->Result().body, "hello world");
  for (int i = 0; i < kCount; ++i) EXPECT_EQ(calls[i], 1) << i;
  EXPECT_EQ(client.Pending(), 0);
}

TEST_F(HttpClientTest, DestructorReturnsWhileAReplyIsStillOutstandingAndCallsNothing) {
  bool called = false;
  std::shared_ptr<HttpRequest> request;
  {
    HttpClient client;  // long default timeouts
    request = client.Get(Url("/slow"), [&](const HttpResult&) { called = true; });
    // Waits until the handler is really holding the request, so the client is destroyed with a
    // reply outstanding and not before anything was sent.
    ASSERT_TRUE(server_.WaitUntilHeld(1, 10s));
  }
  // Had the destructor waited for the reply, the handler would have timed out by now.
  EXPECT_EQ(server_.Held(), 1);
  EXPECT_FALSE(called);
  // The request object outlives its client through this pointer. It must read as done and failed,
  // though its callback was never run, or a caller still watching it would wait forever.
  EXPECT_TRUE(request->IsDone());
  EXPECT_FALSE(request->Result().ok);
  // Lets the held handler finish, so shutting the server down need not wait out the 20 s.
  server_.Release();
}

// One way for a request to fail. setUp is a plain function pointer, so the cases can't capture
// anything and put what they create into the world they are given.
struct FailureCase {
  const char* name;
  const char* reason;  // part of the error text, so the failure is the intended one
  // Builds the servers it needs and returns the URL and client options.
  std::string (*setUp)(struct FailureWorld& world, HttpClient::Options& options);
};

// Owns the servers, certificate and folder of one case, so they last until the request has ended.
// The test declares it before the client, which is therefore destroyed first.
struct FailureWorld {
  TempDir dir;
  std::unique_ptr<RefusingPort> refusing;
  std::unique_ptr<TestCertificate> certificate;
  std::unique_ptr<LocalHttpServer> server;

  // The name given decides which host the certificate is valid for, so a case can ask for one that
  // doesn't match 127.0.0.1. EXPECT is used because ASSERT can't return from a function with a
  // result.
  std::string StartTls(const std::string& subjectAltName) {
    certificate = std::make_unique<TestCertificate>(subjectAltName);
    server = std::make_unique<LocalHttpServer>(*certificate);
    AddRoutes(*server);
    EXPECT_TRUE(server->Start());
    return server->BaseUrl();
  }
  std::string StartPlain() {
    server = std::make_unique<LocalHttpServer>();
    AddRoutes(*server);
    EXPECT_TRUE(server->Start());
    return server->BaseUrl();
  }
  // Needs StartTls to have run first, as the certificate is null until then.
  std::string CaFile() {
    const auto path = dir.path() / "ca.pem";
    certificate->WriteCaFile(path);
    return path.string();
  }
};

class HttpFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(HttpFailureTest, EndsInAFailureDeliveredByPoll) {
  FailureWorld world;
  HttpClient::Options options;
  // Limits that keep a case from hanging. They are set before setUp so that a case can override
  // them, as TimeOut does with 300 ms.
  options.connectTimeoutMs = 2000;
  options.totalTimeoutMs = 5000;
  // Has to come before the client is built, since the options are handed over in its constructor.
  const std::string url = GetParam().setUp(world, options);

  HttpClient client(options);
  std::thread::id callbackThread;
  int calls = 0;
  auto request = client.Get(url, [&](const HttpResult&) {
    ++calls;
    callbackThread = std::this_thread::get_id();
  });
  ASSERT_TRUE(PollUntilDone(client, *request));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
  EXPECT_FALSE(request->Result().ok);
  // Checking the reason keeps a case from passing on some other failure, such as a server that
  // didn't start.
  EXPECT_NE(request->Result().error.find(GetParam().reason), std::string::npos)
      << request->Result().error;
  EXPECT_EQ(client.Pending(), 0);
  // Frees the handler that the TimeOut case leaves held; cases without a server have nothing to
  // release.
  if (world.server) world.server->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HttpFailureTest,
    testing::Values(
        FailureCase{"RefusedConnection", "connect",
                    [](FailureWorld& w, HttpClient::Options&) {
                      // Stored in the world so that it lives until the refused request is over.
                      w.refusing = std::make_unique<RefusingPort>();
                      return "http://127.0.0.1:" + std::to_string(w.refusing->port()) + "/hello";
                    }},
        FailureCase{"TimeOut", "timed out",
                    [](FailureWorld& w, HttpClient::Options& o) {
                      o.totalTimeoutMs = 300;
                      return w.StartPlain() + "/slow";
                    }},
        FailureCase{"UntrustedCertificate", "certificate",
                    [](FailureWorld& w, HttpClient::Options&) {
                      // The certificate names the right address, but no CA file is set, so its
                      // unknown issuer is what must fail.
                      return w.StartTls("IP:127.0.0.1") + "/hello";
                    }},
        FailureCase{"CertificateForAnotherHost", "host name",
                    [](FailureWorld& w, HttpClient::Options& o) {
                      // The reverse of the case before: the issuer is made known through the CA
                      // file, which leaves the host name as the mismatch.
                      const std::string base = w.StartTls("DNS:elsewhere.invalid");
                      o.caFile = w.CaFile();
                      return base + "/hello";
                    }},
        FailureCase{
            "RedirectToAFile", "Protocol",
            [](FailureWorld& w, HttpClient::Options&) { return w.StartPlain() + "/to-file"; }},
        FailureCase{"NotHttp", "Protocol",
                    [](FailureWorld&, HttpClient::Options&) {
                      // The same scheme as in the redirect case, this time asked for directly.
                      return std::string("file:///etc/hostname");
                    }},
        FailureCase{"Malformed", "URL",
                    [](FailureWorld&, HttpClient::Options&) { return std::string("::nonsense"); }}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(HttpTlsTest, TrustedCertificateSucceedsForGetAndPost) {
  TempDir dir;
  TestCertificate certificate;
  LocalHttpServer server(certificate);
  AddRoutes(server);
  ASSERT_TRUE(server.Start());
  const auto caFile = dir.path() / "ca.pem";
  certificate.WriteCaFile(caFile);

  HttpClient::Options options;
  // What turns the untrusted case into a success: the server's own issuer is named, so the check
  // passes without being switched off.
  options.caFile = caFile.string();
  HttpClient client(options);
  auto get = client.Get(server.BaseUrl() + "/hello");
  auto post = client.PostForm(server.BaseUrl() + "/form", {{"k", "v & w"}});
  ASSERT_TRUE(PollUntilDone(client, *get));
  ASSERT_TRUE(PollUntilDone(client, *post));
  EXPECT_TRUE(get->Result().ok) << get->Result().error;
  EXPECT_EQ(get->Result().body, "hello world");
  ASSERT_TRUE(post->Result().ok) << post->Result().error;
  EXPECT_EQ(nlohmann::json::parse(post->Result().body)["fields"]["k"], "v & w");
}

TEST_F(HttpClientTest, RequestHeadersAndARequestsOwnReplyCapGoWithThatRequestOnly) {
  HttpClient client;
  HttpClient::RequestOptions withToken;
  withToken.headers = {{"Authorization", "Bearer abc"}, {"X-Extra", "1"}};
  // The empty braces are an absent callback; the outcome is read from the request afterwards.
  auto get = client.Get(Url("/headers"), withToken, {});
  auto post = client.PostForm(Url("/headers"), {{"a", "b"}}, withToken, {});
  auto plain = client.Get(Url("/headers"));
  HttpClient::RequestOptions small;
  // Set for one request on a client with default options, so the same /big reply must fail here
  // and pass for the request after it.
  small.maxBodyBytes = 1024;
  auto capped = client.Get(Url("/big"), small, {});
  auto uncapped = client.Get(Url("/big"));
  // The list holds pointers to the shared pointers, so the first star gives the pointer and the
  // second the request.
  for (auto* r : {&get, &post, &plain, &capped, &uncapped}) ASSERT_TRUE(PollUntilDone(client, **r));
  EXPECT_EQ(get->Result().body, "Bearer abc|1");
  EXPECT_EQ(post->Result().body, "Bearer abc|a=b");
  EXPECT_EQ(plain->Result().body, "|");
  EXPECT_FALSE(capped->Result().ok);
  EXPECT_EQ(capped->Result().error, "response larger than 1024 bytes");
  EXPECT_TRUE(uncapped->Result().ok);
}

TEST_F(HttpClientTest, AHeaderWithALineBreakIsNeverSent) {
  HttpClient client;
  HttpClient::RequestOptions smuggling;
  // The line break would end the Authorization header and make the rest a second header of its
  // own.
  smuggling.headers = {{"Authorization", "Bearer abc\r\nX-Evil: 1"}};
  bool called = false;
  auto request = client.Get(Url("/headers"), smuggling, [&](const HttpResult&) { called = true; });
  ASSERT_TRUE(PollUntilDone(client, *request));
  EXPECT_TRUE(called);
  EXPECT_FALSE(request->Result().ok);
  // Status 0 means no reply came in. The refusal is still delivered through Poll and the callback,
  // like any other failure.
  EXPECT_EQ(request->Result().status, 0);
  EXPECT_EQ(client.Pending(), 0);
}

TEST(HttpClientCurrentTest, InstalledClientIsCurrentUntilDestroyed) {
  // Holds as long as no test before this one leaves a client installed.
  EXPECT_EQ(HttpClient::Current(), nullptr);
  {
    HttpClient client;
    HttpClient::SetCurrent(&client);
    EXPECT_EQ(HttpClient::Current(), &client);
  }
  // The client's destructor clears the shared pointer, so later callers find null and not a client
  // that is gone.
  EXPECT_EQ(HttpClient::Current(), nullptr);
}

}  // namespace
