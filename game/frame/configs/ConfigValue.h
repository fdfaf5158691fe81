#pragma once
// A value to look rows up by, carrying its type: an int matches only int
// fields, a text only text fields, and so on; nothing is ever converted.
//
//   Configs::ConfigValue seven = 7;            // never matches the text "7"
//   auto rows = config.GetList<Configs::MapLevels>("map_id", seven);
//   Configs::ConfigValue none = nullptr;       // "no value": matches absent text or lists
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace Configs {

class ConfigValue {
 public:
  using Value = std::variant<std::monostate, int, float, bool, std::string>;

  ConfigValue() = default;
  ConfigValue(std::nullptr_t) {}
  ConfigValue(int v) : value_(v) {}
  ConfigValue(float v) : value_(v) {}
  ConfigValue(bool v) : value_(v) {}
  ConfigValue(const char* v) : value_(std::string(v ? v : "")) {}
  ConfigValue(std::string v) : value_(std::move(v)) {}
  ConfigValue(std::string_view v) : value_(std::string(v)) {}
  // Any other type (double, long, char, ...) would be converted silently;
  // callers say which of the types above they mean.
  template <class T>
  ConfigValue(T) = delete;

  bool IsNothing() const { return std::holds_alternative<std::monostate>(value_); }
  const Value& value() const { return value_; }
  template <class T>
  const T* As() const {
    return std::get_if<T>(&value_);
  }

 private:
  Value value_;
};

}  // namespace Configs
