#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Reads and writes a bare JSON array of records through a wrapper object
// whose one member "array" holds them. T maps to JSON by nlohmann's
// to_json/from_json. Text that does not parse gives an empty list.
class JsonHelper {
 public:
  template <class T>
  static std::vector<T> getJsonArray(const std::string& json) {
    return FromWrapper<T>("{ \"array\": " + json + "}");
  }

  template <class T>
  static std::string arrayToJson(const std::vector<T>& array) {
    nlohmann::json wrapper;
    wrapper["array"] = array;
    return wrapper.dump();
  }

  template <class T>
  static std::vector<T> FromWrapper(const std::string& text) {
    try {
      const auto wrapper = nlohmann::json::parse(text);
      if (!wrapper.is_object() || !wrapper.contains("array")) return {};
      return wrapper.at("array").get<std::vector<T>>();
    } catch (const nlohmann::json::exception&) {
      return {};
    }
  }
};
