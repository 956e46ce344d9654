#include "platform/program_location.h"

#include <filesystem>
#include <system_error>

std::string ProgramFolder() {
  // The kernel keeps the executable's real path behind this link, whatever name or link
  // the program was started through.
  std::error_code failure;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failure);
  if (failure || !program.is_absolute()) return "";
  return program.parent_path().string();
}
