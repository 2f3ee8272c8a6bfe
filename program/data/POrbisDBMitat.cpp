#include "POrbisDBMitat.h"

#include <charconv>

#include "POrbisDB.h"

namespace {

// Series of left-hand construction: their letter is "l", the others' "r".
constexpr uint8_t LeftHandSeriesCodes[] = {5,  7,  8,  14, 15, 16, 17, 22, 23, 24, 25, 27, 32, 33,
                                           34, 35, 37, 39, 41, 43, 45, 47, 49, 51, 53, 57, 59};

char FirstChar(const std::string& s) { return s.empty() ? '\0' : s.front(); }

// The text as a whole integer; false for anything else.
bool ReadInteger(const std::string& text, int32_t& value) {
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = first + text.size();
  if (*first == '+') ++first;
  int32_t v = 0;
  auto [end, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || end != last) return false;
  value = v;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// TOrbisDBMitat

TOrbisDBMitat::TOrbisDBMitat(QObject* owner) : FOwner(owner) { SetSeries(0); }

TOrbisDBMitat::~TOrbisDBMitat() = default;

bool TOrbisDBMitat::LeftHandSeries(uint8_t series) {
  for (uint8_t code : LeftHandSeriesCodes)
    if (code == series) return true;
  return false;
}

void TOrbisDBMitat::SetSeries(uint8_t series) {
  FSeries = series;
  FAllowed.reset();
  FAllowed.set('b');
  FAllowed.set(LeftHandSeries(series) ? 'l' : 'r');
}

bool TOrbisDBMitat::RecordLetterCounts(const std::string& letter) const {
  return letter.empty() || LetterAllowed(static_cast<uint8_t>(letter.front()));
}

void TOrbisDBMitat::MakeList(TMitatList& list) { list.clear(); }

void TOrbisDBMitat::AddItem(TMitatList& list, const std::string& key, const std::string& value) {
  list.push_back({key.substr(0, 2), value.substr(0, 10)});
}

void TOrbisDBMitat::CopyList(const TMitatList& from, TMitatList& to) { to = from; }

bool TOrbisDBMitat::GetFrom(const TMitatList& list, int32_t i, TMitatItem& out) {
  if (i < 0 || static_cast<size_t>(i) >= list.size()) {
    out = {};
    return false;
  }
  out = list[static_cast<size_t>(i)];
  return true;
}

int16_t TOrbisDBMitat::BeginLoad(TOrbisDB2* reader, uint8_t series,
                                 std::unique_ptr<TOrbisDB2>& own) {
  SetSeries(series);
  FReader = reader;
  if (reader) {
    FSeries = reader->Series();
    return 0;
  }
  own = std::make_unique<TOrbisDB2>();
  return own->Load(series, 0);
}

void TOrbisDBMitat::CopyBaseTo(TOrbisDBMitat& to) const {
  to.FOwner = FOwner;
  to.FSeries = FSeries;
  to.FAllowed = FAllowed;
  to.FReader = FReader;
}

// ---------------------------------------------------------------------------
// TOrbisDBMitat1

TOrbisDBMitat1::TOrbisDBMitat1(QObject* owner) : TOrbisDBMitat(owner) {}

TOrbisDBMitat1::~TOrbisDBMitat1() = default;

void TOrbisDBMitat1::Reset() {
  for (std::string* t : {&FA, &FB, &FC, &FD, &FE, &FP, &FK, &FV, &FQ, &FR}) *t = MitatEmptyText;
  FPValue = 0;
  for (TMitatList* l : {&FList1, &FList2, &FList3, &FList4}) MakeList(*l);
}

int16_t TOrbisDBMitat1::Load(TOrbisDB2* reader, int32_t product, uint8_t series) {
  Reset();
  std::unique_ptr<TOrbisDB2> own;
  const int16_t result = BeginLoad(reader, series, own);
  if (result != 0) return result;
  TOrbisDB2& r = reader ? *reader : *own;

  for (bool more = r.FirstM1(product); more; more = r.NextM1(product)) {
    const TM1Values& m = r.M1;
    if (!RecordLetterCounts(m.A1611)) continue;
    const std::string& key = m.A1621;
    const std::string& value = m.A1623;
    switch (FirstChar(m.A1620)) {
      case '+':
        if (key == "@P") {
          FP = value;
          ReadInteger(value, FPValue);
        }
        break;
      case '2':
        AddItem(FList1, key, value);
        switch (FirstChar(m.A1622)) {
          case 'A': FA = value; break;
          case 'B': FB = value; break;
          case 'C': FC = value; break;
          case 'D': FD = value; break;
          case 'E': FE = value; break;
          default: break;
        }
        break;
      case '6':
        if (key == "@k")
          FK = value;
        else
          AddItem(FList2, key, value);
        break;
      case 'A':
        AddItem(FList3, key, value);
        break;
      case 'E':
        if (FirstChar(key) != '@')
          AddItem(FList4, key, value);
        else if (key.size() >= 2 && key[1] == 'V')
          FV = value;
        else
          AddItem(FList4, value.size() > 1 ? value.substr(1, 2) : std::string(), value);
        break;
      case 'I':
        if (key == "@q") FQ = value;
        else if (key == "@r") FR = value;
        break;
      default:
        break;
    }
  }
  if (own) own->ReleaseAll();
  return 0;
}

std::unique_ptr<TOrbisDBMitat1> TOrbisDBMitat1::Copy() const {
  auto copy = std::make_unique<TOrbisDBMitat1>(Owner());
  CopyBaseTo(*copy);
  CopyList(FList1, copy->FList1);
  CopyList(FList2, copy->FList2);
  CopyList(FList3, copy->FList3);
  CopyList(FList4, copy->FList4);
  copy->FA = FA;
  copy->FB = FB;
  copy->FC = FC;
  copy->FD = FD;
  copy->FE = FE;
  copy->FP = FP;
  copy->FK = FK;
  copy->FV = FV;
  copy->FQ = FQ;
  copy->FR = FR;
  copy->FPValue = FPValue;
  return copy;
}

// ---------------------------------------------------------------------------
// TOrbisDBMitat2

TOrbisDBMitat2::TOrbisDBMitat2(QObject* owner) : TOrbisDBMitat(owner) {}

TOrbisDBMitat2::~TOrbisDBMitat2() = default;

int16_t TOrbisDBMitat2::Load(TOrbisDB2* reader, int32_t product, uint8_t series,
                             uint8_t qualifier) {
  FM = MitatEmptyText;
  MakeList(FList);
  std::unique_ptr<TOrbisDB2> own;
  const int16_t result = BeginLoad(reader, series, own);
  if (result != 0) return result;
  TOrbisDB2& r = reader ? *reader : *own;

  for (bool more = r.FirstM2(product, qualifier); more; more = r.NextM2(product, qualifier)) {
    const TM2Values& m = r.M2;
    if (!RecordLetterCounts(m.A1611) || FirstChar(m.A1620) != 'E') continue;
    if (FirstChar(m.A1621) != '@')
      AddItem(FList, m.A1621, m.A1623);
    else if (m.A1621.size() >= 2 && m.A1621[1] == 'm')
      FM = m.A1623;
  }
  if (own) own->ReleaseAll();
  return 0;
}

std::unique_ptr<TOrbisDBMitat2> TOrbisDBMitat2::Copy() const {
  auto copy = std::make_unique<TOrbisDBMitat2>(Owner());
  CopyBaseTo(*copy);
  CopyList(FList, copy->FList);
  copy->FM = FM;
  return copy;
}
