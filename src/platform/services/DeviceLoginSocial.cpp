/*
 * Drives a device login, Graph requests, picture downloads and link sharing as coroutines and HTTP
 * callbacks. A login asks for a code, shows it, polls for the token, reads the user id and
 * permissions, and only then sets token_ and copies it to the credential store; Awake reads that
 * copy back at the next start. loginActive_ admits one login at a time, and cancelRequested_ is a
 * flag the login routine looks at between its waits. Each end of that routine goes through
 * EndLogin() before the caller's callback. The static Read functions take replies apart without
 * touching the object's state.
 */
#include "platform/services/DeviceLoginSocial.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/scene/Scene.h"
#include "platform/services/CredentialStore.h"
#include "platform/services/Log.h"
#include "platform/services/UrlOpener.h"

namespace platform {

namespace {

SocialSdk* g_current = nullptr;

constexpr const char* kLog = "Social";
constexpr int kMinIntervalSeconds = 1;
constexpr int kMaxIntervalSeconds = 60;
constexpr int kMaxExpirySeconds = 1800;
constexpr std::size_t kMaxUserCode = 16;

// The separator goes in only once there is text before it, so one part comes out unchanged and an
// empty list gives an empty string.
std::string Join(const std::vector<std::string>& parts, char sep) {
  std::string out;
  for (const std::string& p : parts) {
    if (!out.empty()) out.push_back(sep);
    out += p;
  }
  return out;
}

// Reverses Join for the stored permissions and drops empty pieces: "a,,b" gives a and b, and an
// empty string gives an empty list rather than one empty entry.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    // find() gives npos when no separator is left; min() turns that into the end of the text, so
    // the last piece is taken and the next start ends the loop.
    const std::size_t end = std::min(text.find(sep, start), text.size());
    if (end > start) out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// Malformed text and JSON that is not an object both come back as null, so callers have one
// failure value to test. The member readers below accept that null and answer with their fallback.
nlohmann::json ParseObject(const std::string& text) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  return j.is_object() ? j : nlohmann::json();
}

// Reads a number without trusting its type or size: a missing member or a quoted "5" gives the
// fallback, and 3000000000 comes back as 1000000000. Callers narrow the result further to their
// own range.
int IntMember(const nlohmann::json& j, const char* name, int fallback) {
  if (!j.is_object() || !j.contains(name)) return fallback;
  const nlohmann::json& v = j[name];
  // A number past int's range must not wrap round to a short interval.
  if (v.is_number_unsigned())
    return static_cast<int>(std::min<unsigned long long>(v.get<unsigned long long>(), 1000000000ULL));
  if (v.is_number_integer())
    return static_cast<int>(std::clamp<long long>(v.get<long long>(), -1000000000LL, 1000000000LL));
  if (v.is_number_float() && std::isfinite(v.get<double>()))
    return static_cast<int>(std::clamp(v.get<double>(), -1e9, 1e9));
  return fallback;
}

std::string TextMember(const nlohmann::json& j, const char* name) {
  if (!j.is_object() || !j.contains(name) || !j[name].is_string()) return {};
  return j[name].get<std::string>();
}

// A code the player types: letters, digits and dashes, short.
bool PlainCode(const std::string& code) {
  // "ABCD-1234" passes with nine characters; an empty code, one with a space, or one of more than
  // 16 characters does not.
  return !code.empty() && code.size() <= kMaxUserCode &&
         std::all_of(code.begin(), code.end(), [](char c) {
           return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                  c == '-';
         });
}

}  // namespace

SocialSdk* SocialSdk::Current() { return g_current; }

void SocialSdk::SetCurrent(SocialSdk* sdk) { g_current = sdk; }

