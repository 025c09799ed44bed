/*
 * Creates each shared do-nothing routine once, on the first call; function-local statics make that
 * initialisation thread-safe and keep the address stable.
 */
#include "foundation/routines/empty_enumerator.h"

const std::shared_ptr<EmptyEnumerator>& EmptyEnumerator::Instance() {
  static const auto instance = std::make_shared<EmptyEnumerator>(Key{});
  return instance;
}

const engine::Value& EmptyEnumerator::Current() const {
  static const engine::Value nothing;
  return nothing;
}

const std::shared_ptr<Nothing>& Nothing::AtAll() {
  static const auto instance = std::make_shared<Nothing>(Key{});
  return instance;
}
