// Numbers as trace lines write them, for every part of the game that adds trace fields.
#pragma once

#include <string>

// A whole number in plain decimal.
void AppendTraceInt(std::string& line, long long value);

// The shortest decimal text that reads back to the same float (a whole number may have
// no point); a value that is not finite is written null, which JSON can carry.
void AppendTraceFloat(std::string& line, float value);
