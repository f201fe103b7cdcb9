/*
 * Runs an HTTP or HTTPS server on its own thread and lets tests hold its handlers at a known
 * point. Start() binds, launches the thread and waits for it to listen; Stop() frees held handlers
 * before joining. Holding, releasing and waiting share one mutex and condition variable.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_support {

LocalHttpServer::LocalHttpServer() : server_(std::make_unique<httplib::Server>()) {}

LocalHttpServer::LocalHttpServer(const TestCertificate& certificate)
    : server_(
          std::make_unique<httplib::SSLServer>(certificate.serverCert(), certificate.serverKey())),
      tls_(true) {}

LocalHttpServer::~LocalHttpServer() { Stop(); }

bool LocalHttpServer::Start() {
  if (!server_->is_valid()) return false;
  // Idle keep-alive connections would tie up the server's few threads.
  server_->set_keep_alive_max_count(1);
  // Binding before the thread starts makes the port known, and a failure visible, right here.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) return false;
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // This version of the library has no readiness wait; poll the flag.
  for (int i = 0; i < 1000 && !server_->is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return server_->is_running();
}

void LocalHttpServer::Stop() {
  // Held handlers must be let go first, or the join would wait for them until their limits run
  // out. A second Stop() finds no thread to join and does nothing more.
  Release();
  if (thread_.joinable()) {
    server_->stop();
    thread_.join();
  }
}

std::string LocalHttpServer::BaseUrl() const {
  return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

void LocalHttpServer::HoldUntilReleased(std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(mutex_);
  ++held_;
  // Wakes WaitUntilHeld(), which waits on the same condition variable for held_ to grow.
  cv_.notify_all();
  cv_.wait_for(lock, limit, [this] { return released_; });
  --held_;
  cv_.notify_all();
}

void LocalHttpServer::Release() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Stays set, so later calls to HoldUntilReleased() return at once.
  released_ = true;
  cv_.notify_all();
}

int LocalHttpServer::Held() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return held_;
}

bool LocalHttpServer::WaitUntilHeld(int n, std::chrono::milliseconds limit) const {
  std::unique_lock<std::mutex> lock(mutex_);
  return cv_.wait_for(lock, limit, [&] { return held_ >= n; });
}

RefusingPort::RefusingPort() {
  fd_ = socket(AF_INET, SOCK_STREAM, 0);
  if (fd_ < 0) throw std::runtime_error("socket failed");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port; getsockname() then reads which one it was.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    // The destructor does not run when a constructor throws, so the socket is closed here.
    close(fd_);
    throw std::runtime_error("bind failed");
  }
  port_ = ntohs(addr.sin_port);
}

RefusingPort::~RefusingPort() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace testing_support
