/*
 * Moves typed C++ values to and from JSON tokens, driven by run-time type descriptions and by
 * contracts that the resolver supplies. Deserialize and Populate place the reader on the first
 * content token and hand over to the nested Reader, while Serialize hands over to the nested
 * Writer; both choose a converter first and otherwise recurse by type kind. The reader's position
 * is the state that the reading methods share: a value is entered on its first token and left on
 * its last, so callers advance between values. Type names written as "$type" are looked up in the
 * registry, in both directions.
 */
#include "foundation/json/json_serializer.h"

#include "foundation/json/default_contract_resolver.h"
#include "foundation/json/s_object.h"
#include "foundation/json/s_token_reader.h"

namespace {

// The static is built on the first call, which the language guarantees to happen once even with
// several threads. Each caller gets another owner of the same resolver.
std::shared_ptr<IContractResolver> SharedDefaultResolver() {
  // One cache for every serializer made without a resolver of its own.
  static const std::shared_ptr<IContractResolver> shared = std::make_shared<DefaultContractResolver>();
  return shared;
}

// Gives the word for an error message. Every token that does not open a container falls to
// "value", a null or an end token included.
const char* What(JsonToken t) {
  switch (t) {
    case JsonToken::StartObject:
      return "object";
    case JsonToken::StartArray:
      return "array";
    case JsonToken::StartConstructor:
      return "constructor";
    default:
      return "value";
  }
}

// Undefined counts as null everywhere in reading, so the two are handled alike by each kind of
// target.
bool IsNullToken(JsonToken t) { return t == JsonToken::Null || t == JsonToken::Undefined; }

// Folds only the letters A to Z, so "UserId" equals "userid", while other bytes, such as those of
// accented UTF-8 letters, must match exactly. Different lengths cannot match because folding keeps
// the length.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Sets the reader's depth limit for the life of the scope and puts the former one back on exit,
// also when an exception leaves the call. The reader belongs to the caller, so the change must not
// outlast it.
struct DepthScope {
  JsonReader& reader;
  int previous;
  DepthScope(JsonReader& r, int depth) : reader(r), previous(r.MaxDepth()) { r.SetMaxDepth(depth); }
  ~DepthScope() { reader.SetMaxDepth(previous); }
};

// Recognised only as the first property of an object; comments before it are skipped. The writer
// therefore puts it out before any member.
constexpr std::string_view kTypeKey = "$type";
// Holds the items when an array needs a type name, since a JSON array has no place for a property:
// {"$type":"...","$values":[...]}.
constexpr std::string_view kValuesKey = "$values";

}  // namespace

JsonSerializer::JsonSerializer() : resolver_(SharedDefaultResolver()) {}

// Copies the settings over a default serializer. An optional setting left empty keeps the default,
// whereas the converters and the registry are taken as they are, even when empty or none.
std::unique_ptr<JsonSerializer> JsonSerializer::Create(const JsonSerializerSettings& settings) {
  auto s = std::make_unique<JsonSerializer>();
  s->converters_ = settings.Converters;
  if (settings.ContractResolver) s->resolver_ = settings.ContractResolver;
  if (settings.Formatting) s->formatting_ = *settings.Formatting;
  if (settings.NullValueHandling) s->nullValueHandling_ = *settings.NullValueHandling;
  if (settings.ObjectCreationHandling) s->objectCreationHandling_ = *settings.ObjectCreationHandling;
  if (settings.MissingMemberHandling) s->missingMemberHandling_ = *settings.MissingMemberHandling;
  if (settings.TypeNameHandling) s->typeNameHandling_ = *settings.TypeNameHandling;
  s->registry_ = settings.TypeRegistry;
  if (settings.MaxDepth) s->maxDepth_ = *settings.MaxDepth;
  if (settings.CheckAdditionalContent) s->checkAdditionalContent_ = *settings.CheckAdditionalContent;
  return s;
}

// A null resolver means going back to the shared one, so resolver_ can be used without a check
// after this call.
void JsonSerializer::SetContractResolver(std::shared_ptr<IContractResolver> resolver) {
  resolver_ = resolver ? std::move(resolver) : SharedDefaultResolver();
}

std::shared_ptr<const JsonContract> JsonSerializer::ResolveContract(const JsonTypeInfo& type) const {
  return resolver_->ResolveContract(type);
}

// ---------------------------------------------------------------------------------------
// Reading

class JsonSerializer::Reader {
 public:
  // Holds only references, so WithCreator can cheaply make another one over a buffered token with
  // the same serializer. Both referenced objects must outlive it.
  Reader(JsonSerializer& s, JsonReader& r) : s_(s), r_(r) {}

  void Value(void* target, const JsonTypeInfo& type, const JsonProperty* member, const JsonProperty* container);
  void Populate(void* target, const JsonTypeInfo& type);

