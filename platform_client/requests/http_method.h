/*
 * Numbers the request methods and gives each its upper-case name as a view of a string literal,
 * which stays valid for the whole run.
 */
#pragma once
// The HTTP methods of service platform requests.
#include <string_view>

enum class HttpMethod : int { GET = 0, POST = 1, PUT = 2, HEAD = 3, DELETE = 4 };

constexpr std::string_view HttpMethodName(HttpMethod method) {
  switch (method) {
    case HttpMethod::GET:
      return "GET";
    case HttpMethod::POST:
      return "POST";
    case HttpMethod::PUT:
      return "PUT";
    case HttpMethod::HEAD:
      return "HEAD";
    case HttpMethod::DELETE:
      return "DELETE";
  }
  // Reached by a number outside the enumerators, such as a cast 5.
  return "";
}
