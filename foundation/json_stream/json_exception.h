#pragma once
// The JSON error family: every failure of reading, writing and (de)serialising JSON is
// one of these (callers catch JsonException for all of them).
#include <string>

#include "engine/runtime/exceptions.h"

class JsonException : public engine::Exception {
 public:
  explicit JsonException(std::string message) : engine::Exception(std::move(message)) {}
  std::string_view TypeName() const override { return "Json.JsonException"; }
};

// Malformed or unexpected text, with where it was found.
class JsonReaderException : public JsonException {
 public:
  JsonReaderException(std::string message, std::string path, int lineNumber, int linePosition)
      : JsonException(std::move(message)),
        path_(std::move(path)),
        lineNumber_(lineNumber),
        linePosition_(linePosition) {}
  std::string_view TypeName() const override { return "Json.JsonReaderException"; }
  const std::string& Path() const { return path_; }
  int LineNumber() const { return lineNumber_; }
  int LinePosition() const { return linePosition_; }

 private:
  std::string path_;
  int lineNumber_;
  int linePosition_;
};

// A token written where it would make the text invalid.
class JsonWriterException : public JsonException {
 public:
  JsonWriterException(std::string message, std::string path)
      : JsonException(std::move(message)), path_(std::move(path)) {}
  std::string_view TypeName() const override { return "Json.JsonWriterException"; }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Text that does not fit the type it is read into, or a value that cannot be written.
class JsonSerializationException : public JsonException {
 public:
  explicit JsonSerializationException(std::string message, std::string path = {})
      : JsonException(std::move(message)), path_(std::move(path)) {}
  std::string_view TypeName() const override { return "Json.JsonSerializationException"; }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Appends the position text errors carry: "<message>. Path 'a.b', line 1, position 5."
std::string FormatJsonPositionMessage(std::string message, const std::string& path, bool hasLineInfo, int lineNumber,
                                      int linePosition);
