// The fan-coordinate points of a series and the accessory list of a product.
#include "POrbisDB.h"

#include <algorithm>

#include "POrbisRec.h"

using namespace orbisrec;

// ---------------------------------------------------------------------------
// Fan-coordinate points

TOrbisDBFanCoordMemTable::TOrbisDBFanCoordMemTable(TOrbisDB2& reader) {
  for (bool more = reader.FirstPK(); more; more = reader.NextPK()) {
    if (FLists.empty() || FLists.back().FanNumber != reader.PK.A1201) {
      FLists.emplace_back();
      FLists.back().FanNumber = reader.PK.A1201;
    }
    FLists.back().Points.push_back({reader.PK.A1307, reader.PK.A1308, reader.PK.A1309});
  }
}

int32_t TOrbisDBFanCoordMemTable::PointCount(int32_t fan) const {
  if (fan < 1 || fan > Count()) return 0;
  return static_cast<int32_t>(FLists[static_cast<size_t>(fan - 1)].Points.size());
}

bool TOrbisDBFanCoordMemTable::GetPoint(int32_t fan, int32_t point, double& x, double& y,
                                        double& z) const {
  x = y = z = 0;
  if (point < 1 || point > PointCount(fan)) return false;
  const TOrbisDBFanCoordList::TPoint& p =
      FLists[static_cast<size_t>(fan - 1)].Points[static_cast<size_t>(point - 1)];
  x = p.X;
  y = p.Y;
  z = p.Z;
  return true;
}

// ---------------------------------------------------------------------------
// TOrbisDBLisaVar4List

TOrbisDBLisaVar4List::TOrbisDBLisaVar4List(uint8_t productKind, uint8_t productGroup,
                                           uint8_t series, char letter)
    : FProductKind(productKind),
      FLetter(static_cast<uint8_t>(letter)),
      FSeries(series),
      FProductGroup(productGroup) {
  if (letter == 'A') {
    FAllowed.set('b');
    FAllowed.set((productKind < 2 || productKind == 6) ? 'l' : 'r');
  } else {
    FAllowed.set(static_cast<uint8_t>(letter));
  }
}

void TOrbisDBLisaVar4List::Clear() {
  FSumAll = FSumChosen = 0;
  Index1 = Index200 = Index210 = Index300 = Index310 = -1;
  FSelectable.clear();
  FChosen.clear();
  FAll.clear();
}

void TOrbisDBLisaVar4List::ClearAndSet(uint8_t series, int32_t product) {
  Clear();
  FSeries = series;
  FProduct = product;
}

void TOrbisDBLisaVar4List::RecomputeChosen() {
  FChosen.clear();
  FSumChosen = 0;
  for (auto& item : FAll)
    if (item->Chosen) {
      FChosen.push_back(item.get());
      FSumChosen += item->Price;
    }
}

namespace {
// The variant rule of the selectable accessories: without a variant
// character (or for an item of no variant) the item whose code has "0" as
// its second character; with one, the item whose variant digit equals it.
bool ChosenByVariant(const TVa4Item& item, char variantChar) {
  if ((variantChar == 0 || item.Variant == -1) && item.Code.size() >= 2 && item.Code[1] == '0')
    return true;
  return variantChar != 0 && item.Variant >= 0 && item.Variant <= 6 &&
         static_cast<char>('0' + item.Variant) == variantChar;
}

uint8_t DefrostGroup(int32_t type) {
  static const uint8_t groups[7] = {1, 2, 3, 5, 4, 6, 7};  // types 31..37
  return groups[type - 31];
}
}  // namespace

