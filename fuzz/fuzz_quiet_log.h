// Silences the toolkit's log and standard output for the length of one fuzz
// input.
#ifndef QV_FUZZ_FUZZ_QUIET_LOG_H
#define QV_FUZZ_FUZZ_QUIET_LOG_H

#include <iostream>

// Sends the toolkit's log and notices to nowhere for the length of a call:
// warnings of malformed input are expected and would only slow a campaign.
class QuietLog {
 public:
  QuietLog() : log_(std::clog.rdbuf(nullptr)), out_(std::cout.rdbuf(nullptr)) {}
  ~QuietLog() {
    std::clog.rdbuf(log_);
    std::cout.rdbuf(out_);
  }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  std::streambuf* log_;
  std::streambuf* out_;
};

#endif
