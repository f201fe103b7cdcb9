/*
 * Answers offer-wall requests from a server or a local file and draws the wall as a window inside
 * the game. Content events, file balances and file spends are queued with Post and handed to the
 * listener in Update, so those answers never arrive inside the request that caused them. The
 * server routines call the listener directly once the reply is in. Balances from either source
 * pass through ParseBalance and end in lastBalance_, which the window prints when it is built.
 */
#include "services/LocalOfferWall.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Http.h"
#include "platform/services/Log.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "services/DataServerManager.h"
#include "services/ServiceAddresses.h"
#include "ui/views/ButtonCalls.h"
#include "ui/views/ScreenBuilder.h"
#include "ui/views/ScreenFit.h"
#include "ui/windows/MessageWindow.h"

using platform::GameObject;

namespace {

void Log(const std::string& text) { platform::Log::Write("MyAdLog ", text); }

constexpr platform::Color kInk{0.32f, 0.18f, 0.1f, 1.0f};

// Reuses a button already on the object and appends the action, so handlers added earlier are
// kept.
void Tap(GameObject* o, std::function<void()> action) {
  auto* b = o->GetComponent<platform::Button>();
  if (b == nullptr) b = o->AddComponent<platform::Button>();
  b->onClick.push_back(std::move(action));
}

// Shifts an object and its whole subtree by the same amount, which keeps their order relative to
// each other.
void LiftDepth(GameObject* o, int by) {
  o->SetDepth(o->depth() + by);
  for (int i = 0; i < o->childCount(); ++i) LiftDepth(o->GetChild(i), by);
}

// A wrap of 0 leaves the label's width as AddLabel made it.
GameObject* Text(GameObject* parent, const std::string& name, const std::string& text, float size,
                 platform::Vec3 at, bool bold, float wrap = 0) {
  GameObject* o = ScreenBuilder::AddLabel(parent, name, text, size, at, 5, bold);
  auto* l = o->GetComponent<platform::Label>();
  l->color = kInk;
  if (wrap > 0) l->width = wrap;
  return o;
}

struct Offer {
  const char* game;
  const char* package;
  const char* task;
  const char* sprite;
};
const Offer kOffers[] = {
    {"Jewel Tide", "com.brimvale.jeweltide", "Reach stage 10: 200 coins", "house_ad_1"},
    {"Gem Keep", "com.brimvale.gemkeep", "Play on 3 days: 200 coins", "house_ad_2"},
};

}  // namespace

LocalOfferWall::~LocalOfferWall() {
  // Cleared only while this wall is still the current one, so the end of an old wall can't
  // unregister its successor.
  if (OfferWallService::Current() == this) OfferWallService::SetCurrent(nullptr);
}

void LocalOfferWall::Awake() { OfferWallService::SetCurrent(this); }

void LocalOfferWall::OnDestroy() {
  if (OfferWallService::Current() == this) OfferWallService::SetCurrent(nullptr);
  // Queued notices hold a pointer to this wall and must not outlive it.
  notices_.clear();
}

void LocalOfferWall::Post(std::function<void()> notice) { notices_.push_back(std::move(notice)); }

void LocalOfferWall::Update() {
  std::deque<std::function<void()>> now;
  // The queue is emptied by the swap before any notice runs, so a notice may post another without
  // disturbing the loop; the new one waits for the next update.
  now.swap(notices_);
  for (auto& n : now) n();
}

// Trailing slashes are cut because callers append paths that begin with one: "host//" becomes
// "host". An empty result selects the local file.
std::string LocalOfferWall::Server() const {
  std::string s = ServiceAddresses::Get(SERVER_SETTING, "");
  while (!s.empty() && s.back() == '/') s.pop_back();
  return s;
}

std::filesystem::path LocalOfferWall::FilePath() const {
  platform::Engine* engine = platform::Engine::Current();
  // An empty path stands for no data folder: FileBalance then gives 0 and SpendFromFile reports an
  // error.
  if (engine == nullptr || engine->dataDir().empty()) return {};
  return engine->dataDir() / FILE_NAME;
}

