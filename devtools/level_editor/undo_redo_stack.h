#pragma once
// Undo and redo of values: a command turns a value into the next one and back; the stack
// keeps the commands done (undo) and undone (redo), with no depth limit.
#include <memory>
#include <stack>
#include <string>
#include <utility>

template <class T>
class ICommand {
 public:
  virtual ~ICommand() = default;
  virtual T Do(T input) = 0;
  virtual T Undo(T input) = 0;
};

// Replaces a text by a fixed one; undoing gives back the text it replaced.
class ReplaceStringCommand : public ICommand<std::string> {
 public:
  explicit ReplaceStringCommand(std::string replacement) : replacement(std::move(replacement)) {}
  std::string Do(std::string input) override {
    oldValue = std::move(input);
    return replacement;
  }
  std::string Undo(std::string /*input*/) override { return oldValue; }

  std::string replacement;
  std::string oldValue;
};

template <class T>
class UndoRedoStack {
 public:
  using Command = std::shared_ptr<ICommand<T>>;

  int UndoCount() const { return static_cast<int>(undo.size()); }
  int RedoCount() const { return static_cast<int>(redo.size()); }

  // Runs the command, records it for undo and forgets what was undone.
  T Do(const Command& command, T input) {
    T result = command->Do(std::move(input));
    undo.push(command);
    redo = {};
    return result;
  }
  T Undo(T input) {
    if (undo.empty()) return input;
    Command command = undo.top();
    undo.pop();
    T result = command->Undo(std::move(input));
    redo.push(command);
    return result;
  }
  T Redo(T input) {
    if (redo.empty()) return input;
    Command command = redo.top();
    redo.pop();
    T result = command->Do(std::move(input));
    undo.push(command);
    return result;
  }
  void Reset() {
    undo = {};
    redo = {};
  }

 private:
  std::stack<Command> undo;
  std::stack<Command> redo;
};
