#pragma once

#include <sys/types.h>

#include <string>

namespace testing_support {

// A private X server (Xvfb) for the life of the object, on a display number
// it picks itself. Machines without Xvfb get none: Installed() says so.
class Xvfb {
 public:
  // screen: the size and depth, e.g. "640x480x24".
  explicit Xvfb(const char* screen);
  ~Xvfb();
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  static bool Installed();
  // ":N" once the server answers, empty when it did not start.
  const std::string& display() const { return display_; }
  // Stops the server now rather than at the end of the object's life.
  void Stop();

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace testing_support
