// Test helper: captures what the toolkit writes to std::clog (the error log's
// console stream and the "Ooops" messages) or to std::cout for the lifetime
// of the object.
#ifndef QV_TESTS_SUPPORT_LOGCAPTURE_H
#define QV_TESTS_SUPPORT_LOGCAPTURE_H

#include <iostream>
#include <sstream>
#include <string>

namespace qvtest {

// Captures what is written to a stream for the lifetime of the object.
class StreamCapture {
 public:
  explicit StreamCapture(std::ostream& stream)
      : stream_(stream), saved_(stream.rdbuf(buffer_.rdbuf())) {}
  ~StreamCapture() { stream_.rdbuf(saved_); }
  StreamCapture(const StreamCapture&) = delete;
  StreamCapture& operator=(const StreamCapture&) = delete;

  std::string str() const { return buffer_.str(); }
  void clear() { buffer_.str(std::string()); }

 private:
  std::ostringstream buffer_;
  std::ostream& stream_;
  std::streambuf* saved_;
};

class LogCapture : public StreamCapture {
 public:
  LogCapture() : StreamCapture(std::clog) {}
};

// Standard output (the programs' usage text, the readers' notices).
class CoutCapture : public StreamCapture {
 public:
  CoutCapture() : StreamCapture(std::cout) {}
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