 private:
  // Adds the path and, where the reader knows them, line and position; without line information
  // both numbers are 0. It does not return, which lets callers use it as the last statement of a
  // branch.
  [[noreturn]] void Fail(const std::string& message) const {
    const IJsonLineInfo* info = r_.LineInfo();
    bool has = info && info->HasLineInfo();
    std::string path = r_.Path();
    throw JsonSerializationException(
        FormatJsonPositionMessage(message, path, has, has ? info->LineNumber() : 0, has ? info->LinePosition() : 0),
        path);
  }
  // The current value as an error message shows it: {null}, a string in quotes, or the plain text
  // of another scalar.
  std::string ValueText() const {
    if (IsNullToken(r_.TokenType()) || IsNone(r_.Value())) return "{null}";
    if (auto* text = std::get_if<std::string>(&r_.Value())) return "\"" + *text + "\"";
    return ScalarText(r_.Value());
  }
  // Also used on a PropertyName token, whose name is held as the reader's value.
  std::string Text() const {
    if (auto* text = std::get_if<std::string>(&r_.Value())) return *text;
    return ScalarText(r_.Value());
  }
  // Moves to the next token that is not a comment.
  void ReadContent(const char* atEnd) {
    // Moves at least one token even when already on content, so calling it twice skips a token.
    // Running out of text is an error with the caller's message, which is why the callers need no
    // check for the end.
    do {
      if (!r_.Read()) Fail(atEnd);
    } while (r_.TokenType() == JsonToken::Comment);
  }
  // In reading, every mode but None accepts "$type"; the finer modes matter only to WantTypeName
  // when writing.
  bool TypeNamesOn() const { return s_.typeNameHandling_ != ::TypeNameHandling::None; }
  const JsonTypeRegistry::Entry& ResolveTypeName(const std::string& name) const {
    // Text can only name types that the registry holds. Without a registry every name fails.
    const JsonTypeRegistry::Entry* entry = s_.registry_ ? s_.registry_->FindByName(name) : nullptr;
    if (!entry) Fail("Error resolving type specified in JSON '" + name + "': it is not a registered type.");
    return *entry;
  }
  // On the "$type" name: reads its value and resolves it.
  const JsonTypeRegistry::Entry& ReadTypeName() {
    // Leaves the reader on the type name string itself, so the caller must advance before it reads
    // the next member.
    ReadContent("Unexpected end when reading the type name.");
    if (r_.TokenType() != JsonToken::String) Fail("The \"$type\" value must be a string.");
    return ResolveTypeName(Text());
  }
  std::shared_ptr<JsonConverter> Pick(const JsonContract& c, const JsonProperty* member,
                                      const JsonProperty* container) const {
    // The nearest setting wins: the member's own converter, then the item converter of the member
    // whose collection holds this value, then the type's, then the serializer's list, where the
    // first match counts.
    if (member && member->Converter) return member->Converter;
    if (container && container->ItemConverter) return container->ItemConverter;
    if (c.Converter) return c.Converter;
    for (const auto& converter : s_.converters_)
      if (converter && converter->CanConvert(c.UnderlyingType())) return converter;
    return nullptr;
  }

  void Primitive(void* target, const JsonPrimitiveTypeInfo& type);
  void Enum(void* target, const JsonEnumTypeInfo& type);
  void Pointer(void* target, const JsonPointerTypeInfo& type, const JsonProperty* member);
  void Array(void* target, const JsonArrayTypeInfo& type, const JsonProperty* member);
  void ArrayItems(void* target, const JsonArrayTypeInfo& type, const JsonProperty* member);
  void Dictionary(void* target, const JsonDictionaryTypeInfo& type, const JsonProperty* member);
  void DictionaryEntries(void* target, const JsonDictionaryTypeInfo& type, const JsonProperty* member);
  void Object(void* target, const JsonObjectContract& contract);
  // The members of an object; the reader stands after its start (or after "$type").
  void ObjectBody(void* target, const JsonObjectContract& contract);
  void SetMember(void* target, const JsonProperty& property);
  void WithCreator(void* target, const JsonObjectContract& contract);
  void ResetForReplace(void* slot, const JsonTypeInfo& type);

  JsonSerializer& s_;
  JsonReader& r_;
};

void JsonSerializer::Reader::Value(void* target, const JsonTypeInfo& type, const JsonProperty* member,
                                   const JsonProperty* container) {
  // On entry the reader stands on the value's first token; on return it stands on the last, for
  // instance on the EndArray of an array. The loops in ArrayItems, DictionaryEntries and
  // ObjectBody rely on this, and so must a converter's ReadJson.
  auto contract = s_.ResolveContract(type);
  // Only the picked converter is asked. If it cannot read, no lower-ranked one is tried and the
  // built-in handling by kind below takes over.
  if (auto converter = Pick(*contract, member, container); converter && converter->CanRead()) {
    converter->ReadJson(r_, JsonRef{&type, target}, s_);
    return;
  }
  JsonToken t = r_.TokenType();
  switch (type.Kind()) {
    case JsonTypeKind::Primitive:
      Primitive(target, static_cast<const JsonPrimitiveTypeInfo&>(type));
      return;
    case JsonTypeKind::Enum:
      Enum(target, static_cast<const JsonEnumTypeInfo&>(type));
      return;
    case JsonTypeKind::Nullable: {
      auto& n = static_cast<const JsonNullableTypeInfo&>(type);
      if (IsNullToken(t)) {
        n.Reset(target);
        return;
      }
      // A value already present is filled in place, so members that the text does not mention keep
      // what they had; an empty one gets a new element first.
      void* element = n.HasValue(target) ? n.GetMutable(target) : n.Emplace(target);
      // Member and container are dropped here because their converters were already considered for
      // the nullable as a whole.
      Value(element, n.Element(), nullptr, nullptr);
      return;
    }
    case JsonTypeKind::Pointer:
      Pointer(target, static_cast<const JsonPointerTypeInfo&>(type), member);
      return;
    case JsonTypeKind::Array:
      Array(target, static_cast<const JsonArrayTypeInfo&>(type), member);
      return;
    case JsonTypeKind::Dictionary:
      Dictionary(target, static_cast<const JsonDictionaryTypeInfo&>(type), member);
      return;
    case JsonTypeKind::Object:
      Object(target, static_cast<const JsonObjectContract&>(*contract));
      return;
    case JsonTypeKind::Node: {
      auto& node = static_cast<const JsonNodeTypeInfo&>(type);
      // Takes the whole subtree off the reader, leaving it on the last token like the other kinds.
      // Store then refuses a token that does not fit the declared node type, and the message names
      // what was found.
      auto token = SToken::ReadFrom(r_);
      if (node.Store(target, token)) return;
      Fail("Cannot deserialize the current JSON " + std::string(STokenTypeName(token->Type())) + " into type '" +
           type.Name() + "'.");
    }
  }
}