// Accepts 1 to 32 decimal digits. The same test guards a restored token in Awake and a fresh one
// in ReadTokenDetails, so an id that passed at login passes again at the next start.
bool SocialSdk::IsDigitsId(const std::string& id) {
  return !id.empty() && id.size() <= 32 &&
         std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void DeviceLoginSocial::Awake() {
  SocialSdk::SetCurrent(this);
  // The stored token is there from the start, before Init reports.
  if (CredentialStore* store = CredentialStore::Current()) {
    SocialToken t;
    t.tokenString = store->Get(TOKEN_KEY);
    t.userId = store->Get(USER_KEY);
    t.permissions = Split(store->Get(PERMISSIONS_KEY), ',');
    // The token and its user id are taken together or not at all; if either is unusable, token_
    // stays empty and the player counts as logged out.
    if (!t.tokenString.empty() && IsDigitsId(t.userId)) token_ = std::move(t);
  }
}

void DeviceLoginSocial::OnDestroy() {
  // Clears the shared pointer only if it still names this object, so that a successor that has
  // already registered is left alone.
  if (SocialSdk::Current() == this) SocialSdk::SetCurrent(nullptr);
}

// ---- start-up and the stored token ----

void DeviceLoginSocial::Init(InitDone done) {
  // Without a game object there is nothing to run a coroutine on, so the callback runs inside this
  // call instead of in a later frame.
  if (gameObject() == nullptr) {
    initialized_ = true;
    if (done) done();
    return;
  }
  StartCoroutine(InitRoutine(std::move(done)));
}

Routine DeviceLoginSocial::InitRoutine(InitDone done) {
  // As the mobile library does, init completes in a later frame.
  co_await WaitFrames(1);
  initialized_ = true;
  if (done) done();
}

// Makes the credential store match token_, and so must run after each change to it. The three keys
// are written or erased together, so no user id or permission list outlives its token. Without a
// current store the login lives in memory only.
void DeviceLoginSocial::Store() {
  CredentialStore* store = CredentialStore::Current();
  if (store == nullptr) return;
  if (token_) {
    store->Set(TOKEN_KEY, token_->tokenString);
    store->Set(USER_KEY, token_->userId);
    store->Set(PERMISSIONS_KEY, Join(token_->permissions, ','));
  } else {
    store->Erase(TOKEN_KEY);
    store->Erase(USER_KEY);
    store->Erase(PERMISSIONS_KEY);
  }
  store->Save();
}

void DeviceLoginSocial::LogOut() {
  token_.reset();
  Store();
}

// ---- device login ----

void DeviceLoginSocial::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                 LoginDone done) {
  // A second call is refused at once and leaves the running login and its cancel flag untouched.
  if (loginActive_) {
    if (done) done({false, "a login is already under way"});
    return;
  }
  if (gameObject() == nullptr) {
    if (done) done({false, "the social library is not in the scene"});
    return;
  }
  loginActive_ = true;
  cancelRequested_ = false;
  StartCoroutine(LoginRoutine(permissions, std::move(done)));
}

// Only raises a flag: the login routine ends itself when it next checks, after the wait it is in.
// With no login running the call does nothing, so a stale cancel cannot hit the next login.
void DeviceLoginSocial::CancelLogin() {
  if (loginActive_) cancelRequested_ = true;
}

// The flags are cleared before the listener is called, and the login's own callback comes after
// this method, so either of them can start a new login without being refused.
void DeviceLoginSocial::EndLogin() {
  loginActive_ = false;
  cancelRequested_ = false;
  if (onDeviceLoginEnded) onDeviceLoginEnded();
}

// Returns null when there is no HTTP client, which callers must test before waiting. The
// completion callback is left empty because the callers are coroutines that wait on the request
// itself.
std::shared_ptr<HttpRequest> DeviceLoginSocial::Post(const std::string& path,
                                                     const HttpClient::Fields& fields) {
  HttpClient* http = HttpClient::Current();
  if (http == nullptr) return nullptr;
  HttpClient::RequestOptions options;
  options.maxBodyBytes = config_.maxReplyBytes;
  return http->PostForm(config_.graphUrl + path, fields, options, {});
}

DeviceLoginSocial::LoginCodeReply DeviceLoginSocial::ReadLoginCode(const std::string& body) {
  const nlohmann::json j = ParseObject(body);
  LoginCodeReply r;
  r.code = TextMember(j, "code");
  r.shown = {TextMember(j, "user_code"), TextMember(j, "verification_uri")};
  // A missing interval becomes 5 seconds, 0 becomes 1 and 300 becomes 60, so a reply can neither
  // make the poll loop spin nor stall it for long.
  r.interval = std::clamp(IntMember(j, "interval", 5), kMinIntervalSeconds, kMaxIntervalSeconds);
  // Bounded the same way: a missing value becomes 420 seconds and 3600 is cut to 1800.
  r.expiry = std::clamp(IntMember(j, "expires_in", 420), kMinIntervalSeconds, kMaxExpirySeconds);
  r.usable = !r.code.empty() && r.code.size() <= 512 && PlainCode(r.shown.userCode) &&
             UrlOpener::IsAllowed(r.shown.verificationUri) &&
             r.shown.verificationUri.rfind("https://", 0) == 0;
  return r;
}

