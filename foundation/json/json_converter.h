#pragma once
// Converters take over reading and writing of the types they accept. ReadJson is
// called with the reader on the value's first token and stores the result into target
// (which holds the value there before); WriteJson writes one value.
#include <memory>

#include "foundation/json/json_type_info.h"
#include "foundation/json_stream/json_reader.h"
#include "foundation/json_stream/json_writer.h"

class JsonSerializer;

class JsonConverter {
 public:
  virtual ~JsonConverter() = default;
  virtual bool CanConvert(const JsonTypeInfo& objectType) const = 0;
  virtual bool CanRead() const { return true; }
  virtual bool CanWrite() const { return true; }
  virtual void ReadJson(JsonReader& reader, JsonRef target, JsonSerializer& serializer) const = 0;
  virtual void WriteJson(JsonWriter& writer, ConstJsonRef value, JsonSerializer& serializer) const = 0;
};
