#pragma once
// Stand-in for the phone's bridge to the maker's native plug-ins: objects of a named class
// made with typed constructor arguments, fields set on them, methods called. Here nothing
// native exists, so the bridge records every object and call; answers to calls can be set
// per class and method (tests), otherwise a call answers nothing. Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace sdk {

struct PluginObjectRef {
  int handle = 0;
  bool operator==(const PluginObjectRef&) const = default;
};

using PluginValue =
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::string, std::vector<std::uint8_t>, PluginObjectRef>;

class NativePlugin {
 public:
  struct Object {
    std::string className;
    std::vector<PluginValue> constructorArgs;
    std::map<std::string, PluginValue> fields;
  };
  struct Call {
    int handle = 0;
    std::string className;
    std::string method;
    std::vector<PluginValue> args;
  };

  static PluginObjectRef NewObject(const std::string& className, std::vector<PluginValue> args = {});
  static void SetField(PluginObjectRef object, const std::string& field, PluginValue value);
  static PluginValue CallMethod(PluginObjectRef object, const std::string& method, std::vector<PluginValue> args = {});

  // Recording.
  static const Object* ObjectOf(PluginObjectRef object);
  static std::vector<Object> ObjectsOf(const std::string& className);
  static std::vector<Call> Calls();
  static void SetAnswer(const std::string& className, const std::string& method, PluginValue answer);
  static void Reset();
};

}  // namespace sdk
