// Process-wide reference tables: elements, atom- and bond-type translation,
// reference bond lengths, force-field van der Waals parameters, the internal
// typer and residue templates. Each table loads lazily, on its first lookup,
// from <Quorvix_HOME>/data/<file> or, when that file cannot be opened, from
// its built-in default text.
#ifndef QV_DATA_QVDATA_H
#define QV_DATA_QVDATA_H

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/QvVersion.h"  // Quorvix_VERSION, generated from the project's version

class QvAtom;
class QvMol;
class QvResidue;
class QvSmartsPattern;

// Default root of the data directory and the separator used to put a path
// together.
#define Quorvix_HOME "."
#define FILE_SEP_CHAR "/"

// The version of the linked library (Quorvix_VERSION when it was built).
const char* QvLibraryVersion();

// Base of every reference table: knows where the table's file lies, feeds
// its lines (or those of the default text) to ParseLine once, on first use.
class QvGlobalData {
 public:
  QvGlobalData(bool initialised, std::string envVar, std::string dataRoot, std::string subDir,
               std::string fileName, const char* defaultText);
  // A table under "<Quorvix_HOME>/data", the root taken from the variable
  // "Quorvix_HOME" when it is set.
  QvGlobalData(const std::string& fileName, const char* defaultText)
      : QvGlobalData(false, "Quorvix_HOME", Quorvix_HOME, "data", fileName, defaultText) {}
  virtual ~QvGlobalData() = default;
  QvGlobalData(const QvGlobalData&) = delete;
  QvGlobalData& operator=(const QvGlobalData&) = delete;

  // Receives one line without its terminator.
  virtual void ParseLine(const char* line) = 0;

  // Loads the table once; ends the process when neither the file nor a
  // default text is available. Returns true whenever it returns.
  bool Init();

  // Longest line the file reader accepts (the buffer holds it and its NUL).
  static constexpr int LINE_BUFFER_SIZE = 1024;

  // The rules every parser applies first: "#" in the first column, and lines
  // made only of space, tab, carriage return and newline.
  static bool IsCommentLine(const char* line);
  static bool IsBlankLine(const char* line);
  static bool IsSkippedLine(const char* line) { return IsCommentLine(line) || IsBlankLine(line); }

  // Equality of names without regard to letter case.
  static bool EqualNoCase(const std::string& a, const std::string& b);

 protected:
  // The path Init opens: data root + "/" + subdirectory + "/" + file name.
  std::string DataFilePath() const;

  bool _init;
  std::string _envvar;
  std::string _dir;
  std::string _subdir;
  std::string _filename;
  const char* _dataptr;

 private:
  bool ReadFile(const std::string& path);
  void ReadDefaultText();
};

// Element data indexed by atomic number (the row's position in the list).
class QvElementalTable : public QvGlobalData {
 public:
  class QvElement {
   public:
    virtual ~QvElement() = default;
    int num = 0;
    int maxbonds = 0;
    std::string symbol;
    std::string name;
    double covalentRad = 0.0;
    double vdwRad = 0.0;
    double mass = 0.0;
    double electroNeg = 0.0;
    double ionization = 0.0;
    double electroAffin = 0.0;
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
  };

  QvElementalTable();
  void ParseLine(const char* line) override;

  int GetNumofElements();
  std::string GetSymbol(int atomicNum);
  std::string GetName(int atomicNum);
  double GetCovalentRad(int atomicNum);
  double GetVdwRad(int atomicNum);
  double GetMass(int atomicNum);
  double GetElectroNeg(int atomicNum);
  double GetIonization(int atomicNum);
  double GetElectroAffin(int atomicNum);
  int GetMaxBond(int atomicNum);
  std::vector<double> GetRGB(int atomicNum);
  // Case-insensitive; "D" and "T" give hydrogen and store 2 or 3 through
  // isotope (when not null). Unknown symbols give 0.
  int GetAtomicNum(const char* symbol, int* isotope = nullptr);
  int GetAtomicNum(const std::string& symbol, int* isotope = nullptr) {
    return GetAtomicNum(symbol.c_str(), isotope);
  }

