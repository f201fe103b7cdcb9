/*
 * Runs the game headless against two local HTTPS fakes and records what it logs and which
 * addresses it opens. SetUp prepares the certificate, addresses and default replies; Boot then
 * hands them to a new engine together with the fake clock, and Run, RunUntil and Settle step it
 * frame by frame. Those need a booted game, since they use runner_ and game_ without a check. The
 * Plant methods write to the data folder, so their values count from the next Boot.
 */
#include "services/ServicesFixture.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/GameScene.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/WidgetMeasures.h"
#include "platform/services/CredentialStore.h"
#include "platform/services/DeviceLoginSocial.h"
#include "platform/services/ImageCodec.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/UrlOpener.h"
#include "platform/widgets/Label.h"
#include "player/UserManager.h"
#include "stages/StageManager.h"
#include "ui/map/FacebookLeaderboardPannel.h"
#include "ui/windows/MessageWindow.h"

using testing_support::FakeReply;
using testing_support::RecordedRequest;

// Members are built in the order of their declaration, so certificate_ must stay declared before
// the two servers that take it here.
ServicesFixture::ServicesFixture() : data_(certificate_), graph_(certificate_) {}

FakeReply ServicesFixture::Json(const std::string& body, int status) {
  FakeReply r;
  r.status = status;
  r.body = body;
  return r;
}

FakeReply ServicesFixture::Pending() {
  return Json(R"({"error":{"message":"authorization pending","code":31,"error_subcode":1349174}})",
              400);
}

std::string ServicesFixture::Png(int w, int h) {
  platform::Image image;
  image.width = w;
  image.height = h;
  image.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0x80);
  return platform::ImageCodec::EncodePng(image);
}

void ServicesFixture::SetUp() {
  // Calendar days are read on the machine's clock: make it UTC.
  if (const char* tz = std::getenv("TZ")) {
    hadTz_ = true;
    // Copied before setenv below, which may change the memory getenv points to; hadTz_ tells an
    // unset variable from an empty one.
    oldTz_ = tz;
  }
  setenv("TZ", "UTC", 1);
  tzset();
  ASSERT_TRUE(data_.Start());
  ASSERT_TRUE(graph_.Start());
  certificate_.WriteCaFile(dir_.path() / "ca.pem");
  services_ = {{"data_server", data_.BaseUrl()},
               {"facebook_graph", graph_.BaseUrl()},
               {"facebook_picture_base", graph_.BaseUrl()},
               {"facebook_app_id", kAppId},
               {"facebook_client_token", kClientToken},
               {"facebook_share_dialog", graph_.BaseUrl() + "/dialog/share"}};
  data_.Reply("POST", kDataPath, Json("false"));
  InstallGraphDefaults();
  // This sink and the URL handler capture this, so TearDown has to replace both before the fixture
  // is destroyed.
  platform::Log::SetSink([this](const std::string& line) { log_.push_back(line); });
  platform::UrlOpener::SetHandler([this](const std::string& url) {
    opened_.push_back(url);
    return true;
  });
}

void ServicesFixture::TearDown() {
  Shutdown();
  platform::UrlOpener::SetHandler({});
  platform::Log::SetSink({});
  if (hadTz_)
    setenv("TZ", oldTz_.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

void ServicesFixture::InstallGraphDefaults() {
  const std::string base = graph_.BaseUrl();
  graph_.Reply("POST", "/device/login",
               Json(R"({"code":"DEVICE-CODE-1","user_code":"ABCD-1234",)"
                    R"("verification_uri":"https://www.facebook.com/device",)"
                    R"("expires_in":420,"interval":5})"));
  loginStatus = {Pending(), Json(std::string(R"({"access_token":")") + kAccessToken +
                                 R"(","expires_in":5184000})")};
  graph_.On("POST", "/device/login_status", [this](const RecordedRequest&) {
    // The index goes on rising and min holds it at the last reply: with two entries, polls one,
    // two and three get 0, 1 and 1. loginStatus must not be empty, as size() - 1 would wrap.
    // Restart does not reset the count, so a second login starts where the first one stopped.
    const std::size_t i = std::min(statusIndex_++, loginStatus.size() - 1);
    return loginStatus[i];
  });
  graph_.On("GET", "/me", [base](const RecordedRequest& r) {
    if (r.target.find("first_name") == std::string::npos) return Json(R"({"id":"1001"})");
    return Json(R"({"id":"1001","first_name":"Ann","name":"Ann Lee","picture":{"data":{"url":")" +
                base + R"(/pics/me.png","width":120,"height":120}}})");
  });
  graph_.Reply("GET", "/me/permissions",
               Json(R"({"data":[{"permission":"public_profile","status":"granted"},)"
                    R"({"permission":"user_friends","status":"granted"},)"
                    R"({"permission":"email","status":"declined"}]})"));
  myScoreReply = R"({"data":[]})";
  graph_.On("GET", "/me/scores", [this](const RecordedRequest&) { return Json(myScoreReply); });
  friendsReply =
      R"({"data":[{"id":"2002","first_name":"Bea","picture":{"data":{"url":"https://x/b.jpg","width":128,"height":128}}},)"
      R"({"id":"3003","first_name":"Cy"}],"paging":{"next":")" +
      base + R"(/me/friends?access_token=PLANTED-PAGING-SECRET&after=QVFI"}})";
  graph_.On("GET", "/me/friends", [this](const RecordedRequest&) { return Json(friendsReply); });
  scoresReply = R"({"data":[{"score":12,"user":{"id":"2002","name":"Bea Moss"}},)"
                R"({"score":40,"user":{"id":"3003","name":"Cy Hart"}},)"
                R"({"score":7,"user":{"id":"1001","name":"Ann Lee"}}]})";
  graph_.On("GET", "/app/scores", [this](const RecordedRequest&) { return Json(scoresReply); });
  FakeReply picture;
  picture.body = Png(16, 16);
  picture.contentType = "image/png";
  for (const char* path : {"/pics/me.png", "/2002/picture", "/3003/picture"})
    graph_.Reply("GET", path, picture);
}