void JsonSerializer::Reader::Primitive(void* target, const JsonPrimitiveTypeInfo& type) {
  JsonToken t = r_.TokenType();
  if (IsNullToken(t)) {
    // Strings and byte arrays have an empty state that can stand in for null. For the other
    // primitives, such as a number, null is an error.
    if (type.Primitive() == JsonPrimitiveType::String) {
      static_cast<std::string*>(target)->clear();
      return;
    }
    if (type.Primitive() == JsonPrimitiveType::Bytes) {
      static_cast<JsonBytes*>(target)->clear();
      return;
    }
    Fail("Error converting value {null} to type '" + type.Name() + "'.");
  }
  // Bytes may also come as an array of numbers: [0,255] gives two bytes, while 256, -1 or a string
  // in the list is an error.
  if (t == JsonToken::StartArray && type.Primitive() == JsonPrimitiveType::Bytes) {
    // Collected apart from the target, so a bad item halfway leaves the target's old bytes as they
    // were.
    JsonBytes bytes;
    while (true) {
      ReadContent("Unexpected end when reading bytes.");
      if (r_.TokenType() == JsonToken::EndArray) break;
      // Null when the integer is not held as a 64-bit value, which the test below rejects together
      // with values outside the byte range.
      auto* i = std::get_if<std::int64_t>(&r_.Value());
      if (r_.TokenType() != JsonToken::Integer || !i || *i < 0 || *i > 255)
        Fail("Unexpected token when reading bytes: " + std::string(JsonTokenName(r_.TokenType())) + ".");
      bytes.push_back(static_cast<std::uint8_t>(*i));
    }
    *static_cast<JsonBytes*>(target) = std::move(bytes);
    return;
  }
  if (IsStartToken(t))
    Fail("Cannot deserialize the current JSON " + std::string(What(t)) + " into type '" + type.Name() +
         "' because the type requires a JSON primitive value (e.g. string, number, boolean, null) to deserialize "
         "correctly.");
  // The token kind goes along with the value, and TrySet decides which conversions the primitive
  // accepts; a refusal becomes the error here.
  if (!type.TrySet(target, t, r_.Value()))
    Fail("Error converting value " + ValueText() + " to type '" + type.Name() + "'.");
}

void JsonSerializer::Reader::Enum(void* target, const JsonEnumTypeInfo& type) {
  JsonToken t = r_.TokenType();
  // A number is handed over without a lookup among the names. An integer not held in 64 bits, an
  // unknown name, a null and any other scalar all end at the last Fail.
  if (t == JsonToken::Integer) {
    if (auto* i = std::get_if<std::int64_t>(&r_.Value())) {
      type.FromNumber(target, *i);
      return;
    }
  } else if (t == JsonToken::String) {
    if (auto number = type.FromName(Text(), true)) {
      type.FromNumber(target, *number);
      return;
    }
  } else if (IsStartToken(t)) {
    Fail("Cannot deserialize the current JSON " + std::string(What(t)) + " into type '" + type.Name() + "'.");
  }
  Fail("Error converting value " + ValueText() + " to type '" + type.Name() + "'.");
}

void JsonSerializer::Reader::Pointer(void* target, const JsonPointerTypeInfo& type, const JsonProperty* member) {
  JsonToken t = r_.TokenType();
  // The member's ObjectCreationHandling plays no part here: a JSON null empties the pointer in
  // every mode.
  if (IsNullToken(t)) {
    type.Reset(target);
    return;
  }
  const JsonTypeInfo& element = type.Element();
  // A reader cannot step back, so once the object has been entered to look for "$type", both
  // outcomes must go on with ObjectBody, which expects to start after the StartObject. Sending the
  // token to Value again would fail, as the start is already gone.
  if (t == JsonToken::StartObject && TypeNamesOn() && element.Kind() == JsonTypeKind::Object) {
    ReadContent("Unexpected end when deserializing object.");
    if (r_.TokenType() == JsonToken::PropertyName && Text() == kTypeKey) {
      const JsonTypeRegistry::Entry& entry = ReadTypeName();
      const JsonTypeInfo& concrete = entry.type();
      // The named type must be the declared one or list it among its registered bases. With a
      // pointer to Shape, a name registered for Circle passes if Circle's entry lists Shape.
      bool assignable = concrete.Type() == element.Type();
      for (const auto& base : entry.bases) assignable = assignable || base.type == element.Type();
      if (!assignable)
        Fail("Type specified in JSON '" + entry.name + "' is not compatible with '" + element.Name() + "'.");
      // Checked before CreateRaw, so an abstract type or a non-object is reported instead of being
      // built.
      if (concrete.Kind() != JsonTypeKind::Object || !concrete.CanCreate())
        Fail("Could not create an instance of type " + concrete.Name() + ".");
      // Owned by this function until Adopt. The pointer keeps its old object meanwhile, so a
      // failure in the members leaves it untouched.
      void* made = concrete.CreateRaw();
      try {
        // Steps from the type name string to the first member or to the EndObject, where
        // ObjectBody begins.
        ReadContent("Unexpected end when deserializing object.");
        auto contract = s_.ResolveContract(concrete);
        ObjectBody(made, static_cast<const JsonObjectContract&>(*contract));
        static_cast<const JsonObjectTypeInfo&>(concrete).OnDeserialized(made);
      } catch (...) {
        // Destroyed through the concrete type, the one that created it; the declared element type
        // may be a base.
        concrete.DestroyRaw(made);
        throw;
      }
      // The upcast is needed because a base part may lie at another address than the whole object,
      // as with multiple inheritance. From here the target owns the object.
      type.Adopt(target, entry.UpcastTo(element.Type(), made));
      return;
    }
    // No discriminator: an object of the declared type, from its first member on.
    if (!type.HasValue(target)) {
      // Reached only when there is no object to fill. A pointer to an abstract class can thus
      // still be read without "$type" if it already holds an object.
      if (!type.CanCreateElement())
        Fail("Could not create an instance of type " + element.Name() +
             ". Type is an interface or abstract class and cannot be instantiated.");
      type.Emplace(target);
    }
    void* object = type.GetMutable(target);
    auto contract = s_.ResolveContract(element);
    ObjectBody(object, static_cast<const JsonObjectContract&>(*contract));
    static_cast<const JsonObjectTypeInfo&>(element).OnDeserialized(object);
    return;
  }
  // An existing object is filled in place unless the handling is Replace, where the member's own
  // setting outranks the serializer's. For {"hp":5} over an object with hp 1 and mp 2, reuse gives
  // hp 5 and mp 2, whereas Replace starts from a new object.
  bool reuse = type.HasValue(target) && (member && member->ObjectCreationHandling
                                             ? *member->ObjectCreationHandling
                                             : s_.objectCreationHandling_) != ::ObjectCreationHandling::Replace;
  if (!reuse) {
    if (!type.CanCreateElement())
      Fail("Could not create an instance of type " + element.Name() +
           ". Type is an interface or abstract class and cannot be instantiated.");
    type.Emplace(target);
  }
  void* object = type.GetMutable(target);
  // An existing object of a registered derived class is filled as that class.
  std::type_index dynamic = type.DynamicType(target);
  // Differs only for a reused object, since Emplace makes one of the element type. Without a
  // registry or a usable entry the object is filled through its declared type, so members known
  // only to the derived class count as missing.
  if (dynamic != element.Type() && s_.registry_) {
    if (const auto* entry = s_.registry_->FindByType(dynamic)) {
      // Turns the base address into that of the whole derived object; its contract must not be
      // applied to the base address.
      if (void* derived = const_cast<void*>(entry->DowncastFrom(element.Type(), object))) {
        Value(derived, entry->type(), nullptr, nullptr);
        return;
      }
    }
  }
  // The reader still stands on the value's first token here, as the branch that advances has
  // returned.
  Value(object, element, nullptr, nullptr);
}