 private:
  // Loads the table; the row at atomicNum, or null outside the list.
  const QvElement* Row(int atomicNum);
  // One field of the row at atomicNum; `neutral` outside the list.
  template <typename T>
  T Field(int atomicNum, T QvElement::*field, T neutral);

  std::vector<std::unique_ptr<QvElement>> _element;
};

// Column-based translation of type names (atom types, bond types). The file
// gives the number of columns, then the column names, then the rows.
class QvTypeTable : public QvGlobalData {
 public:
  QvTypeTable(const std::string& fileName, const char* defaultText);
  void ParseLine(const char* line) override;

  // Choose source and target columns by name (case-insensitive); false, with
  // the previous choice kept, when no column has that name.
  bool SetFromType(const char* columnName);
  bool SetToType(const char* columnName);
  // The first row whose source cell equals `from` (case-insensitive) gives
  // its target cell. False with `to` untouched for an empty `from`; false
  // with `to` empty when nothing matches or a column is not chosen.
  bool Translate(const std::string& from, std::string& to);
  // Name of the chosen column; that of column 0 when unset or out of range.
  std::string GetFromType();
  std::string GetToType();

  int GetNumRows();
  int GetNumColumns();

 protected:
  // Every row, each cell followed by one space, one row per line.
  void ShowRows();

 private:
  bool SelectColumn(const char* columnName, int& column);
  std::string ColumnName(int column);

  int _linecount = 0;
  int _ncols = 0;
  int _from = -1;
  int _to = -1;
  std::vector<std::string> _colnames;
  std::vector<std::vector<std::string>> _table;
};

// Internal, Sybyl and MDL atom types and the element of each.
class QvAtomTypeTable : public QvTypeTable {
 public:
  QvAtomTypeTable();
  void ShowAtomTypes() { ShowRows(); }
};

// Internal, Sybyl and MDL bond types.
class QvBondTypeTable : public QvTypeTable {
 public:
  QvBondTypeTable();
  void ShowBondTypes() { ShowRows(); }
};

// Reference bond lengths for pairs of elements, smaller atomic number first.
class QvRefBondLengthTable : public QvGlobalData {
 public:
  class QvRefBondLength {
   public:
    QvRefBondLength(int z1, int z2, double length) : atomicNum1(z1), atomicNum2(z2), length(length) {}
    virtual ~QvRefBondLength() = default;
    int atomicNum1;
    int atomicNum2;
    double length;
  };

  QvRefBondLengthTable();
  void ParseLine(const char* line) override;

  // Length for the pair in either order; 0.0 when the pair has no record.
  double GetRefBondLength(int z1, int z2);
  int GetSize();

 private:
  std::vector<std::unique_ptr<QvRefBondLength>> _table;
};

// Van der Waals radius and well depth per internal atom type.
class QvFFVDWTable : public QvGlobalData {
 public:
  class QvFFVDW {
   public:
    QvFFVDW(double radius, double epsilon) : radius(radius), epsilon(epsilon) {}
    virtual ~QvFFVDW() = default;
    double radius;
    double epsilon;
  };

  // Values given to types without a row.
  static constexpr double DEFAULT_RADIUS = 1.7;
  static constexpr double DEFAULT_EPSILON = 0.107;

  QvFFVDWTable();
  void ParseLine(const char* line) override;

  double GetVDWRadius(const std::string& type);
  double GetVDWEpsilon(const std::string& type);
  int GetSize();

 private:
  const QvFFVDW* Find(const std::string& type);

  std::map<std::string, std::unique_ptr<QvFFVDW>> _table;
};

