#pragma once
// The node interface that the services read and write JSON through. Every node is a
// token of the document tree (SToken); the getters take a default for a missing key:
//
//   std::unique_ptr<JSONNode> doc = JSON::Deserialize(body);   // none on any failure
//   if (doc && doc->AsDictionary()) {
//     int level = doc->GetInt("level", 1);
//     std::string name = doc->GetString("name", "");
//     if (JSONArray* items = doc->GetCollection("items"))
//       for (JSONNode* item : *items) ...
//   }
//
// Nodes handed out by the getters belong to the tree; they live as long as its root.
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class JSONArray;
class JSONObject;

class JSONNode {
 public:
  virtual ~JSONNode() = default;

  // The array at the key, else defVal (also when the key holds another kind of value).
  virtual JSONArray* GetCollection(std::string_view key, JSONArray* defVal = nullptr) = 0;
  // The node at the key (a JSON null included), else defVal.
  virtual JSONNode* GetNode(std::string_view key, JSONNode* defVal = nullptr) = 0;
  // Whether this is an object with a property of exactly that name.
  virtual bool HasKey(std::string_view key) const = 0;
  // This node when it is an object, else defVal.
  virtual JSONObject* AsDictionary(JSONObject* defVal = nullptr) = 0;
  // A value's plain text ("True", "2.5", "" for null); a container's indented JSON text.
  virtual std::string AsString() const = 0;
  // AsString of the node at the key, else defVal.
  virtual std::optional<std::string> GetString(std::string_view key,
                                               std::optional<std::string> defVal = std::nullopt) const = 0;
  virtual bool IsNull() const = 0;
  virtual bool IsInt() const = 0;
  // The Int32 conversion of the node at the key, else defVal; a present value that does
  // not convert is an error, never defVal.
  virtual std::int32_t GetInt(std::string_view key, std::int32_t defVal = 0) const = 0;

  std::string GetString(std::string_view key, const char* defVal) const {
    return GetString(key, defVal ? std::optional<std::string>(defVal) : std::nullopt).value_or(std::string());
  }
  std::string GetString(std::string_view key, const std::string& defVal) const {
    return GetString(key, std::optional<std::string>(defVal)).value_or(std::string());
  }

  // The tree's key indexer: an object's property value or none; other kinds fail.
  JSONNode* operator[](std::string_view index) { return NodeAt(index); }
  JSONNode* operator[](const char* index) { return NodeAt(index); }

  // The string and Int32 conversions; a null node gives none for text and fails with an
  // argument-null error for "value" as a number.
  explicit operator std::optional<std::string>() const { return TextConversion(); }
  explicit operator std::int32_t() const { return Int32Conversion(); }
  static std::optional<std::string> ToText(const JSONNode* node) {
    return node ? node->TextConversion() : std::nullopt;
  }
  static std::int32_t ToInt32(const JSONNode* node);

 protected:
  virtual JSONNode* NodeAt(std::string_view key) = 0;
  virtual std::optional<std::string> TextConversion() const = 0;
  virtual std::int32_t Int32Conversion() const = 0;
};

// Marks a node that holds other nodes.
class JSONContainer {
 public:
  virtual ~JSONContainer() = default;
};

// Marks a scalar node.
class JSONValue {
 public:
  virtual ~JSONValue() = default;
};

using JSONNodePair = std::pair<std::string_view, JSONNode*>;

// A string-keyed dictionary of nodes in property order. Nodes handed in become part of
// the tree (they must be tree tokens).
class JSONObject : public virtual JSONContainer {
 public:
  virtual JSONNode* Get(std::string_view propertyName) = 0;
  // Replaces the value of an existing property in place, else adds one at the end.
  virtual void Set(std::string_view propertyName, std::unique_ptr<JSONNode> value) = 0;
  JSONNode* operator[](std::string_view propertyName) { return Get(propertyName); }

  virtual void Add(std::string_view key, std::unique_ptr<JSONNode> value) = 0;
  virtual bool ContainsKey(std::string_view key) const = 0;
  virtual bool Remove(std::string_view key) = 0;
  virtual bool TryGetValue(std::string_view key, JSONNode*& value) = 0;
  virtual std::vector<std::string> Keys() const = 0;
  // A snapshot of the values in property order.
  virtual std::vector<JSONNode*> Values() = 0;
  virtual int Count() const = 0;
  virtual void Clear() = 0;
  // Whether the property exists and holds this very node.
  virtual bool Contains(const JSONNodePair& item) const = 0;
  virtual bool Remove(const JSONNodePair& item) = 0;
  // A span without storage counts as none.
  virtual void CopyTo(std::span<JSONNodePair> array, int arrayIndex) const = 0;
  virtual JSONNodePair PairAt(int index) = 0;

  class iterator {
   public:
    using value_type = JSONNodePair;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    iterator(JSONObject* o, int i) : object_(o), index_(i) {}
    JSONNodePair operator*() const { return object_->PairAt(index_); }
    iterator& operator++() {
      ++index_;
      return *this;
    }
    iterator operator++(int) {
      auto copy = *this;
      ++index_;
      return copy;
    }
    bool operator==(const iterator& o) const { return index_ == o.index_; }

   private:
    JSONObject* object_ = nullptr;
    int index_ = 0;
  };
  iterator begin() { return iterator(this, 0); }
  iterator end() { return iterator(this, Count()); }
};

// A list of nodes. Nodes handed in become part of the tree (they must be tree tokens).
class JSONArray : public virtual JSONContainer {
 public:
  virtual JSONNode* At(int index) = 0;
  virtual void SetAt(int index, std::unique_ptr<JSONNode> item) = 0;
  JSONNode* operator[](int index) { return At(index); }

  virtual int IndexOf(const JSONNode* item) const = 0;
  virtual void Insert(int index, std::unique_ptr<JSONNode> item) = 0;
  virtual void RemoveAt(int index) = 0;
  virtual void Add(std::unique_ptr<JSONNode> item) = 0;
  virtual void Clear() = 0;
  virtual bool Contains(const JSONNode* item) const = 0;
  virtual void CopyTo(std::span<JSONNode*> array, int arrayIndex) const = 0;
  virtual int Count() const = 0;
  virtual bool Remove(const JSONNode* item) = 0;

  class iterator {
   public:
    using value_type = JSONNode*;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    iterator(JSONArray* a, int i) : array_(a), index_(i) {}
    JSONNode* operator*() const { return array_->At(index_); }
    iterator& operator++() {
      ++index_;
      return *this;
    }
    iterator operator++(int) {
      auto copy = *this;
      ++index_;
      return copy;
    }
    bool operator==(const iterator& o) const { return index_ == o.index_; }

   private:
    JSONArray* array_ = nullptr;
    int index_ = 0;
  };
  iterator begin() { return iterator(this, 0); }
  iterator end() { return iterator(this, Count()); }
};
