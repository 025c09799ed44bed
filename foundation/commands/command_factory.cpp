/*
 * Makes a command from its run-time type, refusing types without a create function. Injection runs
 * before the factory is recorded, and its failure reaches the caller.
 */
#include "foundation/commands/command_factory.h"

std::shared_ptr<BaseCommand> CommandFactory::Get(const Type& type) {
  if (!type.create)
    throw engine::Exception("Trying to get " + type.fullName() + " from CommandFactory and it's not a BaseCommand!");
  auto command = type.create();
  Prepare(*command);
  return command;
}

void CommandFactory::Prepare(BaseCommand& command) {
  injector_->Inject(command);
  command.commandFactory_ = this;
}
