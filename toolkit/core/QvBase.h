// Attributed objects: the owned list of typed, named data records and the
// 64-bit flag word that every atom, bond, molecule, residue, chain and ring
// carries.
#ifndef QV_CORE_QVBASE_H
#define QV_CORE_QVBASE_H

#include <memory>
#include <string>
#include <vector>

class QvAtom;
class QvBond;

namespace QvGenericDataType {
constexpr int UndefinedData = 0;
constexpr int PairData = 1;
constexpr int EnergyData = 2;
constexpr int CommentData = 3;
constexpr int ConformerData = 4;
constexpr int ExternalBondData = 5;
constexpr int RotamerList = 6;
constexpr int VirtualBondData = 7;
constexpr int RingData = 8;
constexpr int TorsionData = 9;
constexpr int AngleData = 10;
constexpr int SerialNums = 11;
constexpr int UnitCell = 12;
constexpr int SpinData = 13;
constexpr int ChargeData = 14;
constexpr int SymmetryData = 15;
constexpr int ChiralData = 16;
constexpr int OccupationData = 17;
constexpr int DensityData = 18;
constexpr int ElectronicData = 19;
constexpr int VibrationData = 20;
constexpr int RotationData = 21;
constexpr int NuclearData = 22;
constexpr int GMChargeData = 23;
constexpr int FFTypeData = 24;
constexpr int MultiAtomData = 25;
constexpr int AngleAtomData = 26;
constexpr int TorsionAtomData = 27;
constexpr int PairAtomData = 28;
constexpr int CustomData0 = 16384;
constexpr int CustomData1 = 16385;
constexpr int CustomData2 = 16386;
constexpr int CustomData3 = 16387;
constexpr int CustomData4 = 16388;
constexpr int CustomData5 = 16389;
constexpr int CustomData6 = 16390;
constexpr int CustomData7 = 16391;
constexpr int CustomData8 = 16392;
constexpr int CustomData9 = 16393;
constexpr int CustomData10 = 16394;
constexpr int CustomData11 = 16395;
constexpr int CustomData12 = 16396;
constexpr int CustomData13 = 16397;
constexpr int CustomData14 = 16398;
constexpr int CustomData15 = 16399;
}  // namespace QvGenericDataType

// Where a record came from. Pair records made by callers carry qvAnyOrigin;
// records that perception attaches carry qvPerceived.
enum DataOrigin : int {
  qvAnyOrigin = 0,
  qvFileInput = 1,
  qvUserInput = 2,
  qvPerceived = 3,
  qvExternalOrigin = 4
};

class QvGenericData {
 public:
  QvGenericData(const std::string& attribute = "undefined",
                int type = QvGenericDataType::UndefinedData, DataOrigin origin = qvAnyOrigin)
      : attribute_(attribute), type_(type), origin_(origin) {}
  QvGenericData(const QvGenericData&) = default;
  QvGenericData& operator=(const QvGenericData&) = default;
  virtual ~QvGenericData() = default;

  virtual QvGenericData* Clone() const = 0;
  virtual const std::string& GetAttribute() const { return attribute_; }
  virtual DataOrigin GetOrigin() const { return origin_; }
  int GetDataType() const { return type_; }

 protected:
  std::string attribute_;
  int type_;
  DataOrigin origin_;
};

// A named value; the string and int forms are the ones in use.
template <typename ValueT>
class QvPairTemplate : public QvGenericData {
 public:
  QvPairTemplate(const std::string& attribute = "PairData", const ValueT& value = ValueT())
      : QvGenericData(attribute, QvGenericDataType::PairData, qvAnyOrigin), value_(value) {}
  QvGenericData* Clone() const override { return new QvPairTemplate<ValueT>(*this); }
  virtual const ValueT& GetValue() const { return value_; }
  void SetValue(const ValueT& value) { value_ = value; }

 private:
  ValueT value_;
};

using QvPairData = QvPairTemplate<std::string>;
using QvPairInteger = QvPairTemplate<int>;

struct QvExternalBond {
  int index = 0;
  QvAtom* atom = nullptr;
  QvBond* bond = nullptr;
};