void ServicesFixture::Boot(bool scene) {
  // The old game must save and close before a new one reads the same folder. services_ and
  // httpTimeoutMs_ are read below, so changes to them wait for the next Boot.
  Shutdown();
  platform::Engine::Options options;
  options.dataDir = dir_.path();
  options.clock = &clock_;
  options.services = services_;
  options.http.caFile = (dir_.path() / "ca.pem").string();
  options.http.totalTimeoutMs = httpTimeoutMs_;
  game_ = std::make_unique<Game>(options);
  platform::WidgetMeasures::Install();
  runner_ = std::make_unique<platform::HeadlessRunner>(engine());
  if (scene) GameScene::Build(engine().scene());
}

void ServicesFixture::Shutdown() {
  if (!game_) return;
  engine().settings().Save();
  // The runner was built on the engine reached through game_, so it is destroyed before the game.
  runner_.reset();
  game_.reset();
}

void ServicesFixture::Restart(bool scene) { Boot(scene); }

void ServicesFixture::Run(int frames) { runner_->Run(frames); }

bool ServicesFixture::RunUntil(const std::function<bool()>& pred, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    // A frame runs before the first check, so pred is never tested on the state the caller left.
    // The sleep below gives a request real time to finish, as headless frames can pass much faster
    // than the network answers.
    runner_->Run(1);
    if (pred()) return true;
    if (engine().http().Pending() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

bool ServicesFixture::Settle(int maxFrames) {
  // Counts only requests already started: it stops at the first frame with none pending, even if
  // the game would send another later.
  return RunUntil([this] { return engine().http().Pending() == 0; }, maxFrames);
}

void ServicesFixture::PlantLogin(const std::string& id) {
  auto store = platform::CredentialStore::Open(dir_.path());
  store->Set(platform::DeviceLoginSocial::TOKEN_KEY, kAccessToken);
  store->Set(platform::DeviceLoginSocial::USER_KEY, id);
  store->Set(platform::DeviceLoginSocial::PERMISSIONS_KEY, "public_profile,user_friends");
  store->Save();
  PlantString("FacebookIdStored", id);
}

void ServicesFixture::PlantString(const std::string& key, const std::string& value) {
  auto store = platform::SettingsStore::Open(dir_.path());
  store->SetString(key, value);
  store->Save();
}

void ServicesFixture::PlantProgress(int highest, int coins) {
  // Through the game's own records, as a finished run leaves them; no
  // scene, so nothing is uploaded.
  Boot(false);
  // The record is set one past highest: PlantProgress(6, 2400) passes 7. Shutdown then saves it
  // for the next Boot.
  StageManager::SetStageRecordsTo(highest + 1);
  UserManager::GetInstance()->SetCorns(coins);
  Shutdown();
}

FacebookLeaderboardPannel* ServicesFixture::Panel() {
  return FacebookLeaderboardPannel::GetInstance();
}

bool ServicesFixture::LogIn() {
  FacebookLeaderboardPannel* panel = Panel();
  if (panel == nullptr) return false;
  panel->NotifyLoginButtonClicked();
  // By default the first status poll is answered as pending, so the login takes more than one
  // poll; Settle then waits for the requests still in flight.
  return RunUntil([panel] { return panel->IsLoggedIn(); }, 6000) && Settle();
}

std::string ServicesFixture::SettingsFileBytes() const {
  std::ifstream in(dir_.path() / "settings.db", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string ServicesFixture::LogText() const {
  std::string all;
  for (const std::string& l : log_) all += l + "\n";
  return all;
}

bool ServicesFixture::Logged(const std::string& part) const {
  // log_ is not cleared by Restart, so a line from an earlier run in the same test matches too.
  return LogText().find(part) != std::string::npos;
}

std::string ServicesFixture::DialogText() const {
  MessageWindow* mw = MessageWindow::GetInstance();
  if (mw == nullptr || !mw->IsMessageWindowOn()) return {};
  platform::GameObject* label = mw->_window->FindDescendant("Delay-Message-Label");
  return label != nullptr ? label->GetComponent<platform::Label>()->text : std::string();
}

// The whole text must match. An empty text matches when no dialog is on, since DialogText returns
// an empty string then.
bool ServicesFixture::WarningShown(const std::string& text) const { return DialogText() == text; }
