// Runs one of our programs through the shell and keeps its exit code, standard output and
// standard error apart.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace glassapp::testing {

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

// Runs program with the arguments (no shell) in a child that may not make any file larger
// than limitBytes, with SIGXFSZ at its default action whatever this process does with it, so
// that a program that does not handle the limit dies of the signal. Standard error comes
// back through a pipe, which the limit does not cut; ExitCode is -1 after a signal.
inline TRun RunWithFileSizeLimit(const std::string& program, const std::vector<std::string>& arguments,
                                 rlim_t limitBytes) {
  TRun run;
  int errors[2];
  if (::pipe(errors) != 0) return run;
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(errors[1], STDERR_FILENO);
    ::close(errors[0]);
    ::close(errors[1]);
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{limitBytes, limitBytes};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(errors[1]);
  char buffer[256];
  for (ssize_t got; (got = ::read(errors[0], buffer, sizeof buffer)) > 0;) run.Error.append(buffer, std::size_t(got));
  ::close(errors[0]);
  int status = 0;
  if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) run.ExitCode = WEXITSTATUS(status);
  return run;
}

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace glassapp::testing