bool TOrbisDBLisaVar4List::Pass(TOrbisDB2& reader, int32_t variant, const TVa4Choices& choices,
                                char variantChar) {
  bool added = false;
  for (bool more = reader.FirstV4(FProduct, variant); more;
       more = reader.NextV4(FProduct, variant)) {
    const TV4Values& v = reader.V4;
    uint8_t letter = v.A1611.empty() ? 0 : static_cast<uint8_t>(v.A1611[0]);
    if (!FAllowed.test(letter)) continue;
    auto item = std::make_unique<TVa4Item>();
    item->Product = v.A1200;
    item->Type = v.A1119;
    item->Variant = v.A1118;
    item->Letter = letter;
    item->Code = Cut(v.A1603, 2);
    item->Text1 = Cut(v.A1612, 18);
    item->Text2 = Cut(v.A1613, 20);
    item->Text3 = Cut(v.A1614, 10);
    item->Text4 = Cut(v.A1615, 10);
    item->Text5 = Cut(v.A1616, 10);
    item->Price1 = v.A1302;
    item->Price2 = v.A1303;
    item->Price3 = v.A1304;
    int32_t index = AllCount();
    bool selectable = false;
    switch (item->Type) {
      case 1:
        Index1 = index;
        item->Chosen = choices.Type1 != 0;
        break;
      case 31: case 32: case 33: case 34: case 35: case 36: case 37:
        item->Group = DefrostGroup(item->Type);
        selectable = true;
        item->Chosen = choices.Group == item->Group && ChosenByVariant(*item, variantChar);
        break;
      case 61:
        selectable = true;
        item->Chosen = choices.Type61 == 1 && ChosenByVariant(*item, variantChar);
        break;
      case 80:
        selectable = true;
        item->Chosen = choices.Type80 == 1 && ChosenByVariant(*item, variantChar);
        break;
      case 200:
        Index200 = index;
        item->Chosen = choices.Sel200 == 1;
        break;
      case 210:
        Index210 = index;
        item->Chosen = choices.Sel200 == 2;
        break;
      case 300:
        Index300 = index;
        item->Chosen = choices.Sel300 == 1;
        break;
      case 310:
        Index310 = index;
        item->Chosen = choices.Sel300 == 2;
        break;
      case 500: case 510: case 520: case 530: {
        int bit = (item->Type - 500) / 10 + 1;
        item->Chosen = (choices.Bits >> bit) & 1;
        break;
      }
      default:
        throw EInternalError("KD: Internal error 1 in TDBLisaVar4List.ReadAllData() in PDBVa4");
    }
    item->Price = PriceInForce(v.A1302, v.A1303, v.A1304);
    FSumAll += item->Price;
    if (selectable) FSelectable.push_back(item.get());
    FAll.push_back(std::move(item));
    added = true;
  }
  return added;
}

bool TOrbisDBLisaVar4List::ReadAllData(TOrbisDB2* reader, uint8_t /*series*/, int32_t product,
                                       int32_t variant, const TVa4Choices& choices,
                                       char variantChar) {
  FProduct = product;
  Clear();
  std::unique_ptr<TOrbisDB2> own;
  if (!reader) {
    own = std::make_unique<TOrbisDB2>();
    if (own->Load(FSeries, FProductGroup) < 0)
      throw EVa4TableNotExist("The accessories of series " + std::to_string(FSeries) +
                              " cannot be read");
    reader = own.get();
  }
  bool added = Pass(*reader, variant, choices, variantChar);
  // A variant with no accessories of its own takes those of every variant.
  if (!added && variant != -1) added = Pass(*reader, -1, choices, variantChar);
  RecomputeChosen();
  return added;
}

std::unique_ptr<TOrbisDBLisaVar4List> TOrbisDBLisaVar4List::Copy() const {
  auto copy = std::make_unique<TOrbisDBLisaVar4List>(FProductKind, FProductGroup, FSeries,
                                                     static_cast<char>(FLetter));
  copy->FAllowed = FAllowed;
  copy->FSumAll = FSumAll;
  copy->FProduct = FProduct;
  copy->Index1 = Index1;
  copy->Index200 = Index200;
  copy->Index210 = Index210;
  copy->Index300 = Index300;
  copy->Index310 = Index310;
  for (const auto& item : FAll) {
    copy->FAll.push_back(std::make_unique<TVa4Item>(*item));
    if (std::find(FSelectable.begin(), FSelectable.end(), item.get()) != FSelectable.end())
      copy->FSelectable.push_back(copy->FAll.back().get());
  }
  copy->RecomputeChosen();
  return copy;
}

std::string TOrbisDBLisaVar4List::MarkedText1() const {
  return Index1 >= 0 ? FAll[static_cast<size_t>(Index1)]->Text3 : std::string();
}

std::string TOrbisDBLisaVar4List::MarkedText2() const {
  return Index1 >= 0 ? FAll[static_cast<size_t>(Index1)]->Text4 : std::string();
}
