// Loading trees from a reader: the token at the reader's current token, read to its end.
#include "foundation/json/s_constructor.h"
#include "foundation/json/s_object.h"

namespace {

// The case numbers are positions of the alternatives inside the JsonScalar variant, so reordering
// or inserting an alternative silently shifts every kind after it. Paired positions fold into one
// kind: 1 and 2 are both Integer, 8 and 9 both Date. Position 12, the Uri, is reached through the
// default.
STokenType KindOf(const JsonScalar& s) {
  switch (s.index()) {
    case 0:
      return STokenType::Null;
    case 1:
    case 2:
      return STokenType::Integer;
    case 3:
    case 4:
      return STokenType::Float;
    case 5:
      return STokenType::Boolean;
    case 6:
      return STokenType::String;
    case 7:
      return STokenType::Bytes;
    case 8:
    case 9:
      return STokenType::Date;
    case 10:
      return STokenType::Guid;
    case 11:
      return STokenType::TimeSpan;
    default:
      return STokenType::Uri;
  }
}

// The reader's value, moved out when it is text (the reader reads on at once).
JsonScalar TakeValue(JsonReader& reader) { return std::move(reader.MutableValue()); }

// Text is moved out and leaves the reader's own string unspecified, so take it once per token. A
// value that is not a string is formatted instead and stays with the reader.
std::string TakeText(JsonReader& reader) {
  JsonScalar& v = reader.MutableValue();
  if (auto* s = std::get_if<std::string>(&v)) return std::move(*s);
  return ScalarText(v);
}

// The kind follows the value held, not the reader's token type. A String token that carries a Guid
// therefore becomes a Guid value, and one that carries no value becomes Null.
std::unique_ptr<SValue> MakeScalar(JsonReader& reader) {
  JsonScalar v = TakeValue(reader);
  STokenType kind = KindOf(v);
  return std::make_unique<SValue>(std::move(v), kind);
}

// Brings the reader to the first token that is not a comment, starting it if it has not been read
// yet. For a comment followed by an array it goes from None to Comment to StartArray. Comments
// skipped here do not reach the tree, and input that ends on the way is an error.
void ReadFirst(JsonReader& reader, std::string_view kind) {
  if (reader.TokenType() == JsonToken::None && !reader.Read())
    throw reader.CreateError("Error reading " + std::string(kind) + " from JsonReader.");
  while (reader.TokenType() == JsonToken::Comment) {
    if (!reader.Read()) throw reader.CreateError("Error reading " + std::string(kind) + " from JsonReader.");
  }
}

[[noreturn]] void NotA(JsonReader& reader, std::string_view kind, std::string_view what) {
  throw reader.CreateError("Error reading " + std::string(kind) + " from JsonReader. Current JsonReader item is not " +
                           std::string(what) + ": " + std::string(JsonTokenName(reader.TokenType())));
}

void ReadTokenFrom(SContainer& container, JsonReader& reader);

}  // namespace

// Containers return early because their Load sets the line information and consumes everything up
// to the end of the container. A scalar or comment is built from the current token alone and the
// reader stays on it. A leading comment is itself the result here, while the Load methods skip it.
std::unique_ptr<SToken> SToken::ReadFrom(JsonReader& reader) {
  if (reader.TokenType() == JsonToken::None && !reader.Read())
    throw reader.CreateError("Error reading SToken from JsonReader.");
  const IJsonLineInfo* lineInfo = reader.LineInfo();
  std::unique_ptr<SToken> token;
  switch (reader.TokenType()) {
    case JsonToken::StartObject:
      return SObject::Load(reader);
    case JsonToken::StartArray:
      return SArray::Load(reader);
    case JsonToken::StartConstructor:
      return SConstructor::Load(reader);
    case JsonToken::PropertyName:
      return SProperty::Load(reader);
    case JsonToken::Comment:
      token = SValue::CreateComment(TakeText(reader));
      break;
    case JsonToken::Integer:
    case JsonToken::Float:
    case JsonToken::String:
    case JsonToken::Boolean:
    case JsonToken::Date:
    case JsonToken::Bytes:
      token = MakeScalar(reader);
      break;
    case JsonToken::Null:
      token = SValue::CreateNull();
      break;
    case JsonToken::Undefined:
      token = SValue::CreateUndefined();
      break;
    default:
      throw reader.CreateError("Error reading SToken from JsonReader. Unexpected token: " +
                               std::string(JsonTokenName(reader.TokenType())));
  }
  token->SetLineInfo(lineInfo);
  return token;
}

namespace {

// The container of one required kind that starts at the reader's current token.
template <class C, class Make>
std::unique_ptr<C> LoadContainer(JsonReader& reader, std::string_view kind, JsonToken start, std::string_view what,
                                 Make make) {
  // The order matters: the start token is checked before make runs, because make may move the name
  // out of the reader, and the line information is set before ReadTokenFrom advances the reader
  // past the start token.
  ReadFirst(reader, kind);
  if (reader.TokenType() != start) NotA(reader, kind, what);
  std::unique_ptr<C> container = make();
  container->SetLineInfo(reader.LineInfo());
  ReadTokenFrom(*container, reader);
  return container;
}

}  // namespace

std::unique_ptr<SObject> SObject::Load(JsonReader& reader) {
  return LoadContainer<SObject>(reader, "SObject", JsonToken::StartObject, "an object",
                                [] { return std::make_unique<SObject>(); });
}