std::string DeviceLoginSocial::ReadAccessToken(const std::string& body) {
  return TextMember(ParseObject(body), "access_token");
}

std::string DeviceLoginSocial::ReadUserId(const std::string& body) {
  return TextMember(ParseObject(body), "id");
}

// An empty list means that nothing was granted, while nullopt means that the reply could not be
// read. PublishRoutine relies on the difference to keep the old permissions after a bad reply.
// Entries with a status other than "granted" are left out.
std::optional<std::vector<std::string>> DeviceLoginSocial::ReadGrantedPermissions(
    const std::string& body) {
  const nlohmann::json perms = ParseObject(body);
  if (!perms.is_object() || !perms.contains("data") || !perms["data"].is_array())
    return std::nullopt;
  std::vector<std::string> out;
  for (const nlohmann::json& p : perms["data"]) {
    if (TextMember(p, "status") == "granted" && !TextMember(p, "permission").empty())
      out.push_back(TextMember(p, "permission"));
  }
  return out;
}

// Both pointers are written on every path and must not be null; a number the reply lacks becomes
// 0. A reply with a good HTTP status still counts as an error if it holds a non-null "error"
// member. With HTTP status 400 and code 190 the text is "HTTP status 400 (code 190)".
std::string DeviceLoginSocial::GraphError(const HttpResult& r, int* code, int* subcode) {
  const nlohmann::json reply = ParseObject(r.body);
  const nlohmann::json error =
      reply.is_object() && reply.contains("error") ? reply["error"] : nlohmann::json();
  *code = IntMember(error, "code", 0);
  *subcode = IntMember(error, "error_subcode", 0);
  if (r.ok && error.is_null()) return {};
  // The reply's own words may echo what was sent; only its numbers are kept.
  std::string why = r.ok ? "error reply" : r.error;
  if (*code != 0) why += " (code " + std::to_string(*code) + ")";
  return why;
}

// The permissions and the callback are taken by value because the coroutine outlives the call that
// started it; references would dangle after the first wait.
Routine DeviceLoginSocial::LoginRoutine(std::vector<std::string> permissions, LoginDone done) {
  SocialLoginResult result;
  if (config_.appId.empty() || config_.clientToken.empty()) {
    Log::Write(kLog, "login is not set up: no app id or client token");
    result.error = "login is not set up";
    EndLogin();
    if (done) done(result);
    co_return;
  }
  const std::string appToken = config_.appId + "|" + config_.clientToken;
  auto request = Post(config_.deviceLoginPath,
                      {{"access_token", appToken}, {"scope", Join(permissions, ',')}});
  if (!request) {
    result.error = "no network client";
    EndLogin();
    if (done) done(result);
    co_return;
  }
  co_await WaitForRequest(request);
  // A failed request gives a default reply, whose usable flag is false. Cancelling is tested first
  // below, so a player who cancelled is not shown a network error.
  const LoginCodeReply codeReply =
      request->Result().ok ? ReadLoginCode(request->Result().body) : LoginCodeReply{};
  const std::string code = codeReply.code;
  const DeviceLoginCode shown = codeReply.shown;
  if (cancelRequested_) {
    result.cancelled = true;
  } else if (!request->Result().ok) {
    result.error = "no login code: " + request->Result().error;
  } else if (!codeReply.usable) {
    result.error = "the login code reply cannot be used";
  }
  if (result.cancelled || !result.error.empty()) {
    if (!result.error.empty()) Log::Write(kLog, result.error);
    EndLogin();
    if (done) done(result);
    co_return;
  }
  int interval = codeReply.interval;
  const int expiry = codeReply.expiry;
  Scene& scene = gameObject()->scene();
  // The deadline is counted in frames, at 60 for each second: the fallback of 420 seconds gives
  // 25200 frames from now.
  const std::int64_t deadline = scene.frameCount() + static_cast<std::int64_t>(expiry) * 60;
  if (onShowDeviceCode) onShowDeviceCode(shown);
  UrlOpener::Open(shown.verificationUri);

  std::string accessToken;
  for (;;) {
    // The wait comes before the first poll as well, so the service is never asked sooner than the
    // interval it gave.
    co_await WaitSeconds(static_cast<float>(interval));
    if (cancelRequested_) {
      result.cancelled = true;
      break;
    }
    if (scene.frameCount() >= deadline) {
      result.error = "the login code expired";
      break;
    }
    auto poll = Post(config_.deviceStatusPath, {{"access_token", appToken}, {"code", code}});
    if (!poll) {
      result.error = "no network client";
      break;
    }
    co_await WaitForRequest(poll);
    // Checked again because the player may cancel while the poll is in flight; a token that
    // arrives in that reply is then dropped.
    if (cancelRequested_) {
      result.cancelled = true;
      break;
    }
    const HttpResult& r = poll->Result();
    accessToken = r.ok ? ReadAccessToken(r.body) : std::string();
    if (!accessToken.empty()) break;
    int errorCode = 0, subcode = 0;
    const std::string why = GraphError(r, &errorCode, &subcode);
    if (subcode == kPendingSubcode) continue;
    if (subcode == kSlowDownSubcode) {
      // The longer interval stays for the rest of this login: 5 becomes 10, then 15, up to the cap
      // of 60.
      interval = std::min(interval + kSlowDownStepSeconds, kMaxIntervalSeconds);
      continue;
    }
    if (subcode == kExpiredSubcode) {
      result.error = "the login code expired";
      break;
    }
    if (r.status == 0) continue;  // no answer this time: try again until the code expires
    result.error = "login refused: " + why;
    break;
  }
  // The result is passed by address into the nested coroutine. That holds because this routine
  // stays suspended, with its local variables alive, until the nested one ends.
  if (!result.cancelled && result.error.empty()) co_await ReadTokenDetails(accessToken, &result);
  if (!result.error.empty()) Log::Write(kLog, result.error);
  EndLogin();
  if (done) done(result);
}