void JsonSerializer::Reader::Array(void* target, const JsonArrayTypeInfo& type, const JsonProperty* member) {
  JsonToken t = r_.TokenType();
  // Null empties the collection, as there is no separate null state for it.
  if (IsNullToken(t)) {
    type.Clear(target);
    return;
  }
  // Accepts the wrapped form that the writer produces for named arrays. The type name may be
  // missing, so {"$values":[1,2]} is read too.
  if (t == JsonToken::StartObject && TypeNamesOn()) {
    ReadContent("Unexpected end when deserializing array.");
    if (r_.TokenType() == JsonToken::PropertyName && Text() == kTypeKey) {
      const JsonTypeRegistry::Entry& entry = ReadTypeName();
      // Must be exactly the same type: the collection already exists and cannot turn into another
      // one.
      if (entry.type().Type() != type.Type())
        Fail("Type specified in JSON '" + entry.name + "' is not compatible with '" + type.Name() + "'.");
      ReadContent("Unexpected end when deserializing array.");
    }
    if (r_.TokenType() != JsonToken::PropertyName || Text() != kValuesKey)
      Fail("Cannot deserialize the current JSON object into type '" + type.Name() +
           "': a collection with a type name keeps its items under \"$values\".");
    ReadContent("Unexpected end when deserializing array.");
    if (r_.TokenType() != JsonToken::StartArray)
      Fail("Cannot deserialize the current JSON " + std::string(What(r_.TokenType())) + " into type '" + type.Name() +
           "' because the type requires a JSON array (e.g. [1,2,3]) to deserialize correctly.");
    ArrayItems(target, type, member);
    // ArrayItems stops on the EndArray. The next content must close the wrapper, so a property
    // after "$values" is an error.
    ReadContent("Unexpected end when deserializing array.");
    if (r_.TokenType() != JsonToken::EndObject) Fail("Unexpected content after the \"$values\" of a collection.");
    return;
  }
  if (t != JsonToken::StartArray)
    Fail("Cannot deserialize the current JSON " + std::string(What(t)) + " into type '" + type.Name() +
         "' because the type requires a JSON array (e.g. [1,2,3]) to deserialize correctly.");
  ArrayItems(target, type, member);
}

void JsonSerializer::Reader::ArrayItems(void* target, const JsonArrayTypeInfo& type, const JsonProperty* member) {
  // Appends to what the target holds and does not clear it: [3] read into a list of 1 and 2 gives
  // 1, 2, 3. Replacing is arranged earlier, by ResetForReplace in SetMember.
  const JsonTypeInfo& element = type.Element();
  while (true) {
    ReadContent("Unexpected end when deserializing array.");
    if (r_.TokenType() == JsonToken::EndArray) return;
    // The member is passed as container, not as member: its ItemConverter then applies to the
    // items, while its own Converter, meant for the whole collection, does not.
    type.Append(target, [&](void* item) { Value(item, element, nullptr, member); });
  }
}

void JsonSerializer::Reader::Dictionary(void* target, const JsonDictionaryTypeInfo& type, const JsonProperty* member) {
  JsonToken t = r_.TokenType();
  if (IsNullToken(t)) {
    type.Clear(target);
    return;
  }
  if (t != JsonToken::StartObject)
    Fail("Cannot deserialize the current JSON " + std::string(What(t)) + " into type '" + type.Name() +
         "' because the type requires a JSON object (e.g. {\"name\":\"value\"}) to deserialize correctly.");
  DictionaryEntries(target, type, member);
}

void JsonSerializer::Reader::DictionaryEntries(void* target, const JsonDictionaryTypeInfo& type,
                                               const JsonProperty* member) {
  // Entries are merged into the dictionary, and those whose keys are absent from the text stay.
  // The flag limits the type name to the first entry; a later "$type" is an ordinary key.
  bool first = true;
  while (true) {
    ReadContent("Unexpected end when deserializing object.");
    if (r_.TokenType() == JsonToken::EndObject) return;
    std::string key = Text();
    if (first && TypeNamesOn() && key == kTypeKey) {
      const JsonTypeRegistry::Entry& entry = ReadTypeName();
      if (entry.type().Type() != type.Type())
        Fail("Type specified in JSON '" + entry.name + "' is not compatible with '" + type.Name() + "'.");
      // The reader is on the type name string, and the ReadContent at the top of the loop moves
      // past it.
      first = false;
      continue;
    }
    first = false;
    void* slot = type.ValueFor(target, key);
    // No slot means that the key text does not convert to the key type, for example "abc" for a
    // numeric key.
    if (!slot) Fail("Could not convert string '" + key + "' to dictionary key type '" + type.Key().Name() + "'.");
    ReadContent("Unexpected end when deserializing object.");
    Value(slot, type.Value(), nullptr, member);
  }
}