class QvExternalBondData : public QvGenericData {
 public:
  QvExternalBondData()
      : QvGenericData("ExternalBondData", QvGenericDataType::ExternalBondData, qvPerceived) {}
  QvGenericData* Clone() const override { return new QvExternalBondData(*this); }
  void SetData(QvAtom* atom, QvBond* bond, int index) { bonds_.push_back({index, atom, bond}); }
  const std::vector<QvExternalBond>& GetData() const { return bonds_; }

 private:
  std::vector<QvExternalBond> bonds_;
};

// Selects one of the three reference lists of a chiral record: the first list
// (1), the second (0) or the third (2).
enum atomreftype : int { qvRefList2 = 0, qvRefList1 = 1, qvRefList3 = 2 };

class QvChiralData : public QvGenericData {
 public:
  QvChiralData() : QvGenericData("ChiralData", QvGenericDataType::ChiralData, qvPerceived) {}
  QvGenericData* Clone() const override { return new QvChiralData(*this); }

  bool SetAtom4Refs(const std::vector<int>& refs, atomreftype k);
  std::vector<int> GetAtom4Refs(atomreftype k) const;
  int GetAtomRef(int i, atomreftype k) const;
  int AddAtomRef(int atomIndex, atomreftype k);
  int GetSize(atomreftype k) const;
  void Clear();

  int parity = 0;  // the record's extra value

 private:
  // The list k selects, or null (after a report from `function`) for an
  // invalid kind.
  std::vector<int>* List(atomreftype k, const char* function);
  const std::vector<int>* List(atomreftype k, const char* function) const;

  std::vector<int> refs1_;  // selected by 1
  std::vector<int> refs0_;  // selected by 0
  std::vector<int> refs2_;  // selected by 2
};

class QvMultiAtomsData : public QvGenericData {
 public:
  QvMultiAtomsData(const std::string& attribute = "MultiAtomData",
                   int type = QvGenericDataType::MultiAtomData, DataOrigin origin = qvPerceived)
      : QvGenericData(attribute, type, origin) {}
  QvGenericData* Clone() const override { return new QvMultiAtomsData(*this); }

  std::vector<std::vector<QvAtom*>>& GetData() { return atoms_; }
  const std::vector<std::vector<QvAtom*>>& GetData() const { return atoms_; }
  void SetData(const std::vector<std::vector<QvAtom*>>& atoms) { atoms_ = atoms; }

 private:
  std::vector<std::vector<QvAtom*>> atoms_;
};

class QvBase {
 public:
  QvBase() = default;
  // Copies own deep copies of the records.
  QvBase(const QvBase& other);
  QvBase& operator=(const QvBase& other);
  virtual ~QvBase() = default;

  // Appends d and takes ownership (null is ignored).
  void SetData(QvGenericData* d);
  QvGenericData* GetData(const std::string& attribute) const;
  QvGenericData* GetData(int type) const;
  std::vector<QvGenericData*> GetData(DataOrigin origin) const;
  bool HasData(const std::string& attribute) const { return GetData(attribute) != nullptr; }
  bool HasData(int type) const { return GetData(type) != nullptr; }
  const std::vector<std::unique_ptr<QvGenericData>>& GetAllData() const { return data_; }

  void DestroyGD() { data_.clear(); }
  // Appends copies of src's records after this object's own, then takes
  // src's flag word.
  void Clone(const QvBase& src);
  // Deletes the records and clears the flag word.
  void Clear();

  void SetFlag(unsigned long bits) { flags_ |= bits; }
  bool HasFlag(unsigned long bits) const { return (flags_ & bits) != 0; }
  unsigned long GetFlag() const { return flags_; }
  // Replaces the whole word (used by resets such as "connectivity only").
  void SetFlagWord(unsigned long word) { flags_ = word; }
  void UnsetFlag(unsigned long bits) { flags_ &= ~bits; }

 private:
  std::vector<std::unique_ptr<QvGenericData>> data_;
  unsigned long flags_ = 0;
};

// The value of a string pair record looked up by attribute, or null.
const std::string* GetPairValue(const QvBase& object, const std::string& attribute);

#endif
