// The manual page (section 6, games), made from the text --help prints so that the two
// never list different options.
#pragma once

#include <string>

// The whole page in roff (man macros). `usage` is UsageText(): a first line
// "usage: SYNOPSIS", then one entry per option, the option and its value in the left
// column and the meaning after two or more spaces, continued on lines that start with
// spaces.
std::string ManualPage(const char* usage, const char* version);