// The larger of the two limits is used because a Graph path may answer with JSON or with a
// picture; the JSON limit alone could cut off a picture that its own limit allows.
HttpClient::RequestOptions DeviceLoginSocial::GraphOptions(const std::string& token) const {
  HttpClient::RequestOptions options;
  options.headers = {{"Authorization", "Bearer " + token}};
  options.maxBodyBytes = std::max(config_.maxReplyBytes, config_.pictureLimits.maxBytes);
  return options;
}

Routine DeviceLoginSocial::ReadTokenDetails(std::string token, SocialLoginResult* result) {
  HttpClient* http = HttpClient::Current();
  if (http == nullptr) {
    result->error = "no network client";
    co_return;
  }
  auto me = http->Get(config_.graphUrl + "/me?fields=id", GraphOptions(token), {});
  co_await WaitForRequest(me);
  const std::string userId = me->Result().ok ? ReadUserId(me->Result().body) : std::string();
  // Without a usable id the login fails and token_ keeps its earlier value, since nothing has been
  // stored yet.
  if (!IsDigitsId(userId)) {
    result->error = "the profile of the new login cannot be read";
    co_return;
  }
  auto granted = http->Get(config_.graphUrl + "/me/permissions", GraphOptions(token), {});
  co_await WaitForRequest(granted);
  SocialToken t;
  t.tokenString = std::move(token);
  t.userId = userId;
  // Failing to read the permissions does not fail the login: the token is kept with an empty
  // permission list.
  if (granted->Result().ok) {
    if (auto perms = ReadGrantedPermissions(granted->Result().body)) t.permissions = *perms;
  }
  token_ = std::move(t);
  Store();
}

void DeviceLoginSocial::LogInWithPublishPermissions(const std::vector<std::string>&,
                                                    LoginDone done) {
  // A device login cannot be widened without a second code for the player
  // to type; the token's permissions are read again and reported.
  if (!token_ || gameObject() == nullptr) {
    if (done) done({false, "not logged in"});
    return;
  }
  StartCoroutine(PublishRoutine(std::move(done)));
}

