// Integer and note lists, and the program-wide text look-up.
#include "PTypes.h"

#include <algorithm>

// Starting from an empty list the capacity runs 0, 8, 72, 328, and then on in steps of 256.
void TIntegerList::Grow() {
  const int32_t capacity = Capacity();
  int32_t delta = 256;
  if (capacity < 8) {
    delta = 8;
  } else if (capacity < 32) {
    delta = 64;
  }
  SetCapacity(capacity + delta);
}

void TIntegerList::Add(int32_t value) {
  if (!hasBlock_) Grow();
  if (!AllowDuplicates && Contains(value)) return;
  if (count_ == Capacity()) Grow();
  items_[count_] = value;
  ++count_;
}

bool TIntegerList::Remove(int32_t value) {
  if (!hasBlock_) return false;
  const int32_t index = IndexOf(value);
  if (index < 0) return false;
  // The later values move one place down, so the order is kept: 5, 7, 9 without 7 becomes 5, 9.
  // The slot left over is zeroed to keep the slots past Count at 0.
  std::copy(items_.begin() + index + 1, items_.begin() + count_, items_.begin() + index);
  --count_;
  items_[count_] = 0;
  return true;
}

void TIntegerList::Assign(const TIntegerList& other) {
  // Without this test, assigning a list to itself would clear the values before they are copied.
  if (&other == this) return;
  Clear();
  items_ = other.items_;
  count_ = other.count_;
  hasBlock_ = other.hasBlock_;
}

void TIntegerList::AddList(const TIntegerList& other) {
  // Copy first: adding to this list must not disturb a walk over itself.
  const std::vector<int32_t> values(other.items_.begin(), other.items_.begin() + other.count_);
  // Add is virtual, so this also applies the duplicate rule and, in a TErrorList, sets LastError
  // at each step.
  for (int32_t v : values) Add(v);
}

void TIntegerList::Clear() {
  items_.clear();
  items_.shrink_to_fit();
  count_ = 0;
  hasBlock_ = false;
}

void TIntegerList::SetCapacity(int32_t n) {
  // A smaller block is accepted while it keeps at least one free slot. With capacity 72 and 5
  // values, 6 passes and 5 raises the error.
  if (!(n > Capacity() || n > count_)) {
    throw EInternalError("KD: Internal error 1 in TIntegerList.SetCapacity() in module PTypes");
  }
  std::vector<int32_t> block(static_cast<size_t>(n), 0);
  std::copy(items_.begin(), items_.begin() + std::min(count_, n), block.begin());
  items_ = std::move(block);
  hasBlock_ = true;
}

int32_t TIntegerList::GetItem(int32_t i) const {
  if (i < 0 || i >= count_) {
    throw EInternalError("KD: Internal error in module PTypes: TIntegerList.GetItem() - index out of bounds");
  }
  return items_[i];
}

void TIntegerList::SetItem(int32_t i, int32_t value) {
  if (i < 0 || i >= count_) {
    throw EInternalError("KD: Internal error in module PTypes: TIntegerList.SetItem() - index out of bounds");
  }
  items_[i] = value;
}

bool TIntegerList::Contains(int32_t value) const { return IndexOf(value) >= 0; }

int32_t TIntegerList::IndexOf(int32_t value) const {
  for (int32_t i = 0; i < count_; ++i) {
    if (items_[i] == value) return i;
  }
  return -1;
}

void TErrorList::Add(int32_t value) {
  TIntegerList::Add(value);
  // Set even when the list already holds the value and the call above stored nothing.
  LastError = value;
}

void TErrorList::Assign(const TIntegerList& other) {
  TIntegerList::Assign(other);
  LastError = count_ > 0 ? items_[count_ - 1] : 0;
}

void TErrorList::AddList(const TIntegerList& other) {
  TIntegerList::AddList(other);
  // Replaces what the single Add calls left: if the last value handed over was a duplicate,
  // LastError would otherwise name a value that is not at the end. An empty list gives 0.
  LastError = count_ > 0 ? items_[count_ - 1] : 0;
}

TErrorList* TErrorList::Clone() const {
  auto* copy = new TErrorList;
  copy->Assign(*this);
  return copy;
}

namespace {
TextLookup& Lookup() {
  // Made on the first call, so the look-up can be used while other units still initialise their
  // globals.
  static TextLookup lookup;
  return lookup;
}
}  // namespace

void SetTextLookup(TextLookup lookup) { Lookup() = std::move(lookup); }

std::string TextByNumber(int32_t number) {
  if (Lookup()) return Lookup()(number);
  return "str(" + std::to_string(number) + ") not found";
}

std::string TextByNumberOr(int32_t number, const std::string& fallback) {
  const std::string text = TextByNumber(number);
  // Only the beginning is compared, so a real text starting with "str(" also gives way to the
  // fallback.
  return text.empty() || text.rfind("str(", 0) == 0 ? fallback : text;
}

namespace {
TMarket g_market = TMarket::Other;
}  // namespace

TMarket Market() { return g_market; }
void SetMarket(TMarket market) { g_market = market; }

const std::string& BuildText() {
  static const std::string text = "102";
  return text;
}

const std::string& VersionText() {
  static const std::string text = "4.3";
  return text;
}

const std::string& FullVersionText() {
  static const std::string text = VersionText() + "." + BuildText();
  return text;
}

const std::vector<int32_t>& LiquidCoolerFluids() {
  static const std::vector<int32_t> codes = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 22, 23, 24, 26, 28, 29};
  return codes;
}

bool IsLiquidCoolerFluid(int32_t substanceCode) {
  for (int32_t c : LiquidCoolerFluids()) {
    if (c == substanceCode) return true;
  }
  return false;
}

TSortKeySet SortKeys1f() {
  // The market is set once at start, before any selection window asks.
  return Market() == TMarket::Finnish ? TSortKeySet{0xFF} : TSortKeySet{0xFF & ~(1u << 1)};
}

// The mask is 0x5F, so the Finnish set becomes 0x5F and the other one 0x5D.
TSortKeySet SortKeys2f() { return SortKeys1f() & static_cast<TSortKeySet>(~((1u << 5) | (1u << 7))); }
