// Runs one of our programs through the shell and keeps its exit code, standard output and
// standard error apart.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace glass::testing {

struct TRun {
  int ExitCode = -1;
  std::string Out;    // standard output
  std::string Error;  // standard error
};

// arguments go to the shell as they are; standard error passes through a file in scratch.
inline TRun RunProgram(const std::string& program, const std::string& arguments,
                       const std::filesystem::path& scratch) {
  const std::filesystem::path errors = scratch / "stderr.txt";
  const std::string command = program + " " + arguments + " 2>" + errors.string();
  TRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.Out += buffer;
  const int status = ::pclose(pipe);
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(errors);
  run.Error.assign(std::istreambuf_iterator<char>(in), {});
  return run;
}

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace glass::testing