void JsonSerializer::Reader::Object(void* target, const JsonObjectContract& contract) {
  const JsonObjectTypeInfo& type = contract.ObjectType();
  JsonToken t = r_.TokenType();
  if (IsNullToken(t)) {
    // Reset reports whether the type can stand for null; a type that cannot makes this an error.
    if (!type.Reset(target)) Fail("Cannot set null to a value of type '" + type.Name() + "'.");
    return;
  }
  if (t != JsonToken::StartObject)
    Fail("Cannot deserialize the current JSON " + std::string(What(t)) + " into type '" + type.Name() +
         "' because the type requires a JSON object (e.g. {\"name\":\"value\"}) to deserialize correctly.");
  // From here on the reader is past the StartObject, which is the position that both WithCreator
  // and ObjectBody expect.
  ReadContent("Unexpected end when deserializing object.");
  if (TypeNamesOn() && r_.TokenType() == JsonToken::PropertyName && Text() == kTypeKey) {
    const JsonTypeRegistry::Entry& entry = ReadTypeName();
    if (entry.type().Type() != type.Type())
      Fail("Type specified in JSON '" + entry.name + "' is not compatible with '" + type.Name() + "'.");
    ReadContent("Unexpected end when deserializing object.");
  }
  // A type with creator parameters is built from its arguments and moved into the target; other
  // types have their members set one by one in the target.
  if (!contract.CreatorParameters.empty()) {
    WithCreator(target, contract);
  } else {
    ObjectBody(target, contract);
  }
  // Runs once, after the last member on either path, so the hook sees the finished object.
  type.OnDeserialized(target);
}

void JsonSerializer::Reader::ObjectBody(void* target, const JsonObjectContract& contract) {
  while (true) {
    // Looks at the current token before moving, unlike ArrayItems, because the callers have
    // already stepped inside to check for "$type". An empty object arrives here on its EndObject
    // and returns at once.
    JsonToken t = r_.TokenType();
    if (t == JsonToken::Comment) {
      ReadContent("Unexpected end when deserializing object.");
      continue;
    }
    if (t == JsonToken::EndObject) return;
    if (t != JsonToken::PropertyName)
      Fail("Unexpected token when deserializing object: " + std::string(JsonTokenName(t)) + ".");
    std::string name = Text();
    const JsonProperty* property = contract.GetClosestMatchProperty(name);
    // The name must be copied out before this step, since moving on replaces the reader's value.
    ReadContent(("Unexpected end when setting " + name + "'s value.").c_str());
    if (!property) {
      if (s_.missingMemberHandling_ == ::MissingMemberHandling::Error)
        Fail("Could not find member '" + name + "' on object of type '" + contract.UnderlyingType().Name() + "'.");
      // Skip passes over the whole value, nested containers included, so that the ReadContent at
      // the end of the loop reaches the next name and not something inside the value.
      r_.Skip();
    } else if (property->Ignored || !property->Writable) {
      // A known but ignored or read-only member is passed over quietly, even when missing members
      // are errors.
      r_.Skip();
    } else {
      SetMember(target, *property);
    }
    ReadContent("Unexpected end when deserializing object.");
  }
}

void JsonSerializer::Reader::ResetForReplace(void* slot, const JsonTypeInfo& type) {
  // Empties a slot before it is read, so that old items or members do not mix with the new ones.
  // Primitives, enums and nodes need nothing because reading overwrites them.
  switch (type.Kind()) {
    case JsonTypeKind::Array:
      static_cast<const JsonArrayTypeInfo&>(type).Clear(slot);
      break;
    case JsonTypeKind::Dictionary:
      static_cast<const JsonDictionaryTypeInfo&>(type).Clear(slot);
      break;
    case JsonTypeKind::Object:
      // The result is ignored: a type that cannot be reset is simply filled as it stands.
      static_cast<const JsonObjectTypeInfo&>(type).Reset(slot);
      break;
    case JsonTypeKind::Nullable:
    case JsonTypeKind::Pointer:
      // Pointers are handled through the nullable interface, as in IsNullValue and Deserialize.
      static_cast<const JsonNullableTypeInfo&>(type).Reset(slot);
      break;
    default:
      break;
  }
}

void JsonSerializer::Reader::SetMember(void* target, const JsonProperty& property) {
  ::ObjectCreationHandling handling = property.ObjectCreationHandling.value_or(s_.objectCreationHandling_);
  // The accessor supplies the slot and the callback fills it, so the reading has to happen inside
  // the call and the slot must not be kept afterwards.
  property.Member->set(target, [&](void* slot) {
    // Has to come before Value, which adds to collections and fills existing objects. With
    // Replace, [3] over a list of 1 and 2 leaves just 3.
    if (handling == ::ObjectCreationHandling::Replace) ResetForReplace(slot, *property.PropertyType);
    Value(slot, *property.PropertyType, &property, nullptr);
  });
}

