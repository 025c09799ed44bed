/*
 * Steps through a tree with two cursors and no stack: current_ is the node last delivered, parent_
 * the container last entered or ended. Read delivers the root first, then goes into a container it
 * has not entered and over any other node. ReadOver moves to the next sibling or, after the last
 * one, to SetEnd, which delivers the parent's end token. The nodes are borrowed, so the tree has
 * to outlive the reader.
 */
#include "foundation/json/s_token_reader.h"

#include "foundation/json/s_constructor.h"
#include "foundation/json/s_object.h"

STokenReader::STokenReader(const SToken* token) : root_(token) {
  if (!token) throw engine::ArgumentNullException("token");
}

bool STokenReader::Read() {
  // Tracked apart from the base state, which a root comment leaves at Start.
  if (!begun_) {
    begun_ = true;
    current_ = root_;
    Deliver(current_);
    return true;
  }
  if (!current_) return false;
  auto* container = dynamic_cast<const SContainer*>(current_);
  // The same container is current twice, at its start and at its end, and parent_ tells which. In
  // [[1],2] the inner array is entered while parent_ is the outer one; at its end parent_ is the
  // inner array itself, so the next Read moves over it to 2.
  if (container && parent_ != container) return ReadInto(container);
  return ReadOver(current_);
}

bool STokenReader::ReadOver(const SToken* token) {
  // The root is tested before its siblings, since it may be a node inside a larger tree and the
  // walk must not leave it.
  if (token == root_) return ReadToEnd();
  const SToken* next = token->Next();
  const SContainer* parent = token->Parent();
  if (!next || next == token || token == const_cast<SContainer*>(parent)->Last()) {
    if (!parent) return ReadToEnd();
    return SetEnd(parent);
  }
  current_ = next;
  Deliver(current_);
  return true;
}

bool STokenReader::ReadToEnd() {
  // An empty current_ makes each later Read return false and the line information report nothing.
  current_ = nullptr;
  SetToken(JsonToken::None);
  return false;
}

bool STokenReader::ReadInto(const SContainer* container) {
  const SToken* first = const_cast<SContainer*>(container)->First();
  // An empty container goes straight from its start token to its end token.
  if (!first) return SetEnd(container);
  Deliver(first);
  current_ = first;
  parent_ = container;
  return true;
}

bool STokenReader::SetEnd(const SContainer* container) {
  JsonToken end;
  switch (container->Type()) {
    case STokenType::Object:
      end = JsonToken::EndObject;
      break;
    case STokenType::Array:
      end = JsonToken::EndArray;
      break;
    case STokenType::Constructor:
      end = JsonToken::EndConstructor;
      break;
    case STokenType::Property:
      // Property ends have no token, so the walk moves on at once to the next property or the end
      // of the object.
      return ReadOver(container);
    default:
      throw engine::ArgumentOutOfRangeException("Type", "Unexpected SContainer type.");
  }
  SetToken(end);
  current_ = container;
  parent_ = container;
  return true;
}

void STokenReader::Deliver(const SToken* token) {
  auto scalar = [&]() -> const JsonScalar& { return static_cast<const SValue*>(token)->Value(); };
  auto text = [&]() -> JsonScalar {
    const JsonScalar& s = scalar();
    if (IsNone(s)) return {};
    return ScalarText(s);
  };
  switch (token->Type()) {
    case STokenType::Object:
      SetToken(JsonToken::StartObject);
      break;
    case STokenType::Array:
      SetToken(JsonToken::StartArray);
      break;
    case STokenType::Constructor:
      SetToken(JsonToken::StartConstructor, static_cast<const SConstructor*>(token)->Name());
      break;
    case STokenType::Property:
      SetToken(JsonToken::PropertyName, static_cast<const SProperty*>(token)->Name());
      break;
    case STokenType::Comment:
      SetToken(JsonToken::Comment, scalar());
      break;
    case STokenType::Integer:
      SetToken(JsonToken::Integer, scalar());
      break;
    case STokenType::Float:
      SetToken(JsonToken::Float, scalar());
      break;
    case STokenType::String:
      SetToken(JsonToken::String, scalar());
      break;
    case STokenType::Boolean:
      SetToken(JsonToken::Boolean, scalar());
      break;
    case STokenType::Null:
      SetToken(JsonToken::Null, scalar());
      break;
    case STokenType::Undefined:
      SetToken(JsonToken::Undefined, scalar());
      break;
    case STokenType::Date:
      SetToken(JsonToken::Date, scalar());
      break;
    case STokenType::Raw:
      SetToken(JsonToken::Raw, scalar());
      break;
    case STokenType::Bytes:
      SetToken(JsonToken::Bytes, scalar());
      break;
    // These kinds have no reader token of their own and are delivered as text, so a tree loaded
    // from this reader holds them as String.
    case STokenType::Guid:
    case STokenType::Uri:
    case STokenType::TimeSpan:
      SetToken(JsonToken::String, text());
      break;
    default:
      throw engine::ArgumentOutOfRangeException("Type", "Unexpected STokenType.");
  }
}

bool STokenReader::HasLineInfo() const {
  if (!begun_ || !current_) return false;
  return current_->HasLineInfo();
}

int STokenReader::LineNumber() const {
  if (!begun_ || !current_) return 0;
  return current_->LineNumber();
}

int STokenReader::LinePosition() const {
  if (!begun_ || !current_) return 0;
  return current_->LinePosition();
}
