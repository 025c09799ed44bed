/*
 * Lets a waking component hand itself to the injector as a shared Injectable.
 */
#include "puzzle_engine/kernel/view.h"

#include "puzzle_engine/kernel/injector.h"

void View::Awake() { Injector::Inject(std::dynamic_pointer_cast<Injection::Injectable>(shared_from_this())); }