// Malformed text, a non-object, a missing member or a fraction such as 12.5 gives nothing, whereas
// a whole number out of range is clamped: 2500000 becomes 999999.
std::optional<int> LocalOfferWall::ParseBalance(const std::string& text, const char* member) {
  try {
    const nlohmann::json doc = nlohmann::json::parse(text);
    if (!doc.is_object() || !doc.contains(member)) return std::nullopt;
    const auto& v = doc.at(member);
    if (!v.is_number_integer()) return std::nullopt;
    const long long n = v.get<long long>();
    if (n > MAX_BALANCE) return MAX_BALANCE;
    if (n < -MAX_BALANCE) return -MAX_BALANCE;
    return static_cast<int>(n);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

int LocalOfferWall::FileBalance() const {
  const std::filesystem::path path = FilePath();
  if (path.empty()) return 0;
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // A missing file sets ec and counts as a balance of 0. The size is tested before the text is
  // read into memory.
  if (ec || size > MAX_REPLY_BYTES) return 0;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return ParseBalance(text.str(), "balance").value_or(0);
}

void LocalOfferWall::RequestContent(const std::string& placement) {
  requested_ = true;
  // Readiness changes only when the notice runs, so IsContentReady keeps its old answer until
  // then. The placement is captured by value because the caller's string may be gone by that time.
  Post([this, placement] {
    ready_ = true;
    if (listener_ && listener_->requestSucceeded) listener_->requestSucceeded(placement, true);
    if (listener_ && listener_->contentReady) listener_->contentReady(placement);
  });
}

bool LocalOfferWall::IsContentReady(const std::string&) const { return ready_; }
bool LocalOfferWall::IsContentAvailable(const std::string&) const { return ready_; }

void LocalOfferWall::GetCurrencyBalance() {
  const std::string server = Server();
  if (!server.empty()) {
    // Searching back from position 0 can match only at the very start, so this is a prefix test;
    // it comes before the device id is put into a request.
    if (server.rfind("https://", 0) != 0) {
      Log(" the offer-wall address is not https; nothing asked");
      return;
    }
    StartCoroutine(
        BalanceFromServer(server + "/offerwall/balance?device_id=" +
                          platform::HttpClient::UrlEncode(DataServerManager::DeviceId())));
    return;
  }
  const int balance = FileBalance();
  Post([this, balance] {
    lastBalance_ = balance;
    if (listener_ && listener_->balanceReceived) listener_->balanceReceived(CURRENCY, balance);
  });
}

// The url is taken by value so that the routine's own frame holds it across the wait; a reference
// to the caller's temporary would dangle.
platform::Routine LocalOfferWall::BalanceFromServer(std::string url) {
  platform::HttpClient* http = platform::HttpClient::Current();
  if (http == nullptr) co_return;
  platform::HttpClient::RequestOptions options;
  options.maxBodyBytes = MAX_REPLY_BYTES;
  // The handler can stay empty because the result is read from the request after the wait.
  auto request = http->Get(url, options, [](const platform::HttpResult&) {});
  co_await platform::WaitForRequest(request);
  const platform::HttpResult& r = request->Result();
  const std::optional<int> balance = r.ok ? ParseBalance(r.body, "balance") : std::nullopt;
  if (!balance) {
    if (listener_ && listener_->balanceFailed)
      listener_->balanceFailed(r.ok ? "no balance in the reply" : r.error);
    co_return;
  }
  lastBalance_ = *balance;
  if (listener_ && listener_->balanceReceived) listener_->balanceReceived(CURRENCY, *balance);
}

void LocalOfferWall::SpendCurrency(int amount) {
  const std::string server = Server();
  if (!server.empty()) {
    if (server.rfind("https://", 0) != 0) {
      Post([this] {
        if (listener_ && listener_->spendFailed) listener_->spendFailed("not https");
      });
      return;
    }
    StartCoroutine(SpendOnServer(server + "/offerwall/spend", amount));
    return;
  }
  SpendFromFile(amount);
}

platform::Routine LocalOfferWall::SpendOnServer(std::string url, int amount) {
  platform::HttpClient* http = platform::HttpClient::Current();
  if (http == nullptr) co_return;
  platform::HttpClient::RequestOptions options;
  options.maxBodyBytes = MAX_REPLY_BYTES;
  auto request = http->PostForm(
      url, {{"device_id", DataServerManager::DeviceId()}, {"amount", std::to_string(amount)}},
      options, [](const platform::HttpResult&) {});
  co_await platform::WaitForRequest(request);
  const platform::HttpResult& r = request->Result();
  const std::optional<int> spent = r.ok ? ParseBalance(r.body, "spent") : std::nullopt;
  const std::optional<int> left = r.ok ? ParseBalance(r.body, "balance") : std::nullopt;
  // Both numbers must be in the reply, or the spend is reported as failed. The listener is given
  // the server's own figure for what was spent, not the amount asked for.
  if (!spent || !left) {
    if (listener_ && listener_->spendFailed)
      listener_->spendFailed(r.ok ? "no spend in the reply" : r.error);
    co_return;
  }
  lastBalance_ = *left;
  if (listener_ && listener_->spendResponse) listener_->spendResponse(CURRENCY, *spent, *left);
}

void LocalOfferWall::SpendFromFile(int amount) {
  const std::filesystem::path path = FilePath();
  // Read once and reused below, so the check, the written file and the notice all work from the
  // same number. With 500 stored, a spend of 200 writes 300, while 0, -5 and 501 are refused
  // before anything is written.
  const int balance = FileBalance();
  std::string error;
  if (path.empty()) {
    error = "no data folder";
  } else if (amount <= 0 || amount > balance) {
    error = "not enough currency";
  } else {
    // Written aside and renamed over, so a crash leaves one balance or the
    // other, never half a file.
    const std::filesystem::path aside = path.string() + ".new";
    {
      // The enclosing block closes the stream before the file is renamed.
      std::ofstream out(aside, std::ios::binary | std::ios::trunc);
      out << nlohmann::json{{"balance", balance - amount}}.dump();
      if (!out) error = "cannot write";
    }
    // Stays clear when the rename is skipped, so an earlier error text is kept.
    std::error_code ec;
    if (error.empty()) std::filesystem::rename(aside, path, ec);
    if (ec) error = "cannot write";
  }
  Post([this, error, amount, balance] {
    if (!error.empty()) {
      if (listener_ && listener_->spendFailed) listener_->spendFailed(error);
      return;
    }
    lastBalance_ = balance - amount;
    if (listener_ && listener_->spendResponse)
      listener_->spendResponse(CURRENCY, amount, balance - amount);
  });
}

void LocalOfferWall::ShowContent(const std::string& placement) {
  // A second request while the wall is open is ignored and sends no contentShown.
  if (window_) return;
  MessageWindow* mw = MessageWindow::GetInstance();
  if (mw == nullptr) return;
  GameObject* host = mw->gameObject();
  GameObject* w = host->scene().CreateObject("OfferWall", host);
  GameObject* cover = ScreenBuilder::AddSprite(w, "cover", "ui_black", 1, 1, {0, 0, 0}, 0);
  cover->GetComponent<platform::Sprite>()->color = {0, 0, 0, 0.7f};
  cover->AddComponent<platform::BoxCollider>();
  cover->AddComponent<ScreenCover>();
  ScreenBuilder::AddSprite(w, "panel", "window_panel", 580, 780, {0, 0, 0}, 2);
  GameObject* ribbon =
      ScreenBuilder::AddSprite(w, "ribbon", "window_ribbon", 500, 104, {0, 374, 0}, 3);
  ScreenBuilder::AddLabel(ribbon, "title", "Offer Wall", 40, {0, 12, 0}, 4);
  Text(w, "intro",
       "Try the maker's other games and earn coins. Coins you earn arrive here by themselves.", 24,
       {0, 250, 0}, false, 480);
  for (int i = 0; i < 2; ++i) {
    const Offer& o = kOffers[i];
    // Rows are 170 high and 200 apart, so the first sits at 90 and the second at -110 with a gap
    // of 30.
    const float y = 90.0f - 200.0f * i;
    GameObject* row =
        ScreenBuilder::AddSprite(w, "offer" + std::to_string(i), "ui_row", 500, 170, {0, y, 0}, 3);
    ScreenBuilder::AddSprite(row, "picture", o.sprite, 200, 100, {-135, 10, 0}, 4);
    Text(row, "game", o.game, 28, {105, 40, 0}, true);
    Text(row, "task", o.task, 18, {105, 5, 0}, false, 250);
    GameObject* go =
        ScreenBuilder::AddButton(row, "Go", "btn_green", "Try it", 150, 60, {105, -45, 0}, 5);
    const std::string package = o.package;
    Tap(go, [package] {
      ButtonCalls::Click();
      if (MessageWindow* m = MessageWindow::GetInstance())
        m->OpenUrl("market://details?id=" + package);
    });
  }
  // A snapshot taken while building: a balance that arrives later updates lastBalance_ but not
  // this label.
  Text(w, "balance", "Coins waiting: " + std::to_string(lastBalance_), 26, {0, -250, 0}, true);
  GameObject* close =
      ScreenBuilder::AddButton(w, "CloseButton", "btn_blue", "Close", 220, 80, {0, -330, 0}, 5);
  Tap(close, [this] {
    ButtonCalls::Click();
    CloseWindow();
  });
  // Must follow the last added child, since anything created afterwards would miss the lift. An
  // object at depth 2 ends at 94002.
  LiftDepth(w, OVERLAY_DEPTH);
  window_ = w;
  shownPlacement_ = placement;
  Post([this, placement] {
    if (listener_ && listener_->contentShown) listener_->contentShown(placement);
  });
}

void LocalOfferWall::CloseWindow() {
  GameObject* w = window_.get();
  // With no window open nothing is posted, so repeated closes send one dismissal per window.
  if (w == nullptr) return;
  platform::Destroy(w);
  window_.reset();
  // Shown content is used up; the dismissal asks for more.
  ready_ = false;
  // The placement is copied when the notice is queued, so showing another one before the next
  // update can't change which dismissal is reported.
  Post([this, placement = shownPlacement_] {
    if (listener_ && listener_->contentDismissed) listener_->contentDismissed(placement);
  });
}
