// Error log reports and the fatal assertion helpers.
#include "core/QvError.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>

namespace {
const char kBanner[] = "-+-+-+-+-+-+-+-+-+-  QvErrorLog  -+-+-+-+-+-+-+-+-+-";

// One log file for the whole process, opened by the first log that names one.
std::ofstream* SharedLogFile(const std::string& fileName) {
  // Static, so the first non-empty fileName opens the file. Any later log gets that same stream,
  // whatever name it passes.
  static std::unique_ptr<std::ofstream> file;
  if (!file) {
    file = std::make_unique<std::ofstream>(fileName.c_str(), std::ios::out | std::ios::trunc);
  }
  return file.get();
}
}  // namespace

// The global log writes only to std::clog and has no file.
QvErrorLog gErrorLog(&std::clog);

std::string QvErrorLog::QvError::message() const {
  std::string text(kBanner);
  text += '\n';
  switch (level_) {
    case qvWarning: text += "qvWarning:"; break;
    // The padding lines the label up with "qvWarning:". Levels such as 1 or 3 take the default
    // label.
    case qvFatal: text += "  qvFatal:"; break;
    default: text += "qvUnknown:"; break;
  }
  if (!function_.empty()) {
    text += " in FUNCTION ";
    text += function_;
    text += '\n';
  }
  text += message_;
  return text;
}

std::ostream& operator<<(std::ostream& os, const QvErrorLog::QvError& e) {
  return os << e.message() << std::endl;
}

QvErrorLog::QvErrorLog(std::ostream* console, const std::string& fileName) : console_(console) {
  if (fileName.empty()) return;
  std::ofstream* file = SharedLogFile(fileName);
  // A file that cannot be opened prints a notice to std::cout and ends the program with status 1.
  if (!file->good()) {
    std::cout << "-+-+-+-+-+-+-+-+-+-  Oops  -+-+-+-+-+-+-+-+-+-\n"
              << "Unable to open file '" << fileName << "'\n"
              << "Please make sure it exist.\n";
    std::cout.flush();
    std::exit(1);
  }
  file_ = file;
}

void QvErrorLog::Throw(const std::string& function, const std::string& message,
                       qvMsgLevel level) {
  // An empty message produces no report at all.
  if (message.empty()) return;
  QvError e(message, function, level);
  Throw(e);
}

void QvErrorLog::Throw(QvError& e) {
  // Each sink is written only when present and still good, so a log with neither writes nothing.
  if (console_ && console_->good()) *console_ << e;
  if (file_ && file_->good()) *file_ << e;
}

void AssertMemAlloc(const void* p) {
  // A null pointer ends the program through MemAllocErr.
  if (!p) MemAllocErr();
}

void MemAllocErr() {
  std::clog << "\nOoops: Memory allocation error!\n"
            << "This is usually caused by memory overflow.\n";
  std::clog.flush();
  std::exit(1);
}

namespace {
[[noreturn]] void OpenFailure(const std::string& name) {
  std::clog << "\nOoops: Unable to open the FILE '" << name << "'\n"
            << "Please make sure it exist.\n";
  std::clog.flush();
  std::exit(1);
}
}  // namespace

void AssertOpenFile(std::ios& stream, const std::string& name) {
  if (!stream.good()) OpenFailure(name);
}

void AssertOpenFile(FILE* f, const std::string& name) {
  if (!f) OpenFailure(name);
}

void FatalAllocationError(const char* what) {
  // Reports at fatal level through the global log but then returns to the caller, unlike the
  // Assert helpers.
  gErrorLog.Throw("FatalAllocationError",
                  std::string("Error: Unable to allocate") + (what ? what : "") + "\n", qvFatal);
}
