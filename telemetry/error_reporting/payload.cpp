/*
 * Writes the start payload and the error payload as JSON text, streaming each field directly into
 * one output string. SerializeStart and SerializeError write the shared header, the notifier
 * version and WriteVyx's object, and then their own parts; WriteEvent adds one object per event.
 * The device object is written beforehand by BuildDeviceMap and spliced in as raw text, so it is
 * not rebuilt for each report. The order of the write calls is the order of the keys in the
 * payload, so moving a call changes the output.
 */
#include "telemetry/error_reporting/payload.h"

#include "foundation/json_stream/json_text_writer.h"

namespace Zintu::Services::ErrorAnalytics::Payload {

namespace {
// A missing text keeps its key and gets null, unlike the optional parts of an event, whose keys
// are left out.
void WriteText(JsonTextWriter& w, std::string_view name, const std::optional<std::string>& value) {
  w.WritePropertyName(name);
  if (value)
    w.WriteValue(*value);
  else
    w.WriteNull();
}

// For texts that are always present; an empty one is written as "", not as null.
void WriteText(JsonTextWriter& w, std::string_view name, const std::string& value) {
  w.WritePropertyName(name);
  w.WriteValue(value);
}

void WriteVyx(JsonTextWriter& w, const Information::Vyx& vyx) {
  w.WritePropertyName("vyxInfo");
  w.WriteStartObject();
  WriteText(w, "gameId", vyx.GameId);
  w.WritePropertyName("system");
  w.WriteValue(SystemName(vyx.System));
  WriteText(w, "userId", vyx.UserId);
  WriteText(w, "deviceId", vyx.DeviceId);
  w.WriteEndObject();
}

void WriteApp(JsonTextWriter& w, const Information::App& app) {
  w.WritePropertyName("app");
  w.WriteStartObject();
  WriteText(w, "version", app.Version);
  WriteText(w, "technicalVersion", app.TechnicalVersion);
  WriteText(w, "bundleId", app.BundleIdentifier);
  w.WriteEndObject();
}

void WriteDevice(JsonTextWriter& w, const DeviceMap& device) {
  w.WritePropertyName("device");
  // Raw, because the map already holds a finished JSON object; writing it as a value would quote
  // it. A null pointer becomes an empty object.
  w.WriteRawValue(device ? std::string_view(*device) : std::string_view("{}"));
}

void WriteEvent(JsonTextWriter& w, const Event& e) {
  w.WriteStartObject();
  w.WritePropertyName("createdAt");
  w.WriteValue(static_cast<std::int64_t>(e.CreatedAt));
  w.WritePropertyName("severity");
  w.WriteValue(SeverityPayloadName(e.Severity));
  WriteText(w, "userId", e.UserId);
  WriteText(w, "errorType", e.ErrorType);
  WriteText(w, "message", e.Message);
  WriteApp(w, e.AppInfo);
  WriteText(w, "stacktraceRaw", e.RawStacktrace);
  // An absent trace omits the key, while a present but empty one writes []. Breadcrumbs follow the
  // same rule.
  if (e.StackTrace) {
    w.WritePropertyName("stacktrace");
    w.WriteStartArray();
    for (const auto& element : *e.StackTrace) {
      w.WriteStartObject();
      w.WritePropertyName("columnNumber");
      w.WriteValue(static_cast<std::int64_t>(element.columnNumber));
      WriteText(w, "file", element.file);
      w.WritePropertyName("inProject");
      w.WriteValue(element.inProject);
      w.WritePropertyName("lineNumber");
      w.WriteValue(static_cast<std::int64_t>(element.lineNumber));
      WriteText(w, "method", element.method);
      w.WriteEndObject();
    }
    w.WriteEndArray();
  }
  if (e.Breadcrumbs) {
    w.WritePropertyName("breadcrumbs");
    w.WriteStartArray();
    for (const auto& crumb : *e.Breadcrumbs) w.WriteValue(crumb);
    w.WriteEndArray();
  }
  // The check comes first because WriteDevice would turn a null pointer into "{}". An event
  // holding EmptyDeviceMap() is not null and so still writes "device":{}.
  if (e.DeviceInfo) WriteDevice(w, e.DeviceInfo);
  if (e.MetaData) {
    w.WritePropertyName("metaData");
    w.WriteStartObject();
    // Deferred metadata values are written at this moment, on the calling thread. A value that
    // fails arrives here as a quoted text, so it does not interrupt the half-written event.
    for (const auto& entry : NormaliseMetaData(*e.MetaData)) {
      w.WritePropertyName(entry.key);
      // The entry is already JSON, with any text quoted and escaped, so it must not be escaped
      // again.
      w.WriteRawValue(entry.json);
    }
    w.WriteEndObject();
  }
  w.WriteEndObject();
}
}  // namespace

std::string_view SystemName(Information::Vyx::Platform platform) {
  switch (platform) {
    case Information::Vyx::Platform::Android: return "android";
    case Information::Vyx::Platform::IOS: return "ios";
    default: return "unknownsystem";
  }
}

DeviceMap BuildDeviceMap(const Information::Device& d) {
  std::string out;
  JsonTextWriter w(out);
  w.WriteStartObject();
  WriteText(w, "manufacturer", d.Manufacturer);
  WriteText(w, "deviceCode", d.DeviceCode);
  WriteText(w, "model", d.Model);
  w.WritePropertyName("physicalRamSize");
  w.WriteValue(static_cast<std::uint64_t>(d.PhysicalRamSize));
  w.WritePropertyName("totalMemory");
  w.WriteValue(static_cast<std::uint64_t>(d.TotalMemory));
  WriteText(w, "osVersion", d.OsVersion);
  w.WritePropertyName("apiLevel");
  w.WriteValue(static_cast<std::uint64_t>(d.ApiLevel));
  w.WritePropertyName("jailbroken");
  w.WriteValue(d.Jailbroken);
  WriteText(w, "locale", d.Locale);
  WriteText(w, "screenResolution", d.ScreenResolution);
  WriteText(w, "osName", d.OsName);
  w.WritePropertyName("screenDensity");
  w.WriteValue(static_cast<std::uint64_t>(d.ScreenDensity));
  w.WritePropertyName("isRetina");
  w.WriteValue(d.IsRetina);
  w.WriteEndObject();
  // The writer works directly on `out`, so it is closed before the string is moved into the shared
  // pointer.
  w.Close();
  return std::make_shared<const std::string>(std::move(out));
}

DeviceMap EmptyDeviceMap() {
  // One shared instance for all callers; the string is const, so sharing it needs no copy.
  static const DeviceMap empty = std::make_shared<const std::string>("{}");
  return empty;
}

std::string SerializeStart(const Information::Vyx& vyx, const Start& start) {
  std::string out;
  // Only a starting capacity to save reallocations; longer payloads still grow.
  out.reserve(1024);
  JsonTextWriter w(out);
  w.WriteStartObject();
  // The explicit std::string picks the overload: a const char* converts equally well to
  // std::string and to std::optional<std::string>, and the call would be ambiguous.
  WriteText(w, "notifierVersion", std::string(NotifierVersion));
  WriteVyx(w, vyx);
  w.WritePropertyName("createdAt");
  w.WriteValue(static_cast<std::int64_t>(start.CreatedAt));
  WriteDevice(w, start.DeviceInfo);
  WriteApp(w, start.AppInfo);
  WriteText(w, "userId", start.UserId);
  w.WriteEndObject();
  w.Close();
  return out;
}

std::string SerializeError(const Information::Vyx& vyx, const std::vector<Event>& events) {
  std::string out;
  out.reserve(2048);
  JsonTextWriter w(out);
  w.WriteStartObject();
  WriteText(w, "notifierVersion", std::string(NotifierVersion));
  WriteVyx(w, vyx);
  w.WritePropertyName("events");
  w.WriteStartArray();
  // Events keep the order of the vector; an empty vector gives "events":[].
  for (const auto& e : events) WriteEvent(w, e);
  w.WriteEndArray();
  w.WriteEndObject();
  w.Close();
  return out;
}

}  // namespace Zintu::Services::ErrorAnalytics::Payload
