// Test helper: captures what the toolkit writes to std::clog (the error log's
// console stream and the "Ooops" messages) for the lifetime of the object.
#ifndef QV_TESTS_SUPPORT_LOGCAPTURE_H
#define QV_TESTS_SUPPORT_LOGCAPTURE_H

#include <iostream>
#include <sstream>
#include <string>

namespace qvtest {

class LogCapture {
 public:
  LogCapture() : saved_(std::clog.rdbuf(buffer_.rdbuf())) {}
  ~LogCapture() { std::clog.rdbuf(saved_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::string str() const { return buffer_.str(); }
  void clear() { buffer_.str(std::string()); }

 private:
  std::ostringstream buffer_;
  std::streambuf* saved_;
};

// The error-log block for one report, as the log prints it.
inline std::string LogBlock(const std::string& label, const std::string& function,
                            const std::string& message) {
  std::string block = "-+-+-+-+-+-+-+-+-+-  QvErrorLog  -+-+-+-+-+-+-+-+-+-\n" + label;
  if (!function.empty()) block += " in FUNCTION " + function + "\n";
  return block + message + "\n";
}
inline std::string WarningBlock(const std::string& function, const std::string& message) {
  return LogBlock("qvWarning:", function, message);
}

}  // namespace qvtest

#endif
