// The format base class, its option bits and the process-wide registry that
// maps file-name extensions (without regard to case) to format instances.
#ifndef QV_FORMATS_QVFORMAT_H
#define QV_FORMATS_QVFORMAT_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>

class QvMol;

// Option bits. All formats share one bit space; each bit is read only by the
// format that owns it, whose constructor sets the defaults.
constexpr unsigned long MDL_KEKULE_BONDS = 0x2;        // MDL molfile / SD, default set
constexpr unsigned long MDL_KEEP_PROPERTIES = 0x4;     // MDL molfile / SD, default set
constexpr unsigned long MOL2_KEEP_COMMENT = 0x8;       // Sybyl Mol2, default set
constexpr unsigned long PDB_SKIP_WATER = 0x10;         // PDB, default set
constexpr unsigned long PDB_SKIP_HYDROGEN = 0x20;      // PDB, default clear
constexpr unsigned long PDB_SKIP_METAL_CONECT = 0x40;  // PDB, default set

// One molecular file format. Each subclass has exactly one global instance
// that registers itself under its extensions when the program starts.
class QvFormat {
 public:
  QvFormat() = default;
  virtual ~QvFormat();

  // Readers take an open stream, read the next molecule into `mol` and
  // return true on success; the writer writes `mol` and returns true on
  // success. None of them opens or closes a file.
  virtual bool ReadMolecule(QvMol& mol, std::istream& in) = 0;
  virtual bool ReadAtomsOnly(QvMol& mol, std::istream& in) = 0;
  virtual bool ReadHetatmLig(QvMol& mol, std::istream& in);  // reads nothing, false
  virtual bool WriteMolecule(QvMol& mol, std::ostream& out) = 0;
  virtual const char* Description();

  // Option bits: SetOption only adds bits, UnsetOption clears them, and
  // HasOption is true when any of the given bits is set.
  void SetOption(unsigned long bits) { options_ |= bits; }
  void UnsetOption(unsigned long bits) { options_ &= ~static_cast<std::uint64_t>(bits); }
  bool HasOption(unsigned long bits) const { return (options_ & bits) != 0; }

  // Named text options; keys are case-sensitive. An absent key reads as "".
  void SetOption(const std::string& key, const std::string& value);
  std::string GetOption(const std::string& key) const;

 private:
  std::map<std::string, std::string> stringOptions_;
  std::uint64_t options_ = 0;
};

// Extension order of the registry: strcasecmp, so "pdb", "Pdb" and "PDB" are
// one key.
struct CharPtrLess {
  bool operator()(const char* a, const char* b) const;
  bool operator()(const std::string& a, const std::string& b) const {
    return (*this)(a.c_str(), b.c_str());
  }
};

// The registry owns its key texts, never the formats.
using QvFormatMap = std::map<std::string, QvFormat*, CharPtrLess>;

// The registry, created on the heap by the first call and never destroyed, so
// format constructors may register in any order during start-up.
QvFormatMap& FormatsMap();

// Sets the entry for `extension` (replacing an entry that differs only in
// case); returns the number of registered extensions.
std::size_t RegisterFormat(const std::string& extension, QvFormat* format);

// The format registered for `extension`; never null: an unregistered
// extension is reported as fatal and ends the program with status 1.
QvFormat* GetFormat(const std::string& extension);

// The format for the text after the last "." of `fileName`; never null: a
// name without "." is reported as fatal and ends the program with status 1.
QvFormat* FormatFromExt(const std::string& fileName);

// Writers put at most this many characters of a molecule's name in a file.
constexpr std::size_t QV_NAME_WIDTH = 50;

// Line reading with the readers' fixed 1024-character buffer: reads one line
// into `line` without its line end ("\n" or "\r\n"). A line of `bufferSize`
// characters or more cannot be read: the stream's failbit is set and the
// call returns false, having read no more than the buffer would hold. At the
// end of the stream with nothing read it also returns false.
constexpr std::size_t QV_LINE_BUFFER = 1024;
bool ReadBufferedLine(std::istream& in, std::string& line, std::size_t bufferSize = QV_LINE_BUFFER);

#endif
