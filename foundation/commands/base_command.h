#pragma once
// The root of every command: a one-shot object made by the CommandFactory, filled by
// injection, given its arguments by the caller and started once.
#include <memory>

#include "foundation/injection/inject.h"

class CommandFactory;

class BaseCommand : public Injection::Injectable, public std::enable_shared_from_this<BaseCommand> {
 public:
  // The factory that made this command (sub-commands come from it).
  CommandFactory* commandFactory() const { return commandFactory_; }

 private:
  friend class CommandFactory;
  CommandFactory* commandFactory_ = nullptr;
};
