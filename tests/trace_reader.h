// Reading numbers back out of the game's trace lines, which are flat enough that a field
// can be found by its object and name.
#pragma once

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

// The number after "object":{ ... "field": on the line; fails the test when it is missing.
inline double TraceNumber(const std::string& line, const std::string& object, const std::string& field) {
  const std::string objectKey = "\"" + object + "\":{";
  const size_t start = line.find(objectKey);
  if (start == std::string::npos) {
    ADD_FAILURE() << "no " << object << " in " << line.substr(0, 80);
    return 0;
  }
  // Searched from inside the braces, so that score.score is not the object's own key.
  const size_t inside = start + objectKey.size();
  const size_t end = line.find('}', inside);
  const std::string key = "\"" + field + "\":";
  size_t at = line.find(key, inside);
  if (at == std::string::npos || at > end) {
    ADD_FAILURE() << "no " << object << "." << field;
    return 0;
  }
  return std::strtod(line.c_str() + at + key.size(), nullptr);
}

// A top-level number field such as "frame" or "music".
inline double TraceTopNumber(const std::string& line, const std::string& field) {
  const std::string key = "\"" + field + "\":";
  const size_t at = line.find(key);
  if (at == std::string::npos) {
    ADD_FAILURE() << "no " << field;
    return 0;
  }
  return std::strtod(line.c_str() + at + key.size(), nullptr);
}
