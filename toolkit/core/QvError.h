// The process-wide error log and the assertion helpers that end the program
// on allocation and file-opening failures.
#ifndef QV_CORE_QVERROR_H
#define QV_CORE_QVERROR_H

#include <cstdio>
#include <ios>
#include <ostream>
#include <string>

// Message levels. Only warnings and fatal reports have labels of their own;
// levels 1 (reference lists, Kekule assignment) and 3 (SMARTS syntax) print
// as unknown.
enum qvMsgLevel { qvWarning = 2, qvFatal = 4 };

class QvErrorLog {
 public:
  class QvError {
   public:
    QvError() = default;
    QvError(const std::string& message, const std::string& function, qvMsgLevel level)
        : message_(message), function_(function), level_(level) {}
    virtual ~QvError() = default;

    // The report block: banner line, level label, " in FUNCTION name", text.
    std::string message() const;

    std::string message_;
    std::string function_;
    qvMsgLevel level_ = qvWarning;
  };

  // console may be null; a non-empty fileName opens (truncating) the shared
  // log file, ending the program when it cannot be opened.
  explicit QvErrorLog(std::ostream* console = nullptr, const std::string& fileName = "");
  virtual ~QvErrorLog() = default;

  void Throw(const std::string& function, const std::string& message, qvMsgLevel level);
  void Throw(QvError& e);

 private:
  std::ostream* console_ = nullptr;
  std::ostream* file_ = nullptr;
};

// Levels outside the named enumerators are passed by number (1, 3).
inline qvMsgLevel QvLevel(int n) { return static_cast<qvMsgLevel>(n); }

std::ostream& operator<<(std::ostream& os, const QvErrorLog::QvError& e);

extern QvErrorLog gErrorLog;

void AssertMemAlloc(const void* p);
[[noreturn]] void MemAllocErr();
void AssertOpenFile(std::ios& stream, const std::string& name);
void AssertOpenFile(FILE* f, const std::string& name);
void FatalAllocationError(const char* what);

#endif