void JsonSerializer::Reader::WithCreator(void* target, const JsonObjectContract& contract) {
  // The members are gathered first: the creator's arguments may come anywhere in the text.
  SObject buffer;
  while (r_.TokenType() != JsonToken::EndObject) {
    if (r_.TokenType() == JsonToken::Comment) {
      ReadContent("Unexpected end when deserializing object.");
      continue;
    }
    if (r_.TokenType() != JsonToken::PropertyName)
      Fail("Unexpected token when deserializing object: " + std::string(JsonTokenName(r_.TokenType())) + ".");
    std::string name = Text();
    ReadContent(("Unexpected end when setting " + name + "'s value.").c_str());
    // A repeated name replaces the earlier value, so the last one wins.
    buffer.Set(name, SToken::ReadFrom(r_));
    ReadContent("Unexpected end when deserializing object.");
  }
  // An exact name is preferred; only without one does the first property that differs in letter
  // case count. With both "id" and "ID" present, the parameter "id" takes "id".
  auto find = [&](std::string_view key) -> SProperty* {
    if (SProperty* exact = buffer.Property(key)) return exact;
    for (SProperty* p : buffer.Properties())
      if (EqualsIgnoreCase(p->Name(), key)) return p;
    return nullptr;
  };
  const JsonCreatorInfo& creator = *contract.ObjectType().Creator();
  std::vector<void*> arguments;
  // Remembers properties by address, which holds because the buffer is not changed after the
  // gathering loop.
  std::vector<const SProperty*> used;
  auto release = [&] {
    // Arguments are pushed in parameter order, one for each, so index i fits both lists even when
    // a failure stops the loop early.
    for (size_t i = 0; i < arguments.size(); ++i) contract.CreatorParameters[i].PropertyType->DestroyRaw(arguments[i]);
  };
  try {
    for (const JsonProperty& parameter : contract.CreatorParameters) {
      // Made before the checks below, so an ignored or absent parameter still has a default value
      // and the creator gets a full argument list.
      arguments.push_back(parameter.PropertyType->CreateRaw());
      if (parameter.Ignored) continue;
      if (SProperty* given = find(parameter.PropertyName)) {
        used.push_back(given);
        STokenReader sub(given->Value());
        // A new token reader stands before the first token, and Value expects to be on it.
        sub.Read();
        Reader(s_, sub).Value(arguments.back(), *parameter.PropertyType, &parameter, nullptr);
      }
    }
    // The creator returns a new object, whose content is moved into the caller's target before the
    // emptied one is destroyed.
    void* made = creator.create(arguments.data());
    contract.ObjectType().MoveFrom(target, made);
    contract.ObjectType().DestroyRaw(made);
  } catch (...) {
    release();
    throw;
  }
  release();
  // The remaining members follow only now because MoveFrom would overwrite them. For a creator
  // taking "id" and the text {"name":"a","ID":7}, 7 becomes the argument and "name" is then set on
  // the target.
  for (SProperty* p : buffer.Properties()) {
    if (std::find(used.begin(), used.end(), p) != used.end()) continue;
    const JsonProperty* property = contract.GetClosestMatchProperty(p->Name());
    if (!property) {
      // Raised on the outer reader, which already stands at the end of the object, so the position
      // given is that one and not the member's.
      if (s_.missingMemberHandling_ == ::MissingMemberHandling::Error)
        Fail("Could not find member '" + p->Name() + "' on object of type '" + contract.UnderlyingType().Name() + "'.");
      continue;
    }
    if (property->Ignored || !property->Writable) continue;
    STokenReader sub(p->Value());
    sub.Read();
    Reader(s_, sub).SetMember(target, *property);
  }
}

void JsonSerializer::Reader::Populate(void* target, const JsonTypeInfo& type) {
  JsonToken t = r_.TokenType();
  // Fills a value the caller already has: containers are not cleared and no creator runs. Objects,
  // arrays and dictionaries go straight to their fill loops without a converter for the root, and
  // a null or wrong start token breaks out to the error below; other kinds are read as usual.
  switch (type.Kind()) {
    case JsonTypeKind::Object: {
      auto contract = s_.ResolveContract(type);
      if (t != JsonToken::StartObject) break;
      ReadContent("Unexpected end when deserializing object.");
      // A ready object can only be filled as its own type.
      if (TypeNamesOn() && r_.TokenType() == JsonToken::PropertyName && Text() == kTypeKey) {
        const JsonTypeRegistry::Entry& entry = ReadTypeName();
        if (entry.type().Type() != type.Type())
          Fail("Type specified in JSON '" + entry.name + "' is not compatible with '" + type.Name() + "'.");
        ReadContent("Unexpected end when deserializing object.");
      }
      ObjectBody(target, static_cast<const JsonObjectContract&>(*contract));
      static_cast<const JsonObjectTypeInfo&>(type).OnDeserialized(target);
      return;
    }
    case JsonTypeKind::Array:
      if (t != JsonToken::StartArray) break;
      ArrayItems(target, static_cast<const JsonArrayTypeInfo&>(type), nullptr);
      return;
    case JsonTypeKind::Dictionary:
      if (t != JsonToken::StartObject) break;
      // DictionaryEntries checks a leading "$type" itself, so nothing is peeked here.
      DictionaryEntries(target, static_cast<const JsonDictionaryTypeInfo&>(type), nullptr);
      return;
    default:
      Value(target, type, nullptr, nullptr);
      return;
  }
  // Only the three container kinds get here, so anything that is not an array expected an object.
  Fail("Unexpected initial token '" + std::string(JsonTokenName(t)) + "' when populating object. Expected JSON " +
       (type.Kind() == JsonTypeKind::Array ? "array." : "object."));
}

// ---------------------------------------------------------------------------------------
// Writing

class JsonSerializer::Writer {
 public:
  Writer(JsonSerializer& s, JsonWriter& w) : s_(s), w_(w) {}
  void Value(const void* value, const JsonTypeInfo& type, const JsonProperty* member, const JsonProperty* container);

