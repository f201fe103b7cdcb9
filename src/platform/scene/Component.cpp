/*
 * Gives each dynamic type a small id under a lock: a new one takes the map's size before
 * insertion, so ids run 0, 1, 2.
 */
#include "platform/scene/Component.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace platform {

int ComponentTypeId(const std::type_info& type) {
  static std::mutex lock;
  static std::unordered_map<std::type_index, int> ids;
  std::lock_guard<std::mutex> hold(lock);
  return ids.try_emplace(std::type_index(type), static_cast<int>(ids.size())).first->second;
}

}  // namespace platform
