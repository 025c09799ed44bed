/*
 * Defines a class tree whose members report a fixed dotted name and a message, so code can catch
 * by base class and still report the exact type. The message is handed up through the constructors
 * and stored once, in Exception. Classes that need only a name and a default text come from
 * ENGINE_EXCEPTION; argument errors are written out because they also hold a parameter name. The
 * free functions at the end extend the same name and message lookup to standard exceptions and to
 * std::exception_ptr.
 */
#pragma once
// The exception family whose class names and default messages error reports and
// messages rely on. TypeName() is the full class name the reports use as error type.
#include <exception>
#include <string>
#include <string_view>

namespace engine {

// Deriving from std::exception lets a plain catch of that type receive these as well; the free
// functions then recover the engine details with dynamic_cast.
class Exception : public std::exception {
 public:
  Exception() : message_("Exception of type 'System.Exception' was thrown.") {}
  explicit Exception(std::string message) : message_(std::move(message)) {}

  // Each derived class must override this, or it reports the name of its base.
  virtual std::string_view TypeName() const { return "System.Exception"; }
  // Cuts after the last dot: "System.IO.IOException" gives "IOException", and a name without a dot
  // comes back whole. The result is a view into the text TypeName() returns.
  std::string_view ShortTypeName() const {
    auto name = TypeName();
    auto dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(dot + 1);
  }
  // The message as the platform shows it (argument errors append their parameter).
  virtual std::string Message() const { return message_; }
  // Gives the bare message without the parameter line that Message() may add. The pointer refers
  // to message_, so it must not be used after the exception is gone.
  const char* what() const noexcept override { return message_.c_str(); }

 protected:
  std::string message_;
};

// Base must be declared earlier and accept a single std::string as its message, since both
// constructors pass their text up that way. The macro supplies the closing semicolon, so its uses
// need none.
#define ENGINE_EXCEPTION(Name, Base, FullName, DefaultMessage)              \
  class Name : public Base {                                               \
   public:                                                                 \
    Name() : Base(std::string(DefaultMessage)) {}                          \
    explicit Name(std::string message) : Base(std::move(message)) {}       \
    std::string_view TypeName() const override { return FullName; }        \
  };

// The second argument decides what a handler catches: a catch of IOException also receives
// FileNotFoundException, and one of ArithmeticException receives DivideByZeroException. A base has
// to stand above the classes that name it.
ENGINE_EXCEPTION(SystemException, Exception, "System.SystemException", "System error.")
ENGINE_EXCEPTION(InvalidOperationException, SystemException, "System.InvalidOperationException",
                 "Operation is not valid due to the current state of the object.")
ENGINE_EXCEPTION(IndexOutOfRangeException, SystemException, "System.IndexOutOfRangeException",
                 "Index was outside the bounds of the array.")
ENGINE_EXCEPTION(KeyNotFoundException, SystemException, "System.Collections.Generic.KeyNotFoundException",
                 "The given key was not present in the dictionary.")
ENGINE_EXCEPTION(NotImplementedException, SystemException, "System.NotImplementedException",
                 "The method or operation is not implemented.")
ENGINE_EXCEPTION(NotSupportedException, SystemException, "System.NotSupportedException",
                 "Specified method is not supported.")
ENGINE_EXCEPTION(InvalidCastException, SystemException, "System.InvalidCastException",
                 "Specified cast is not valid.")
ENGINE_EXCEPTION(ArithmeticException, SystemException, "System.ArithmeticException",
                 "Overflow or underflow in the arithmetic operation.")
ENGINE_EXCEPTION(OverflowException, ArithmeticException, "System.OverflowException",
                 "Arithmetic operation resulted in an overflow.")
ENGINE_EXCEPTION(DivideByZeroException, ArithmeticException, "System.DivideByZeroException",
                 "Attempted to divide by zero.")
ENGINE_EXCEPTION(FormatException, SystemException, "System.FormatException",
                 "One of the identified items was in an invalid format.")
ENGINE_EXCEPTION(NullReferenceException, SystemException, "System.NullReferenceException",
                 "Object reference not set to an instance of an object.")
ENGINE_EXCEPTION(MissingMemberException, SystemException, "System.MissingMemberException",
                 "Attempted to access a missing member.")
ENGINE_EXCEPTION(MissingFieldException, MissingMemberException, "System.MissingFieldException",
                 "Attempted to access a non-existing field.")
ENGINE_EXCEPTION(IOException, SystemException, "System.IO.IOException", "I/O error occurred.")
ENGINE_EXCEPTION(FileNotFoundException, IOException, "System.IO.FileNotFoundException",
                 "Unable to find the specified file.")
ENGINE_EXCEPTION(DirectoryNotFoundException, IOException, "System.IO.DirectoryNotFoundException",
                 "Attempted to access a path that is not on the disk.")
ENGINE_EXCEPTION(UnauthorizedAccessException, SystemException, "System.UnauthorizedAccessException",
                 "Attempted to perform an unauthorized operation.")
// The engine's own failures (a missing component, a destroyed object used).
ENGINE_EXCEPTION(EngineException, SystemException, "Engine.EngineException", "Engine error.")
ENGINE_EXCEPTION(MissingComponentException, SystemException, "Engine.MissingComponentException",
                 "There is no component of the requested type attached to the object.")
ENGINE_EXCEPTION(MissingReferenceException, SystemException, "Engine.MissingReferenceException",
                 "The object has been destroyed but you are still trying to access it.")

// Argument errors carry the parameter name; Message() appends it as the platform does.
class ArgumentException : public SystemException {
 public:
  ArgumentException() : SystemException("Value does not fall within the expected range.") {}
  // The message comes first and the parameter name second, the reverse of the two derived classes
  // below.
  explicit ArgumentException(std::string message, std::string paramName = {})
      : SystemException(std::move(message)), paramName_(std::move(paramName)) {}
  std::string_view TypeName() const override { return "System.ArgumentException"; }
  const std::string& ParamName() const { return paramName_; }
  // With message "Bad value." and parameter "count" the text is "Bad value.", a line break, then
  // "Parameter name: count". An empty name leaves the message alone.
  std::string Message() const override {
    return paramName_.empty() ? message_ : message_ + "\nParameter name: " + paramName_;
  }

