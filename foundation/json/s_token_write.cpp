// Writing trees: each container kind emits its tokens; children get the same converters.
#include "foundation/json/s_constructor.h"
#include "foundation/json/s_object.h"

// Each property writes its own name and value between the start and end calls, in stored order.
void SObject::WriteTo(JsonWriter& writer, JsonConverters converters) const {
  writer.WriteStartObject();
  for (int i = 0; i < properties_.Count(); ++i) properties_.At(i)->WriteTo(writer, converters);
  writer.WriteEndObject();
}

void SArray::WriteTo(JsonWriter& writer, JsonConverters converters) const {
  writer.WriteStartArray();
  for (const auto& value : values_) value->WriteTo(writer, converters);
  writer.WriteEndArray();
}

void SConstructor::WriteTo(JsonWriter& writer, JsonConverters converters) const {
  writer.WriteStartConstructor(name_);
  for (const auto& value : values_) value->WriteTo(writer, converters);
  writer.WriteEndConstructor();
}

// A property without a value is written as null, because a name with nothing after it would not be
// valid JSON. The value gets the same converters, so they reach nested scalars.
void SProperty::WriteTo(JsonWriter& writer, JsonConverters converters) const {
  writer.WritePropertyName(name_);
  if (value_)
    value_->WriteTo(writer, converters);
  else
    writer.WriteNull();
}
