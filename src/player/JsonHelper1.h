#pragma once

#include <string>
#include <vector>

#include "player/JsonHelper.h"

// The same wrapper as JsonHelper, and a reader of text that is already the
// wrapper object.
class JsonHelper1 {
 public:
  template <class T>
  static std::vector<T> getJsonArray(const std::string& json) {
    return JsonHelper::getJsonArray<T>(json);
  }

  template <class T>
  static std::string arrayToJson(const std::vector<T>& array) {
    return JsonHelper::arrayToJson(array);
  }

  template <class T>
  static std::vector<T> getJsonArrayPure(const std::string& json) {
    return JsonHelper::FromWrapper<T>(json);
  }
};
