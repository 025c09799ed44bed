#pragma once
// A reader that walks an existing tree as if it were text: every token once in
// document order, every container's end once. The tree must not change while it is
// read. Line information is that of the current token, once reading has begun.
#include "foundation/json/s_token.h"
#include "foundation/json_stream/json_reader.h"

class STokenReader : public JsonReader, public IJsonLineInfo {
 public:
  // The token must not be none (argument-null error for "token").
  explicit STokenReader(const SToken* token);
  explicit STokenReader(const SToken& token) : STokenReader(&token) {}

  bool Read() override;
  const IJsonLineInfo* LineInfo() const override { return this; }
  bool HasLineInfo() const override;
  int LineNumber() const override;
  int LinePosition() const override;
  const SToken* CurrentToken() const { return current_; }

 private:
  bool ReadOver(const SToken* token);
  bool ReadInto(const SContainer* container);
  bool SetEnd(const SContainer* container);
  bool ReadToEnd();
  void Deliver(const SToken* token);

  const SToken* root_;
  const SToken* parent_ = nullptr;
  const SToken* current_ = nullptr;
  bool begun_ = false;
};