 private:
  std::string paramName_;
};

class ArgumentNullException : public ArgumentException {
 public:
  ArgumentNullException() : ArgumentException("Value cannot be null.") {}
  // A single string is the parameter name here, whereas in ArgumentException it is the message.
  explicit ArgumentNullException(std::string paramName)
      : ArgumentException("Value cannot be null.", std::move(paramName)) {}
  ArgumentNullException(std::string paramName, std::string message)
      : ArgumentException(std::move(message), std::move(paramName)) {}
  std::string_view TypeName() const override { return "System.ArgumentNullException"; }
};

class ArgumentOutOfRangeException : public ArgumentException {
 public:
  ArgumentOutOfRangeException()
      : ArgumentException("Specified argument was out of the range of valid values.") {}
  explicit ArgumentOutOfRangeException(std::string paramName)
      : ArgumentException("Specified argument was out of the range of valid values.", std::move(paramName)) {}
  // Both arguments are strings, so swapping them compiles but puts the message in the parameter
  // line.
  ArgumentOutOfRangeException(std::string paramName, std::string message)
      : ArgumentException(std::move(message), std::move(paramName)) {}
  std::string_view TypeName() const override { return "System.ArgumentOutOfRangeException"; }
};

// Full and short class name of any caught exception (non-engine ones by their C++ role).
std::string_view ExceptionTypeName(const std::exception& e);
std::string ExceptionMessage(const std::exception& e);
// The exception_ptr forms return an empty string for a null pointer and a general text for a
// thrown object that is not a std::exception.
std::string ExceptionTypeName(const std::exception_ptr& e);
std::string ExceptionMessage(const std::exception_ptr& e);

}  // namespace engine
