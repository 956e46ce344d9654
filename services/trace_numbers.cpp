/*
 * Appends numbers to trace lines with std::to_chars, whose output does not depend on the locale;
 * 24 bytes hold any long long.
 */
#include "services/trace_numbers.h"

#include <charconv>
#include <cmath>

void AppendTraceInt(std::string& line, long long value) {
  char text[24];
  const auto result = std::to_chars(text, text + sizeof text, value);
  line.append(text, result.ptr);
}

void AppendTraceFloat(std::string& line, float value) {
  if (!std::isfinite(value)) {
    line += "null";
    return;
  }
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  line.append(text, result.ptr);
}
