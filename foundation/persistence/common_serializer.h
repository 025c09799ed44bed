#pragma once
// The base of every stored model: the model's JSON, wrapped in a versioned envelope,
// kept in the preferences under "qmu_" + store name.
//
//   struct CooldownsData : CommonSerializer<CooldownsData> {
//     std::map<std::string, std::int64_t> lastShown;
//     static void Describe(JsonFields<CooldownsData>& f) { f.Field("lastShown", &CooldownsData::lastShown); }
//   };
//   auto data = CooldownsData::LoadOrCreate("CooldownsData", 1, nullptr);
//   data->Save("CooldownsData", nullptr);
//
// Stored text that cannot be read (no envelope, or data that is not the model) is
// never lost: before a fresh model takes its place it is kept under
// "qmu_" + store name + ".unreadable", and it is reported. A record of another format
// version is ignored without a report and never converted. Main thread only.
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/player_prefs.h"
#include "engine/runtime/exceptions.h"
#include "foundation/json/json_serializer.h"
#include "foundation/json/json_serializer_settings.h"
#include "foundation/json/json_type_info.h"
#include "foundation/json_stream/json_exception.h"
#include "foundation/json_stream/json_text_reader.h"
#include "foundation/json_stream/json_text_writer.h"
#include "foundation/logging/zyn_debug.h"
#include "foundation/persistence/versioned_data.h"

class StoredModels {
 public:
  static constexpr std::string_view KeyPrefix = "qmu_";
  static constexpr std::string_view UnreadableSuffix = ".unreadable";

  static std::string Key(const std::string& storeName) { return std::string(KeyPrefix) + storeName; }
  static std::string UnreadableKey(const std::string& storeName) {
    return Key(storeName) + std::string(UnreadableSuffix);
  }

  // The envelope stored for the store, or none (missing, or unreadable: then it is
  // reported and kept aside).
  static std::optional<VersionedData> ReadEnvelope(const std::string& storeName);
  // Keeps the stored text under the store's unreadable key (once per distinct text).
  // False when the store could not write it: the backup then stays pending.
  static bool KeepUnreadable(const std::string& storeName);
  // Writes the store's pending changes. On failure (which the store logs) the breadcrumb
  // "[STORAGE] <what> failed: <store name>" is left and false returned; the changes stay
  // pending for the next write.
  static bool Flush(const std::string& storeName, const std::string& what);
  // "<type>: <message>", the whole text of a caught exception.
  static std::string FullText(std::exception_ptr exception);

  static std::unique_ptr<JsonSerializer> SerializerFor(const JsonSerializerSettings* settings);
};

template <class T>
class CommonSerializer {
 public:
  virtual ~CommonSerializer() = default;

  // A model read from the store, or a new T when there is none to read. The store is
  // not written.
  static std::unique_ptr<T> LoadOrCreate(const std::string& storeName, std::int32_t expectedVersion,
                                         const JsonSerializerSettings* settings) {
    auto envelope = StoredModels::ReadEnvelope(storeName);
    if (!envelope || envelope->FormatVersion() != expectedVersion || !envelope->Data())
      return std::make_unique<T>();
    auto model = std::make_unique<T>();
    try {
      auto serializer = StoredModels::SerializerFor(settings);
      JsonTextReader reader(*envelope->Data());
      serializer->Deserialize(reader, JsonRef{&JsonTypeOf<T>(), model.get()});
      return model;
    } catch (const JsonException&) {
      // Malformed text, and well-formed text that is not this model, alike: a fresh
      // model, with the old text kept aside.
      ZynDebug::LogError("Data Loading", StoredModels::FullText(std::current_exception()));
      StoredModels::KeepUnreadable(storeName);
      return std::make_unique<T>();
    }
  }

  // Fills this object from the store (members named in the text overwrite, nested
  // objects and collections are filled in place), or leaves it as it is when there is
  // no record of this object's format version. Fill errors reach the caller; the
  // stored text is kept aside first.
  void LoadInto(const std::string& storeName) {
    auto envelope = StoredModels::ReadEnvelope(storeName);
    if (!envelope || envelope->FormatVersion() != FormatVersion() || !envelope->Data()) return;
    try {
      auto serializer = StoredModels::SerializerFor(nullptr);
      JsonTextReader reader(*envelope->Data());
      serializer->Populate(reader, JsonRef{&JsonTypeOf<T>(), static_cast<T*>(this)});
    } catch (const JsonException&) {
      StoredModels::KeepUnreadable(storeName);
      throw;
    }
  }

  // False when the store could not be written (see StoredModels::Flush).
  bool Save(const std::string& storeName, const JsonSerializerSettings* settings) {
    std::string data;
    {
      JsonTextWriter writer(data);
      auto serializer = StoredModels::SerializerFor(settings);
      writer.SetFormatting(serializer->GetFormatting());
      serializer->Serialize(writer, ConstJsonRef(&JsonTypeOf<T>(), static_cast<const T*>(this)));
    }
    auto& prefs = engine::PlayerPrefs::Instance();
    prefs.SetString(StoredModels::Key(storeName), VersionedData::Serialize(data, FormatVersion()));
    if (!StoredModels::Flush(storeName, "save")) return false;
    ZynDebug::Log("[STORAGE] saved: " + storeName);
    return true;
  }

  static bool Delete(const std::string& storeName) {
    engine::PlayerPrefs::Instance().DeleteKey(StoredModels::Key(storeName));
    return StoredModels::Flush(storeName, "delete");
  }

 protected:
  virtual std::int32_t FormatVersion() const { return 1; }
};
