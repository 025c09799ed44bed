/*
 * Maps a caught exception to the class name and message that reports show, asking engine
 * exceptions directly and standard ones by dynamic type.
 */
#include "engine/runtime/exceptions.h"

#include <new>
#include <stdexcept>

namespace engine {

std::string_view ExceptionTypeName(const std::exception& e) {
  if (auto* own = dynamic_cast<const Exception*>(&e)) return own->TypeName();
  if (dynamic_cast<const std::bad_alloc*>(&e)) return "System.OutOfMemoryException";
  if (dynamic_cast<const std::out_of_range*>(&e)) return "System.ArgumentOutOfRangeException";
  if (dynamic_cast<const std::invalid_argument*>(&e)) return "System.ArgumentException";
  return "System.Exception";
}

std::string ExceptionMessage(const std::exception& e) {
  // Message() is used instead of what(), which would lose the parameter name of argument errors.
  if (auto* own = dynamic_cast<const Exception*>(&e)) return own->Message();
  return e.what();
}

std::string ExceptionTypeName(const std::exception_ptr& e) {
  // Rethrowing a null pointer is not allowed, so it yields an empty text.
  if (!e) return {};
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return std::string(ExceptionTypeName(ex));
  } catch (...) {
    return "System.Exception";
  }
}

std::string ExceptionMessage(const std::exception_ptr& e) {
  if (!e) return {};
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ExceptionMessage(ex);
  } catch (...) {
    return "Unknown exception";
  }
}

}  // namespace engine
