#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "support/TestCertificate.h"

namespace testing_support {

// An HTTP (or, given a certificate, HTTPS) server on 127.0.0.1 at a free
// port, run on its own thread. Register routes on Routes() before Start().
class LocalHttpServer {
 public:
  LocalHttpServer();
  explicit LocalHttpServer(const TestCertificate& certificate);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  httplib::Server& Routes() { return *server_; }

  // Binds and starts listening; false when that failed.
  bool Start();
  void Stop();

  int port() const { return port_; }
  // "http://127.0.0.1:<port>" or "https://...".
  std::string BaseUrl() const;

  // For slow handlers: blocks until Release() or Stop(), at most `limit`.
  void HoldUntilReleased(std::chrono::milliseconds limit);
  void Release();
  // How many handlers are blocked in HoldUntilReleased right now.
  int Held() const;
  // Waits (bounded) until at least n handlers are held.
  bool WaitUntilHeld(int n, std::chrono::milliseconds limit) const;

 private:
  std::unique_ptr<httplib::Server> server_;
  bool tls_ = false;
  int port_ = 0;
  std::thread thread_;

  mutable std::mutex mutex_;
  mutable std::condition_variable cv_;
  bool released_ = false;
  int held_ = 0;
};

// A port on 127.0.0.1 that is bound but never listens: connections to it are
// refused for as long as this object lives.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace testing_support
