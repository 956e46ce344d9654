// Writes the game's manual page, made from the option list that --help prints.
//
//   vortane_manpage OUT VERSION
//
// Exit codes: 0 written, 1 failed, 2 bad usage.
#include <cstdio>
#include <string>

#include "app/command_line.h"
#include "app/manual_page.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: vortane_manpage OUT VERSION\n", stderr);
    return 2;
  }
  const std::string page = ManualPage(UsageText(), argv[2]);
  std::FILE* out = std::fopen(argv[1], "w");
  const bool written = out != nullptr && std::fwrite(page.data(), 1, page.size(), out) == page.size();
  if (out != nullptr && std::fclose(out) != 0) return 1;
  if (!written) {
    std::fprintf(stderr, "vortane_manpage: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
