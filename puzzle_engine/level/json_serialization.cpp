/*
 * Supplies the parts of level serialisation that do not depend on the record type: the type
 * registry, the shared settings, the log messages and the reading of free-form objects. The
 * templates in the header choose between Settings and RecordSettings and turn a caught exception
 * into text with MessageOf. Registry and settings are built on first use and then shared by later
 * calls, so they must stay unchanged.
 */
#include "puzzle_engine/level/json_serialization.h"

#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"
#include "foundation/json/settings.h"
#include "foundation/json_stream/json_exception.h"
#include "puzzle_engine/level/level.h"
#include "puzzle_engine/level/record_skipped.h"

// A new record class that may appear under "$type" must be added here. The strings are part of the
// stored format: renaming one makes text written with the old name unreadable.
std::shared_ptr<const JsonTypeRegistry> LevelTypeRegistry() {
  static const std::shared_ptr<const JsonTypeRegistry> registry = [] {
    auto r = std::make_shared<JsonTypeRegistry>();
    r->Register<Level>("Level")
        .Register<Level::ClimbingGemConfig>("Level.ClimbingGemConfig")
        .Register<TutorialStep>("TutorialStep")
        .Register<Features>("Features")
        .Register<TricklingConfig>("TricklingConfig")
        .Register<ColorReplacerConfig>("ColorReplacerConfig")
        .Register<PowerUpConfig>("PowerUpConfig")
        .Register<PowerUpConfig::ChargeConfig>("PowerUpConfig.ChargeConfig")
        .Register<Objective>("Objective")
        .Register<SpawningSet>("SpawningSet")
        .Register<SpawningSet::Entry>("SpawningSet.Entry")
        .Register<SpawningConstraints>("SpawningConstraints")
        .Register<SpawnDiamondConfig>("SpawnDiamondConfig")
        .Register<std::map<std::string, std::string>>("Dictionary<String,String>");
    return r;
  }();
  return registry;
}

namespace json_serialization_detail {

// Returns references to function statics, which stay valid after the call. Only the hinted form
// writes type names; FromJson uses it for each read.
const JsonSerializerSettings& Settings(bool typeHinting) {
  static const auto make = [](bool hinting) {
    Settings::VyxJsonSerializerSettings settings;
    settings.TypeNameHandling = hinting ? TypeNameHandling::Objects : TypeNameHandling::None;
    settings.TypeRegistry = LevelTypeRegistry();
    return settings;
  };
  static const Settings::VyxJsonSerializerSettings plain = make(false);
  static const Settings::VyxJsonSerializerSettings hinted = make(true);
  return typeHinting ? hinted : plain;
}

namespace {
// Drops members from the record form while the contract is built, so the record classes need no
// second description.
class RecordContractResolver : public Settings::VyxJsonContractResolver {
 protected:
  JsonProperty CreateProperty(const JsonMemberInfo& member, MemberSerialization memberSerialization) override {
    JsonProperty property = VyxJsonContractResolver::CreateProperty(member, memberSerialization);
    const JsonTypeInfo* type = property.PropertyType;
    // Unwraps optionals and pointers, nested ones too, to reach the real type.
    // Level::additionalConfig is an optional map: one step leads from Nullable to Dictionary, and
    // the member is ignored.
    while (type && (type->Kind() == JsonTypeKind::Nullable || type->Kind() == JsonTypeKind::Pointer))
      type = &static_cast<const JsonNullableTypeInfo*>(type)->Element();
    if (property.HasAttribute<RecordSkipped>() || (type && type->Kind() == JsonTypeKind::Dictionary))
      property.Ignored = true;
    return property;
  }
};
}  // namespace

const JsonSerializerSettings& RecordSettings() {
  static const Settings::VyxJsonSerializerSettings settings = [] {
    Settings::VyxJsonSerializerSettings s;
    s.TypeNameHandling = TypeNameHandling::None;
    s.TypeRegistry = LevelTypeRegistry();
    s.ContractResolver = std::make_shared<RecordContractResolver>();
    return s;
  }();
  return settings;
}

void LogSerializeFailure(const std::string& typeName) { engine::Log::Error("Could not serialize " + typeName); }

void LogEmptyInput() { engine::Log::Error("Tried to deserialze empty / short string"); }

void LogDeserializeFailure(const std::string& typeName, const std::string& message) {
  engine::Log::Error("--- Could not deserialize " + typeName + " -> [" + message + "]");
}

// Needs a non-null exception, as std::rethrow_exception requires; the callers pass
// std::current_exception() from inside a catch block. Rethrowing is the way to reach the type held
// by an exception_ptr.
std::string MessageOf(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const engine::Exception& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown failure";
  }
}

}  // namespace json_serialization_detail

std::unique_ptr<SObject> JsonSerialization::FromJsonAsJObject(const std::optional<std::string_view>& text) {
  if (!text) {
    json_serialization_detail::LogEmptyInput();
    return nullptr;
  }
  try {
    JsonTextReader reader(*text);
    auto object = SObject::Load(reader);
    // Load stops at the end of the object, so the rest is read here: a trailing comment is
    // accepted, but a second value, as in "{} 1", makes the whole read fail.
    while (reader.Read())
      if (reader.TokenType() != JsonToken::Comment) throw engine::FormatException("Additional text found after the object.");
    return object;
  } catch (...) {
    engine::Log::Error("--- Could not deserialize to JObject! Reason: " +
                  json_serialization_detail::MessageOf(std::current_exception()));
    return nullptr;
  }
}