 private:
  [[noreturn]] void Fail(const std::string& message) const {
    // A writer has no line information, so the message carries just the path.
    throw JsonSerializationException(FormatJsonPositionMessage(message, w_.Path(), false, 0, 0), w_.Path());
  }
  // In Auto mode a name is wanted only where the run-time type differs from the declared one;
  // Writer::Pointer is the one caller that passes true.
  bool WantTypeName(JsonTypeKind kind, bool differs) const {
    switch (s_.typeNameHandling_) {
      case ::TypeNameHandling::None:
        return false;
      case ::TypeNameHandling::Objects:
        return kind == JsonTypeKind::Object || kind == JsonTypeKind::Dictionary;
      case ::TypeNameHandling::Arrays:
        return kind == JsonTypeKind::Array;
      case ::TypeNameHandling::All:
        return kind == JsonTypeKind::Object || kind == JsonTypeKind::Dictionary || kind == JsonTypeKind::Array;
      case ::TypeNameHandling::Auto:
        return differs;
    }
    return false;
  }
  // The name comes from the registry and not from the type description, because reading looks it
  // up there. An unregistered type is an error once a name is wanted for it.
  const std::string& RegisteredName(const JsonTypeInfo& type) const {
    const JsonTypeRegistry::Entry* entry = s_.registry_ ? s_.registry_->FindByType(type.Type()) : nullptr;
    if (!entry) Fail("Type '" + type.Name() + "' is not registered for type names.");
    return entry->name;
  }
  // Only nullables, pointers and nodes can be null. An empty string or collection is not, so
  // NullValueHandling::Ignore still writes it.
  static bool IsNullValue(const void* value, const JsonTypeInfo& type) {
    switch (type.Kind()) {
      case JsonTypeKind::Nullable:
      case JsonTypeKind::Pointer:
        return !static_cast<const JsonNullableTypeInfo&>(type).HasValue(value);
      case JsonTypeKind::Node:
        return !static_cast<const JsonNodeTypeInfo&>(type).Get(value);
      default:
        return false;
    }
  }
  void Object(const void* value, const JsonObjectContract& contract, bool typeName);
  void Pointer(const void* value, const JsonPointerTypeInfo& type);

  JsonSerializer& s_;
  JsonWriter& w_;
};

void JsonSerializer::Writer::Value(const void* value, const JsonTypeInfo& type, const JsonProperty* member,
                                   const JsonProperty* container) {
  // Converters rank as in Reader::Pick, so that a value is written and read by the same one. If
  // the chosen one cannot write, the built-in form is used.
  auto contract = s_.ResolveContract(type);
  std::shared_ptr<JsonConverter> converter;
  if (member && member->Converter)
    converter = member->Converter;
  else if (container && container->ItemConverter)
    converter = container->ItemConverter;
  else if (contract->Converter)
    converter = contract->Converter;
  else
    for (const auto& c : s_.converters_)
      if (c && c->CanConvert(type)) {
        converter = c;
        break;
      }
  if (converter && converter->CanWrite()) {
    converter->WriteJson(w_, ConstJsonRef(&type, value), s_);
    return;
  }
  switch (type.Kind()) {
    case JsonTypeKind::Primitive:
      w_.WriteScalar(static_cast<const JsonPrimitiveTypeInfo&>(type).Get(value));
      return;
    case JsonTypeKind::Enum:
      // Enums go out as numbers; names appear only when a converter writes them. Reading accepts
      // both.
      w_.WriteValue(static_cast<const JsonEnumTypeInfo&>(type).ToNumber(value));
      return;
    case JsonTypeKind::Nullable: {
      auto& n = static_cast<const JsonNullableTypeInfo&>(type);
      if (!n.HasValue(value))
        w_.WriteNull();
      else
        Value(n.Get(value), n.Element(), nullptr, nullptr);
      return;
    }
    case JsonTypeKind::Pointer:
      Pointer(value, static_cast<const JsonPointerTypeInfo&>(type));
      return;
    case JsonTypeKind::Array: {
      auto& a = static_cast<const JsonArrayTypeInfo&>(type);
      // With false for the difference, Auto mode adds no wrapper here; only Arrays and All do.
      bool named = WantTypeName(JsonTypeKind::Array, false);
      if (named) {
        w_.WriteStartObject();
        w_.WritePropertyName(kTypeKey);
        w_.WriteValue(RegisteredName(type));
        w_.WritePropertyName(kValuesKey);
      }
      w_.WriteStartArray();
      // The member goes along as container so that its ItemConverter reaches each item, just as in
      // ArrayItems.
      a.ForEach(value, [&](const void* item) { Value(item, a.Element(), nullptr, member); });
      w_.WriteEndArray();
      if (named) w_.WriteEndObject();
      return;
    }
    case JsonTypeKind::Dictionary: {
      auto& d = static_cast<const JsonDictionaryTypeInfo&>(type);
      w_.WriteStartObject();
      // A dictionary is already a JSON object and needs no wrapper: the name is its first entry,
      // the only place where DictionaryEntries looks for it.
      if (WantTypeName(JsonTypeKind::Dictionary, false)) {
        w_.WritePropertyName(kTypeKey);
        w_.WriteValue(RegisteredName(type));
      }
      d.ForEach(value, [&](const std::string& key, const void* item) {
        w_.WritePropertyName(key);
        Value(item, d.Value(), nullptr, member);
      });
      w_.WriteEndObject();
      return;
    }
    case JsonTypeKind::Object:
      Object(value, static_cast<const JsonObjectContract&>(*contract), WantTypeName(JsonTypeKind::Object, false));
      return;
    case JsonTypeKind::Node: {
      // A node is written as the tree it is, with the serializer's converters passed along; an
      // absent one becomes null.
      const SToken* token = static_cast<const JsonNodeTypeInfo&>(type).Get(value);
      if (!token)
        w_.WriteNull();
      else
        token->WriteTo(w_, s_.converters_);
      return;
    }
  }
}