std::unique_ptr<SArray> SArray::Load(JsonReader& reader) {
  return LoadContainer<SArray>(reader, "SArray", JsonToken::StartArray, "an array",
                               [] { return std::make_unique<SArray>(); });
}

// The constructor's name is the value of its start token, so it has to be taken before the content
// is read.
std::unique_ptr<SConstructor> SConstructor::Load(JsonReader& reader) {
  return LoadContainer<SConstructor>(reader, "SConstructor", JsonToken::StartConstructor, "a constructor",
                                     [&] { return std::make_unique<SConstructor>(TakeText(reader)); });
}

// A property has no end token of its own. Loading one stops only when the token after its value
// arrives, so the reader is then one token past the value, or at the end of its input.
std::unique_ptr<SProperty> SProperty::Load(JsonReader& reader) {
  return LoadContainer<SProperty>(reader, "SProperty", JsonToken::PropertyName, "a property",
                                  [&] { return std::make_unique<SProperty>(TakeText(reader)); });
}

namespace {

// The raw pointer is taken before the move because child is empty afterwards. The caller makes the
// result its new parent, so later tokens go into the added container.
template <class C>
C* AddContainer(SContainer*& parent, std::unique_ptr<C> child, const IJsonLineInfo* lineInfo) {
  child->SetLineInfo(lineInfo);
  C* raw = child.get();
  parent->Add(std::move(child));
  return raw;
}

// Builds the tree in a loop instead of by recursion; parent is the innermost container still open.
// For {"a":[1]} with the object as self, parent goes to property a, then to the array, which
// receives 1; the array's end returns it to the property, and the object's end finds the property
// filled, steps up to the object and returns.
void ReadContentFrom(SContainer& self, JsonReader& reader) {
  SContainer* parent = &self;
  const IJsonLineInfo* lineInfo = reader.LineInfo();
  do {
    // A property that has its value is closed here, at the following token, before that token is
    // handled. Without this step the next name or end token would be applied to the finished
    // property instead of its object.
    if (parent->Type() == STokenType::Property && static_cast<SProperty*>(parent)->Value()) {
      if (parent == &self) return;
      parent = parent->Parent();
    }
    switch (reader.TokenType()) {
      case JsonToken::None:
        break;
      case JsonToken::StartArray:
        parent = AddContainer(parent, std::make_unique<SArray>(), lineInfo);
        break;
      case JsonToken::StartObject:
        parent = AddContainer(parent, std::make_unique<SObject>(), lineInfo);
        break;
      case JsonToken::StartConstructor:
        parent = AddContainer(parent, std::make_unique<SConstructor>(TakeText(reader)), lineInfo);
        break;
      case JsonToken::EndObject:
      case JsonToken::EndArray:
      case JsonToken::EndConstructor:
        // Returning without another Read leaves the reader on the end token of self, so the
        // caller's next Read continues behind the container.
        if (parent == &self) return;
        parent = parent->Parent();
        break;
      case JsonToken::PropertyName: {
        auto property = std::make_unique<SProperty>(TakeText(reader));
        property->SetLineInfo(lineInfo);
        // Both the lookup by name and the new parent need the property after ownership has moved
        // on, hence the raw pointer. With {"a":1,"a":2} the second property takes the first one's
        // place and then receives 2.
        SProperty* raw = property.get();
        // A name outside an object (a tree reader over a property that has no value yet
        // delivers two names in a row) is refused by the container's own check.
        auto* object = parent->Type() == STokenType::Object ? static_cast<SObject*>(parent) : nullptr;
        if (!object)
          parent->Add(std::move(property));
        else if (SProperty* existing = object->Property(raw->Name()))
          // A repeated name keeps the place of its first appearance and the last value.
          existing->Replace(std::move(property));
        else
          object->Add(std::move(property));
        parent = raw;
        break;
      }
      case JsonToken::Comment: {
        auto comment = SValue::CreateComment(TakeText(reader));
        comment->SetLineInfo(lineInfo);
        parent->Add(std::move(comment));
        break;
      }
      case JsonToken::Null:
      case JsonToken::Undefined: {
        auto value = reader.TokenType() == JsonToken::Null ? SValue::CreateNull() : SValue::CreateUndefined();
        value->SetLineInfo(lineInfo);
        parent->Add(std::move(value));
        break;
      }
      case JsonToken::Integer:
      case JsonToken::Float:
      case JsonToken::String:
      case JsonToken::Boolean:
      case JsonToken::Date:
      case JsonToken::Bytes: {
        auto value = MakeScalar(reader);
        value->SetLineInfo(lineInfo);
        parent->Add(std::move(value));
        break;
      }
      default:
        throw engine::InvalidOperationException("The JsonReader should not be on a token of type " +
                                                std::string(JsonTokenName(reader.TokenType())) + ".");
    }
  } while (reader.Read());
}

// The loop in ReadContentFrom also ends, without an error, when the input runs out. The depth
// noted on the start token tells the two apart: a reader still deeper than that afterwards stopped
// inside the container.
void ReadTokenFrom(SContainer& container, JsonReader& reader) {
  int startDepth = reader.Depth();
  if (!reader.Read())
    throw reader.CreateError("Error reading " + std::string(container.TypeName()) + " from JsonReader.");
  ReadContentFrom(container, reader);
  if (reader.Depth() > startDepth)
    throw reader.CreateError("Unexpected end of content while loading " + std::string(container.TypeName()) + ".");
}

}  // namespace
