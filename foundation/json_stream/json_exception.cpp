/*
 * Builds the message text that carries a JSON path and, if known, a line and position.
 */
#include "foundation/json_stream/json_exception.h"

std::string FormatJsonPositionMessage(std::string message, const std::string& path, bool hasLineInfo, int lineNumber,
                                      int linePosition) {
  // Trailing blanks and line breaks would otherwise separate the text from its full stop.
  while (!message.empty() && (message.back() == ' ' || message.back() == '\n' || message.back() == '\r'))
    message.pop_back();
  if (message.empty() || message.back() != '.') message += '.';
  message += " Path '" + path + "'";
  if (hasLineInfo) message += ", line " + std::to_string(lineNumber) + ", position " + std::to_string(linePosition);
  message += '.';
  return message;
}
