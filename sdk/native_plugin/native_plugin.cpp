/*
 * Records plug-in objects, their fields and the calls made on them in one process-wide state, and
 * answers calls from a table filled by SetAnswer. NewObject gives out handles that the other
 * methods resolve through Find, and they stay valid until Reset clears everything.
 */
#include "sdk/native_plugin/native_plugin.h"

namespace sdk {
namespace {

struct State {
  std::vector<NativePlugin::Object> objects;  // handle = index + 1
  std::vector<NativePlugin::Call> calls;
  std::map<std::pair<std::string, std::string>, PluginValue> answers;
};

State& state() {
  static State s;
  return s;
}

NativePlugin::Object* Find(PluginObjectRef object) {
  auto& objects = state().objects;
  // Handle 0 belongs to a default PluginObjectRef and never resolves. With two objects, 1 and 2
  // are found and 3 gives null.
  if (object.handle <= 0 || static_cast<std::size_t>(object.handle) > objects.size()) return nullptr;
  return &objects[static_cast<std::size_t>(object.handle) - 1];
}

}  // namespace

PluginObjectRef NativePlugin::NewObject(const std::string& className, std::vector<PluginValue> args) {
  state().objects.push_back({className, std::move(args), {}});
  return PluginObjectRef{static_cast<int>(state().objects.size())};
}

void NativePlugin::SetField(PluginObjectRef object, const std::string& field, PluginValue value) {
  if (Object* o = Find(object)) o->fields[field] = std::move(value);
}

PluginValue NativePlugin::CallMethod(PluginObjectRef object, const std::string& method, std::vector<PluginValue> args) {
  const Object* o = Find(object);
  // An unknown handle gives an empty class name; the call is still recorded.
  const std::string className = o ? o->className : std::string();
  state().calls.push_back({object.handle, className, method, std::move(args)});
  auto it = state().answers.find({className, method});
  return it == state().answers.end() ? PluginValue{} : it->second;
}

// The pointer goes into the object list, so a later NewObject or Reset can invalidate it.
const NativePlugin::Object* NativePlugin::ObjectOf(PluginObjectRef object) { return Find(object); }

std::vector<NativePlugin::Object> NativePlugin::ObjectsOf(const std::string& className) {
  std::vector<Object> found;
  for (const Object& o : state().objects)
    if (o.className == className) found.push_back(o);
  return found;
}

std::vector<NativePlugin::Call> NativePlugin::Calls() { return state().calls; }

void NativePlugin::SetAnswer(const std::string& className, const std::string& method, PluginValue answer) {
  state().answers[{className, method}] = std::move(answer);
}

// Numbering starts again at 1, so a handle kept from before may then name a different object.
void NativePlugin::Reset() { state() = State{}; }

}  // namespace sdk