void JsonSerializer::Writer::Pointer(const void* value, const JsonPointerTypeInfo& type) {
  if (!type.HasValue(value)) {
    w_.WriteNull();
    return;
  }
  const JsonTypeInfo& element = type.Element();
  const void* object = type.Get(value);
  // Decides by the object's actual class, so a derived object held through a base pointer keeps
  // its own members in the text.
  std::type_index dynamic = type.DynamicType(value);
  if (dynamic == element.Type()) {
    Value(object, element, nullptr, nullptr);
    return;
  }
  // A derived object: written as its own class, which must be registered.
  const JsonTypeRegistry::Entry* entry = s_.registry_ ? s_.registry_->FindByType(dynamic) : nullptr;
  // Both the entry and its way down from the declared type are needed: the concrete contract must
  // work on the address of the whole object.
  const void* derived = entry ? entry->DowncastFrom(element.Type(), object) : nullptr;
  if (!derived)
    Fail("The run-time type of a value of type '" + element.Name() + "' is not registered, so it cannot be written.");
  const JsonTypeInfo& concrete = entry->type();
  if (concrete.Kind() == JsonTypeKind::Object) {
    auto contract = s_.ResolveContract(concrete);
    // Calls Object directly because Value would report no difference, and Auto mode would then
    // lose the "$type" needed to read the derived class back.
    Object(derived, static_cast<const JsonObjectContract&>(*contract), WantTypeName(JsonTypeKind::Object, true));
  } else {
    Value(derived, concrete, nullptr, nullptr);
  }
}

void JsonSerializer::Writer::Object(const void* value, const JsonObjectContract& contract, bool typeName) {
  const JsonObjectTypeInfo& type = contract.ObjectType();
  // Runs before the first token is written, so changes the hook makes to the object still reach
  // the text.
  type.OnSerializing(value);
  w_.WriteStartObject();
  if (typeName) {
    w_.WritePropertyName(kTypeKey);
    w_.WriteValue(RegisteredName(type));
  }
  for (const JsonProperty& property : contract.Properties) {
    if (property.Ignored || !property.Readable) continue;
    // The accessor lends the member's address to the callback, so the writing is done inside it.
    property.Member->get(value, [&](const void* member) {
      ::NullValueHandling nulls = property.NullValueHandling.value_or(s_.nullValueHandling_);
      // Tested before the name is written, because a name without a value would leave the JSON
      // broken. The member's own handling outranks the serializer's.
      if (nulls == ::NullValueHandling::Ignore && IsNullValue(member, *property.PropertyType)) return;
      w_.WritePropertyName(property.PropertyName);
      Value(member, *property.PropertyType, &property, nullptr);
    });
  }
  w_.WriteEndObject();
}

// ---------------------------------------------------------------------------------------

void JsonSerializer::Serialize(JsonWriter& writer, ConstJsonRef value) {
  // The serializer's formatting applies for this call alone. The local struct puts the writer's
  // own back on every way out, exceptions included.
  Formatting previous = writer.GetFormatting();
  if (formatting_ != previous) writer.SetFormatting(formatting_);
  struct Restore {
    JsonWriter& w;
    Formatting f;
    ~Restore() { w.SetFormatting(f); }
  } restore{writer, previous};
  Writer(*this, writer).Value(value.value, *value.type, nullptr, nullptr);
}

namespace {
// Moves to the first content token; false when the text has none.
bool MoveToContent(JsonReader& reader) {
  // A reader already on content is not moved, so a caller may hand over one that stands in the
  // middle of a document.
  while (reader.TokenType() == JsonToken::None || reader.TokenType() == JsonToken::Comment) {
    if (!reader.Read()) return false;
  }
  return true;
}

// After the value only comments may follow.
void RefuseAdditionalContent(JsonReader& reader) {
  // Reads on to the end of the input, so with this check on, a reader cannot go on to a second
  // value after the first.
  while (reader.Read()) {
    if (reader.TokenType() != JsonToken::Comment)
      throw JsonSerializationException(
          FormatJsonPositionMessage("Additional text found in JSON string after finishing deserializing object.",
                                    reader.Path(), false, 0, 0),
          reader.Path());
  }
}
}  // namespace

void JsonSerializer::Deserialize(JsonReader& reader, JsonRef target) {
  // Set before the first move, so the limit covers every token read in this call.
  DepthScope depth(reader, maxDepth_);
  if (!MoveToContent(reader)) {
    // Text that is empty or holds only comments counts as null for targets with a null state:
    // nullables, pointers and nodes. All others fail, strings included, although they would accept
    // a written null.
    switch (target.type->Kind()) {
      case JsonTypeKind::Nullable:
      case JsonTypeKind::Pointer:
        static_cast<const JsonNullableTypeInfo*>(target.type)->Reset(target.value);
        return;
      case JsonTypeKind::Node: {
        std::unique_ptr<SToken> none;
        static_cast<const JsonNodeTypeInfo*>(target.type)->TrySet(target.value, none);
        return;
      }
      default:
        throw JsonSerializationException("No JSON content found and type '" + target.type->Name() +
                                         "' is not nullable.");
    }
  }
  Reader(*this, reader).Value(target.value, *target.type, nullptr, nullptr);
  if (checkAdditionalContent_) RefuseAdditionalContent(reader);
}

void JsonSerializer::Populate(JsonReader& reader, JsonRef target) {
  DepthScope depth(reader, maxDepth_);
  // Nothing to read means nothing to change: the target stays as it is, without an error.
  if (!MoveToContent(reader)) return;
  Reader(*this, reader).Populate(target.value, *target.type);
  if (checkAdditionalContent_) RefuseAdditionalContent(reader);
}

void JsonSerializer::ReadValue(JsonReader& reader, JsonRef target) {
  // Reads a single value in the middle of a run: the reader must already stand on its first token,
  // and the depth limit and the check for additional content are left to the outer call.
  Reader(*this, reader).Value(target.value, *target.type, nullptr, nullptr);
}

void JsonSerializer::WriteValue(JsonWriter& writer, ConstJsonRef value) {
  // Writes with whatever formatting the writer has at the moment, so a value nested in a running
  // Serialize keeps the outer layout.
  Writer(*this, writer).Value(value.value, *value.type, nullptr, nullptr);
}
