// Test helper: runs the built tarnu program (its path comes from the build
// as QV_TARNU_PATH) in the working directory and captures what it says.
#ifndef TARNU_TESTS_APP_TARNU_PROGRAM_H
#define TARNU_TESTS_APP_TARNU_PROGRAM_H

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "app_test_util.h"

namespace tarnutest {

struct ProgramResult {
  int status = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs the program with the given arguments; status -1 when it could not
// be started (or when this build has no program).
inline ProgramResult RunTarnu(const std::string& args) {
  ProgramResult r;
#ifdef QV_TARNU_PATH
  const std::string errFile = "stderr.capture";
  const std::string cmd = std::string(QV_TARNU_PATH) + " " + args + " 2>" + errFile;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return r;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, n);
  const int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.err = ReadFile(errFile);
  std::remove(errFile.c_str());
#else
  (void)args;
#endif
  return r;
}

}  // namespace tarnutest

// Skips a test that needs the program when the build has none.
#ifdef QV_TARNU_PATH
#define REQUIRE_PROGRAM()
#else
#define REQUIRE_PROGRAM() GTEST_SKIP() << "the tarnu program is not part of this build"
#endif

#endif