// SMARTS-based internal atom and bond typer: an ordered list of rules, each a
// pattern with either a type (and charge) for the first matched atom or a
// functional group (centre type and charge, then per bonded atom the bond
// type, bond order, atom type and atom charge). Later rules overwrite
// earlier ones.
class QvIntTyper : public QvGlobalData {
 public:
  QvIntTyper();
  ~QvIntTyper() override;
  QvIntTyper(const QvIntTyper&) = delete;
  QvIntTyper& operator=(const QvIntTyper&) = delete;
  void ParseLine(const char* line) override;

  // Types the atoms and bonds of a molecule whose bonds and orders are known.
  void AssignIntType(QvMol& mol);

  // Number of rules loaded (loads the table).
  int GetNumRules();

 private:
  using Rule = std::pair<std::unique_ptr<QvSmartsPattern>, std::vector<std::string>>;
  // A compiled pattern; one whose text is not SMARTS stays empty and never
  // matches.
  static std::unique_ptr<QvSmartsPattern> Compile(const std::string& smarts);
  static void ApplyRule(QvMol& mol, QvSmartsPattern& pattern,
                        const std::vector<std::string>& list);

  std::vector<Rule> _types;
  std::unique_ptr<QvSmartsPattern> _pattern;         // group under construction
  std::unique_ptr<std::vector<std::string>> _group;  // its string list
};

// Templates of standard residues, caps, waters and metal ions: per residue a
// record, per template atom its typing, per template bond its order and type.
class QvResidueData : public QvGlobalData {
 public:
  class RES {
   public:
    virtual ~RES() = default;
    char code = 'X';
    double charge = 0.0;
    double hpIndex = 0.0;
  };
  class ATM {
   public:
    virtual ~ATM() = default;
    std::string type;
    int hyb = 0;
    int formalCharge = 0;
    int ring = 0;  // 0 none, 1 ring, 2 aromatic ring
    double partialCharge = 0.0;
    std::string hbChar;  // "D", "A", "DA", "P", "H" or "M"
    std::string xpmfType;
    double logP = 0.0;
  };
  class BND {
   public:
    virtual ~BND() = default;
    std::string name1;
    std::string name2;
    int order = 0;  // 1, 2, or 5 for a delocalised pair
    std::string type;
    int ring = 0;
  };

  QvResidueData();
  void ParseLine(const char* line) override;

  // Makes the template bonds inside every residue and types every atom; false
  // when some non-hydrogen atom had no template (reported on the log stream).
  bool AssignBond(QvMol& mol);
  // The atom's template under its residue, else under "TER", else "MTL".
  const ATM* LookupAtom(QvAtom& atom);
  // The template bond of two atoms of one residue within bonding distance.
  const BND* LookupBond(QvAtom* a, QvAtom* b);
  const RES* LookRes(QvResidue& residue);
  // 'X' unless name is a three-letter residue with a template.
  char OneLetter(const std::string& name);
  double HpIndex(const std::string& name);
  std::string HbCharacter(QvAtom& atom);
  std::string GetXPMFtype(QvAtom& atom);
  double GetLogP(QvAtom& atom);

  int GetNumResidues();

 private:
  const RES* FindRes(const std::string& name);
  const ATM* FindAtom(const std::string& key) const;
  const BND* FindBond(const std::string& key) const;
  // Types one atom from its template (or as hydrogen or lone oxygen); false
  // when a template was needed and not found.
  bool TypeAtom(QvMol& mol, QvAtom& atom);

  RES* _lastres = nullptr;
  ATM* _lastatm = nullptr;
  BND* _lastbnd = nullptr;
  std::map<std::string, std::unique_ptr<RES>> _residues;
  std::map<std::string, std::unique_ptr<ATM>> _atoms;
  std::map<std::string, std::unique_ptr<BND>> _bonds;
  std::string _curres;
};

// The seven tables, constructed in this order at program start.
extern QvElementalTable gElementalTable;
extern QvRefBondLengthTable gRBLTable;
extern QvAtomTypeTable gAtomTypeTable;
extern QvBondTypeTable gBondTypeTable;
extern QvFFVDWTable gFFVDWTable;
extern QvIntTyper gIntTyper;
extern QvResidueData gResidueData;

#endif