Routine DeviceLoginSocial::PublishRoutine(LoginDone done) {
  HttpClient* http = HttpClient::Current();
  if (http != nullptr && token_) {
    auto granted =
        http->Get(config_.graphUrl + "/me/permissions", GraphOptions(token_->tokenString), {});
    co_await WaitForRequest(granted);
    const auto perms = granted->Result().ok ? ReadGrantedPermissions(granted->Result().body)
                                            : std::nullopt;
    // token_ is tested again because the player may have logged out during the wait; writing
    // through it then would touch an empty optional.
    if (token_ && perms) {
      token_->permissions = *perms;
      Store();
    }
  }
  // A failed read still reports success while the player is logged in; the permissions held from
  // before stay as they were.
  if (done) done(token_ ? SocialLoginResult{} : SocialLoginResult{false, "not logged in"});
}

// ---- Graph reads ----

void DeviceLoginSocial::GraphGet(const std::string& query, GraphDone done) {
  HttpClient* http = HttpClient::Current();
  // The query is glued to graphUrl, so the leading slash is what ends the host name; without it
  // the text could change the host that receives the token.
  if (!token_ || http == nullptr || query.empty() || query[0] != '/') {
    GraphResult r;
    r.error = token_ ? "bad request" : "not logged in";
    if (done) done(r);
    return;
  }
  Ref<DeviceLoginSocial> self(this);
  const ImageCodec::Limits limits = config_.pictureLimits;
  // The reply may come after this object is gone, so the callback tests self before using it and
  // in that case never calls done.
  http->Get(config_.graphUrl + query, GraphOptions(token_->tokenString),
            [self, limits, done = std::move(done)](const HttpResult& reply) {
              if (!self) return;
              GraphResult r;
              int code = 0, subcode = 0;
              r.error = GraphError(reply, &code, &subcode);
              // An expired or revoked token: the player is logged out.
              if (code == 190) self->LogOut();
              if (r.error.empty()) {
                r.rawResult = reply.body;
                r.result = ParseObject(reply.body);
                // A body that is not a JSON object is tried as a picture; only when that fails too
                // does the caller get an error, with rawResult still filled in.
                if (r.result.is_null()) {
                  std::string why;
                  r.texture = ImageCodec::Decode(reply.body, limits, &why);
                  if (!r.texture) r.error = "unreadable reply: " + why;
                }
              }
              if (done) done(r);
            });
}

void DeviceLoginSocial::DownloadImage(const std::string& url, ImageDone done) {
  HttpClient* http = HttpClient::Current();
  if (http == nullptr || url.rfind("https://", 0) != 0 || !UrlOpener::IsAllowed(url)) {
    if (done) done(nullptr);
    return;
  }
  Ref<DeviceLoginSocial> self(this);
  HttpClient::RequestOptions options;
  // No Authorization header is set here, so the token does not go to the host that serves the
  // picture.
  options.maxBodyBytes = config_.pictureLimits.maxBytes;
  const ImageCodec::Limits limits = config_.pictureLimits;
  http->Get(url, options, [self, limits, done = std::move(done)](const HttpResult& reply) {
    if (!self) return;
    std::shared_ptr<const Image> image;
    if (reply.ok) {
      std::string why;
      image = ImageCodec::Decode(reply.body, limits, &why);
      if (!image) Log::Write(kLog, "picture not shown: " + why);
    }
    if (done) done(image);
  });
}

// ---- sharing ----

void DeviceLoginSocial::ShareLink(const ShareLinkContent& content, ShareDone done) {
  ShareResult result;
  if (config_.appId.empty()) {
    result.error = "sharing is not set up";
  } else {
    // The values are percent-encoded so that an & or # in the link or the text cannot end its
    // parameter early.
    const std::string url = config_.shareDialogUrl +
                            "?app_id=" + HttpClient::UrlEncode(config_.appId) +
                            "&display=page&href=" + HttpClient::UrlEncode(content.contentUrl) +
                            "&quote=" + HttpClient::UrlEncode(content.description);
    // An empty error says only that the page was opened; whether the player then shared anything
    // is not known here.
    if (!UrlOpener::Open(url)) result.error = "the share page cannot be opened";
  }
  if (gameObject() == nullptr) {
    if (done) done(result);
    return;
  }
  StartCoroutine(ShareRoutine(std::move(result), std::move(done)));
}

Routine DeviceLoginSocial::ShareRoutine(ShareResult result, ShareDone done) {
  co_await WaitFrames(1);
  if (done) done(result);
}

}  // namespace platform
