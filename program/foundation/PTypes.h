#pragma once
// Shared types of the program: the exception family every subsystem raises,
// the growable integer list and the note list every calculation object owns,
// and the program-wide look-up of a text by number.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

// Root of the program's exceptions: a message text and a help context.
class Exception : public std::exception {
 public:
  Exception() = default;
  explicit Exception(std::string message) : Message(std::move(message)) {}
  const char* what() const noexcept override { return Message.c_str(); }

  std::string Message;
  int32_t HelpContext = 0;
};

// A state the program never expects; the message is a fixed English text
// naming the routine and the unit, always beginning with "KD".
class EInternalError : public Exception {
 public:
  using Exception::Exception;
};

// A numbered error the user must see; its words are text 100000 + ErrNum.
class EKDGeneralError : public Exception {
 public:
  explicit EKDGeneralError(int32_t errNum) : ErrNum(errNum) {}
  EKDGeneralError(int32_t errNum, std::string extraText)
      : ErrNum(errNum), ExtraText(std::move(extraText)) {}
  EKDGeneralError(int32_t errNum, int32_t errNum2, std::string extraText)
      : ErrNum(errNum), ErrNum2(errNum2), ExtraText(std::move(extraText)) {}
  static EKDGeneralError Create(int32_t errNum) { return EKDGeneralError(errNum); }
  static EKDGeneralError CreateStr(int32_t errNum, std::string text) {
    return EKDGeneralError(errNum, std::move(text));
  }

  int32_t ErrNum = 0;
  int32_t ErrNum2 = 0;   // second number, 0 when none
  std::string ExtraText;  // empty when none
};

// Ends an action whose error has already been shown; never shown again.
class EKDSilentError : public Exception {
 public:
  using Exception::Exception;
};

// Ends a print run after the print window's cancel button.
class EKDAbortPrn : public Exception {
 public:
  using Exception::Exception;
};

// Growable list of 32-bit integers. Unless AllowDuplicates is set, adding a
// value already present does nothing. Capacity grows by 8 below 8, by 64
// from 8 to 31 and by 256 from 32 on; slots past Count are 0.
class TIntegerList {
 public:
  TIntegerList() = default;
  virtual ~TIntegerList() = default;
  TIntegerList(const TIntegerList&) = delete;
  TIntegerList& operator=(const TIntegerList&) = delete;

  virtual void Add(int32_t value);
  virtual void Assign(const TIntegerList& other);
  virtual void AddList(const TIntegerList& other);

  bool Remove(int32_t value);
  void Clear();
  void SetCapacity(int32_t n);
  int32_t GetItem(int32_t i) const;
  void SetItem(int32_t i, int32_t value);
  bool Contains(int32_t value) const;
  int32_t IndexOf(int32_t value) const;  // -1 when absent

  int32_t Count() const { return count_; }
  int32_t Capacity() const { return static_cast<int32_t>(items_.size()); }
  bool HasBlock() const { return hasBlock_; }

  bool AllowDuplicates = false;

 protected:
  void Grow();

  std::vector<int32_t> items_;  // Capacity values
  int32_t count_ = 0;
  bool hasBlock_ = false;
};

// The note numbers of one calculation object; LastError is the value most
// recently added, or after Assign/AddList the last value in the list.
class TErrorList : public TIntegerList {
 public:
  TErrorList() = default;

  void Add(int32_t value) override;
  void Assign(const TIntegerList& other) override;
  void AddList(const TIntegerList& other) override;
  TErrorList* Clone() const;  // caller owns the copy

  int32_t LastError = 0;
};

// The market follows the first command-line parameter like the language:
// "/Finnish" the Finnish market, "/Swedish" the Swedish one, anything else
// the other market. It is set before anything reads it.
enum class TMarket { Finnish, Swedish, Other };
TMarket Market();
void SetMarket(TMarket market);

// The program-wide look-up of a text by number. The text binding installs
// the real look-up at start; tests install a table of their own. Without a
// look-up, a text reads "str(N) not found".
using TextLookup = std::function<std::string(int32_t number)>;
void SetTextLookup(TextLookup lookup);
std::string TextByNumber(int32_t number);
// The text of the number, or the fallback where the look-up has none (an
// empty text or "str(N) not found"): the default language's words of a
// text the program also knows itself.
std::string TextByNumberOr(int32_t number, const std::string& fallback);

// Program-wide values set when the program starts.
// Version texts: build "102", version "4.3", full version "4.3.102".
const std::string& BuildText();
const std::string& VersionText();
const std::string& FullVersionText();

// Product series are numbered 0 to 61 in every per-series table.
constexpr int32_t SeriesCount = 62;

// Substance codes that the liquid-cooler selection offers (0, 2 to 12, 22,
// 23, 24, 26, 28, 29) and the highest refrigerant code (13 up to it) that
// the two-phase selection offers.
bool IsLiquidCoolerFluid(int32_t substanceCode);
const std::vector<int32_t>& LiquidCoolerFluids();
constexpr int32_t MaxRefrigerantCode = 21;

// Sort-key kinds 0 to 7 offered by the market: one-phase cases all eight in
// the Finnish market and all but kind 1 elsewhere; two-phase cases the same
// without kinds 5 and 7. Bit n set: kind n offered.
using TSortKeySet = uint8_t;
TSortKeySet SortKeys1f();
TSortKeySet SortKeys2f();
inline bool HasSortKey(TSortKeySet set, int32_t kind) {
  return kind >= 0 && kind < 8 && ((set >> kind) & 1u) != 0;
}

// The default options and the program options (the options record and its
// defaults belong to the start-up and settings unit) are kept there.
