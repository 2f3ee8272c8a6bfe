// Dialog field helpers: text forms, reading back with checks, messages,
// dates and texts.
#include <cstring>
#include <string>
#include <vector>

#include "DialogFields.h"
#include "GlossaFixture.h"
#include "UserLocale.h"
#include "platform/Messages.h"

using glossa_test::FakeDialog;
using glossa_test::FakeUi;
namespace fields = glossa::fields;

namespace {

// Captures the message boxes, answering questions with the given result.
class Messages {
 public:
  // The sink holds a pointer to this object and adds each message's text and caption in the order
  // shown.
  explicit Messages(platform::MessageResult answer = platform::MessageResult::Ok)
      : scope_([this, answer](const platform::Message& m) {
          texts.push_back(m.text);
          captions.push_back(m.caption);
          return answer;
        }) {}
  std::vector<std::string> texts;
  std::vector<std::string> captions;

 private:
  // Declared after the vectors, so it is built after them and destroyed before them; the sink
  // cannot write to a dead vector.
  platform::MessageSinkScope scope_;
};

// Each test gets a table for eight fields, an installed FakeUi and an empty dialog, to which it
// adds the controls it needs.
class FieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    glossa::ResetState();
    // MessagesInTheDialogLanguage finishes with the code 'X', so the language is set again for
    // tests that compare English messages.
    fields::SetDialogLanguage('E');
    table = fields::CreateFieldTable(8, 20, 0, 0, 0);
    ASSERT_NE(table, nullptr);
    // Lets the layer tell this dialog from a control when a text is set.
    ui.Track(&dialog);
  }
  void TearDown() override { fields::FreeFieldTable(table); }
  // Creates the control when it does not exist yet.
  std::string& Text(int id) { return dialog.controls[id].text; }

  FakeUi ui;
  FakeDialog dialog;
  fields::FieldTable* table = nullptr;
};

// Shown with a decimal point, read with a point or a comma, in every locale
// of the C library.
TEST_F(FieldsTest, FloatFieldShowsDecimalsAndReadsCommas) {
  float value = 0;
  // The bare index creates an empty control; filling fails when a field's control is missing.
  dialog.controls[11];
  // Width 8, two decimals and the range 0 to 100. The width comes back below as the control's text
  // limit.
  ASSERT_EQ(fields::AddField(table, 'f', 11, &value, 8, 2, 0, 100, "Flow"), 0);
  for (const std::string& locale : kdtest::NumberLocales()) {
    SCOPED_TRACE(locale);
    // In a locale with a decimal comma the C library's own number functions would write and expect
    // "1,50", so the same results are asked for under each locale.
    kdtest::CLibraryLocale scope(locale);
    value = 0;
    ASSERT_EQ(fields::FillFields(table, &dialog), 0);
    // A zero is shown as an empty control.
    EXPECT_EQ(Text(11), "");
    EXPECT_EQ(dialog.controls[11].limit, 8);
    value = 1.5f;
    fields::FillFields(table, &dialog);
    EXPECT_EQ(Text(11), "1.50");
    for (const auto& [typed, read] : {std::pair{" 2,25 ", 2.25f}, std::pair{"2.75", 2.75f}}) {
      // Blanks around the number are ignored. The modified mark is set and the changed flag
      // cleared first, so the checks below show that reading turns both round.
      Text(11) = typed;
      dialog.controls[11].modified = true;
      table->changed = false;
      ASSERT_EQ(fields::ReadFields(table, &dialog, true), 0) << typed;
      EXPECT_FLOAT_EQ(value, read);
      EXPECT_TRUE(table->changed);
      EXPECT_FALSE(dialog.controls[11].modified);
    }
  }
}

// What an empty control stores depends on the letter's case, and not the same way for each type:
// 'b' and 'i' give 0 and 'B' and 'I' the marker, while 'l' gives the marker and 'L' gives 0. Among
// the floating types 'F' and 'O' give markers and 'd' gives 0. The variables start at 9, so a
// field that was not written is noticed.
TEST_F(FieldsTest, EmptyControlsAndMarkers) {
  struct Values {
    uint8_t b = 9, B = 9;
    int16_t i = 9, I = 9;
    int32_t l = 9, L = 9;
    float F = 9;
    double d = 9, O = 9;
  } v;
  const struct {
    char kind;
    void* variable;
  } kinds[] = {{'b', &v.b}, {'B', &v.B}, {'i', &v.i}, {'I', &v.I}, {'l', &v.l},
               {'L', &v.L}, {'F', &v.F}, {'d', &v.d}, {'O', &v.O}};
  // A table of its own, since the nine kinds exceed the eight places of the fixture's table.
  fields::FieldTable* t = fields::CreateFieldTable(9, 20, 0, 0, 0);
  for (size_t n = 0; n < std::size(kinds); ++n) {
    dialog.controls[static_cast<int>(n + 1)].text = "";
    fields::AddField(t, kinds[n].kind, static_cast<int16_t>(n + 1), kinds[n].variable, 6, 1, 0, 0, "");
  }
  ASSERT_EQ(fields::ReadFields(t, &dialog, false), 0);
  EXPECT_EQ(v.b, 0);
  EXPECT_EQ(v.B, fields::kEmptyByte);
  EXPECT_EQ(v.i, 0);
  EXPECT_EQ(v.I, fields::kEmptyInt16);
  EXPECT_EQ(v.l, fields::kEmptyInt32);
  // Pins the marker's number as well as its name, so changing the constant fails here.
  EXPECT_EQ(v.l, 0x08000000);
  EXPECT_EQ(v.L, 0);
  EXPECT_EQ(v.F, fields::kEmptyFloat);
  EXPECT_EQ(v.d, 0.0);
  EXPECT_EQ(v.O, fields::kEmptyDouble);
  // The markers show empty controls again.
  for (auto& [id, control] : dialog.controls) control.text = "x";
  ASSERT_EQ(fields::FillFields(t, &dialog), 0);
  for (auto& [id, control] : dialog.controls) EXPECT_EQ(control.text, "") << id;
  fields::FreeFieldTable(t);
}

// The three values lie outside their ranges: 11 for 1 to 10, 70 for 100 to 200, and 0.5 for 1 to
// 2. A failed read reports the limits and leaves the variable as it was.
TEST_F(FieldsTest, RangeFailureShowsTheLimitsAndKeepsTheFocus) {
  Messages messages;
  int16_t count = 5;
  int32_t big = 0;
  double ratio = 0;
  dialog.controls[12].text = "11";
  dialog.controls[13].text = "70";
  dialog.controls[14].text = "0.5";
  fields::AddField(table, 'i', 12, &count, 4, 0, 1, 10, "Count");
  fields::AddField(table, 'l', 13, &big, 4, 0, 100, 200, "Big");
  fields::AddField(table, 'd', 14, &ratio, 4, 2, 1, 2, "Ratio");
  EXPECT_EQ(fields::ReadFields(table, &dialog, true), -1);
  EXPECT_EQ(count, 5);
  // The last argument was true, and the failing control receives the focus; the later calls with
  // false leave it alone.
  EXPECT_TRUE(dialog.controls[12].focused);
  ASSERT_EQ(messages.texts.size(), 1u);  // the first failing field stops the read
  EXPECT_EQ(messages.texts[0], "1 ... 10 !");
  EXPECT_EQ(messages.captions[0], "Glossa32");

  // Reads one field, found by its control ID.
  EXPECT_EQ(fields::ReadField(table, &dialog, 13, false), -1);
  EXPECT_EQ(messages.texts.back(), "100 ... 200 !");
  EXPECT_FALSE(dialog.controls[13].focused);
  EXPECT_EQ(fields::ReadField(table, &dialog, 14, false), -1);
  // The limits of a floating field appear with six decimals, although the field itself has two.
  EXPECT_EQ(messages.texts.back(), "1.000000 ... 2.000000 !");
  // A text that is no number fails without a message.
  dialog.controls[12].text = "1x";
  EXPECT_EQ(fields::ReadField(table, &dialog, 12, false), -1);
  // Still the three messages from the range failures above.
  EXPECT_EQ(messages.texts.size(), 3u);
  // With the check flag off the range is not tested.
  table->check = 0;
  dialog.controls[12].text = "11";
  EXPECT_EQ(fields::ReadField(table, &dialog, 12, false), 0);
  EXPECT_EQ(count, 11);
}

TEST_F(FieldsTest, DatesInControls) {
  fields::DateRec date{};
  uint32_t packed = 0;
  dialog.controls[15];
  dialog.controls[16];
  fields::AddField(table, 'D', 15, &date, 10, 0, 0, 0, "Date");
  fields::AddField(table, 'G', 16, &packed, 10, 0, 0, 0, "Packed");
  fields::FillFields(table, &dialog);
  // A date of zeros is shown as an empty control.
  EXPECT_EQ(Text(15), "");
  date = {5, 3, 1994};
  packed = fields::PackDate({24, 12, 2003});
  fields::FillFields(table, &dialog);
  EXPECT_EQ(Text(15), "05.03.1994");
  EXPECT_EQ(Text(16), "24.12.2003");
  uint8_t bytes[4];
  std::memcpy(bytes, &packed, 4);
  // The packed date lies in memory as year high byte, year low byte, month, day: 24.12.2003 is 7,
  // 211, 12, 24. The bytes are compared through memcpy because this order is what counts, not the
  // integer's value.
  EXPECT_EQ(bytes[0], 2003 >> 8);
  EXPECT_EQ(bytes[1], 2003 & 0xFF);
  EXPECT_EQ(bytes[2], 12);
  EXPECT_EQ(bytes[3], 24);

  // Day and month are accepted without leading zeros, although they are shown with them.
  Text(15) = "12.3.1994";
  Text(16) = "1.1.2000";
  ASSERT_EQ(fields::ReadFields(table, &dialog, false), 0);
  EXPECT_EQ(date.day, 12);
  EXPECT_EQ(date.month, 3);
  EXPECT_EQ(date.year, 1994);
  EXPECT_EQ(fields::UnpackDate(packed).year, 2000);
}

// A wrong separator or a two-digit year is refused outright. The year 1850 raises a question whose
// answer decides the result, while 2100 passes without one.
TEST_F(FieldsTest, DateChecksAndTheirMessages) {
  fields::DateRec date{1, 1, 2000};
  dialog.controls[15];
  fields::AddField(table, 'D', 15, &date, 10, 0, 0, 0, "Date");
  struct Case {
    const char* text;
    platform::MessageResult answer;
    int result;
    const char* message;
  };
  const Case cases[] = {
      {"12-3-1994", platform::MessageResult::Ok, -1, "Date format is DD.MM.YYYY"},
      {"12.3.94", platform::MessageResult::Ok, -1, "Yearnumber must has all four digits!"},
      {"12.3.1850", platform::MessageResult::No, -1, "Year of date ok?\n12.3.1850"},
      {"12.3.1850", platform::MessageResult::Yes, 0, "Year of date ok?\n12.3.1850"},
      {"1.2.2100", platform::MessageResult::Ok, 0, nullptr},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so the message count starts from zero and questions get that case's
    // answer.
    Messages messages(c.answer);
    Text(15) = c.text;
    EXPECT_EQ(fields::ReadFields(table, &dialog, false), c.result) << c.text;
    if (c.message) {
      ASSERT_EQ(messages.texts.size(), 1u) << c.text;
      EXPECT_EQ(messages.texts[0], c.message);
    } else {
      EXPECT_TRUE(messages.texts.empty()) << c.text;
    }
  }
  // The last case was accepted and stored.
  EXPECT_EQ(date.year, 2100);
}

TEST_F(FieldsTest, MessagesInTheDialogLanguage) {
  fields::DateRec date{};
  // Not a date, so each read fails and has to give the format message.
  dialog.controls[15].text = "x";
  fields::AddField(table, 'D', 15, &date, 10, 0, 0, 0, "Date");
  const struct {
    char language;
    const char* message;
  } cases[] = {{'S', "Datumformat är DD.MM.ÅÅÅÅ"},
               {'F', "Päivämäärän muoto on PP.KK.VVVV\nEsim: 10.02.1994"},
               {'X', "Warning:Unknown dialog language code!"}};
  for (const auto& c : cases) {
    Messages messages;
    fields::SetDialogLanguage(c.language);
    EXPECT_EQ(fields::ReadFields(table, &dialog, false), -1);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], c.message);
  }
}

TEST_F(FieldsTest, TextCheckWeekAndCharacterKinds) {
  char name[8] = "ab";
  // The tab is shown as a blank.
  char shown[6] = {'a', '\t', 'b', 0, 0, 0};
  // Four characters without a terminator, so the variable must be compared with an explicit
  // length.
  char week[4] = {'0', '9', '9', '4'};
  uint8_t check = 1, radio = 0;
  char letter = 'q';
  for (int id : {1, 2, 3, 4, 5, 6}) dialog.controls[id];
  fields::AddField(table, 's', 1, name, 8, 0, 0, 0, "Name");
  fields::AddField(table, 'S', 2, shown, 6, 0, 0, 0, "Shown");
  fields::AddField(table, 'w', 3, week, 4, 0, 0, 0, "Week");
  fields::AddField(table, 'C', 4, &check, 1, 0, 0, 0, "Check");
  fields::AddField(table, 'R', 5, &radio, 1, 0, 0, 0, "Radio");
  fields::AddField(table, 'c', 6, &letter, 1, 0, 0, 0, "Letter");
  ASSERT_EQ(fields::FillFields(table, &dialog), 0);
  EXPECT_EQ(Text(1), "ab");
  EXPECT_EQ(Text(2), "a b");
  EXPECT_EQ(Text(3), "0994");
  EXPECT_TRUE(dialog.controls[4].checked);
  EXPECT_FALSE(dialog.controls[5].checked);
  EXPECT_EQ(Text(6), "q");
  // Entries keep the order of adding, so index 3 is the check box and 4 the radio button. The set
  // check box gives "X" and the clear radio button "O".
  EXPECT_EQ(fields::FieldText(table->entries[3]), "X");
  EXPECT_EQ(fields::FieldText(table->entries[4]), "O");

  // The outer blanks are dropped and each two-byte letter becomes one byte. "Käyrä t" is then
  // seven characters, which with the terminator fills the eight bytes of the variable.
  Text(1) = "  K\xc3\xa4yr\xc3\xa4 toolong ";  // UTF-8, cut to the variable
  Text(3) = "5301";
  dialog.controls[5].checked = true;
  ASSERT_EQ(fields::ReadFields(table, &dialog, false), 0);
  EXPECT_STREQ(name, "K\xe4yr\xe4 t");  // code page 1252, seven characters and the terminator
  EXPECT_EQ(std::string(week, 4), "5301");
  EXPECT_EQ(radio, 1);
  EXPECT_TRUE(table->changed);

  Messages messages;
  Text(1) = "ab";
  // Week 54 is refused, while week 53 passed above.
  Text(3) = "5494";
  EXPECT_EQ(fields::ReadFields(table, &dialog, false), -1);
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(messages.texts[0], "Week format is WWYY");
}

TEST_F(FieldsTest, TableCapacityAndMissingControls) {
  Messages messages;
  int16_t v = 0;
  // Room for one field: the second AddField returns -1 with a message.
  fields::FieldTable* small = fields::CreateFieldTable(1, 20, 0, 0, 0);
  EXPECT_EQ(fields::AddField(small, 'i', 40, &v, 4, 0, 0, 0, ""), 0);
  EXPECT_EQ(fields::AddField(small, 'i', -41, &v, 4, 0, 0, 0, ""), -1);
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(messages.texts[0], "Too many dialogfields !");
  // The dialog has no control 40 yet, so filling fails and names the field.
  EXPECT_EQ(fields::FillFields(small, &dialog), -1);
  EXPECT_EQ(messages.texts.back(), "Cannot find field 40 !!");
  fields::FreeFieldTable(small);

  // A negative control ID stands for a marked field: the entry keeps 42 and sets the mark.
  fields::AddField(table, 'i', -42, &v, 4, 0, 0, 0, "marked");
  EXPECT_EQ(table->entries[0].controlId, 42);
  EXPECT_TRUE(table->entries[0].marked);
  // Fields at 160 and above are neither filled nor read.
  fields::AddField(table, 'i', 170, &v, 4, 0, 0, 0, "");
  dialog.controls[42];
  // Succeeds although no control 170 exists, because that field is skipped.
  EXPECT_EQ(fields::FillFields(table, &dialog), 0);
  // A nil procedure counts as Cancel. FakeUi calls the procedure without testing it, so nil must
  // not get that far.
  EXPECT_EQ(fields::ShowDialog(10, nullptr), GLOSSA_ID_CANCEL);
  // No resource has the number 99.
  EXPECT_EQ(fields::ShowDialog(99, sellngdlgproc), -1);
}

TEST(FieldHelpers, DatesAndTexts) {
  fields::DateRec d{};
  struct Case {
    const char* text;
    bool ok;
  };
  // Day and month take one or two digits, the separator must be a dot, and nothing may follow the
  // year.
  for (const Case& c : {Case{"1.2.2003", true}, Case{"01.02.2003", true}, Case{"1.2.", false},
                        Case{"001.2.2003", false}, Case{"1/2/2003", false}, Case{"1.2.2003x", false},
                        Case{"", false}})
    EXPECT_EQ(fields::TextToDate(c.text, d), c.ok) << c.text;
  EXPECT_EQ(fields::DateToText({0, 0, 0}), "");
  // The year decides before month and day: 31.12.2001 comes before 1.1.2002 although its day and
  // month are larger.
  EXPECT_LT(fields::CompareDates({31, 12, 2001}, {1, 1, 2002}), 0);
  EXPECT_GT(fields::CompareDates({2, 1, 2002}, {1, 1, 2002}), 0);
  EXPECT_EQ(fields::CompareDates({2, 3, 2002}, {2, 3, 2002}), 0);
  const fields::DateRec today = fields::Today();
  // Depends on the system clock, which must stand at 2024 or later.
  EXPECT_GE(today.year, 2024);
  EXPECT_EQ(fields::CompareDates(fields::UnpackDate(fields::PackDate(today)), today), 0);

  EXPECT_EQ(fields::TrimmedLength("ab  \t", 10), 2u);
  // The second argument bounds the length, even where the text goes on.
  EXPECT_EQ(fields::TrimmedLength("abcdef", 3), 3u);
  EXPECT_EQ(fields::TrimmedCopy("ab  ", 10), "ab");
  // The line break becomes a blank, and blanks fill the copy up to the width of 5.
  EXPECT_EQ(fields::FixedCopy("a\nb", 5), "a b  ");
  void* memory = fields::AllocateMemory(16);
  ASSERT_NE(memory, nullptr);
  // The last of the 16 bytes shows that the memory comes zeroed.
  EXPECT_EQ(static_cast<uint8_t*>(memory)[15], 0);
  fields::ReleaseMemory(memory);
}

}  // namespace

namespace {

// A layer that shows message boxes only: it notes every box and answers
// with the button given.
struct BoxLayer {
  struct Box {
    std::string caption, text;
    int32_t kind = -1, buttons = -1;
    std::vector<std::string> buttonTexts;
  };
  // Static, because the layer's function captures nothing and has no object to write to.
  static inline std::vector<Box> boxes;
  static inline int32_t answer = GLOSSA_ID_OK;

  BoxLayer() {
    // The list outlives the object, so boxes from an earlier test are dropped first.
    boxes.clear();
    GlossaUi ui{};
    ui.messageBox = [](const char* caption, const char* text, int32_t kind, int32_t buttons,
                       const char* const* texts) {
      // The texts are copied as strings, so a later change of captions does not alter boxes
      // already noted.
      boxes.push_back({caption, text, kind, buttons, {texts[0], texts[1], texts[2], texts[3]}});
      return answer;
    };
    Glossa_SetUi(&ui);
  }
  ~BoxLayer() {
    Glossa_SetUi(nullptr);
    // The captions are kept by the library beyond the test, so the standard ones are put back for
    // whatever runs next.
    fields::SetButtonCaptions("&Ok", "&Cancel", "&Yes", "&No");
  }
};

}  // namespace

TEST(FieldMessages, ButtonCaptionsReachTheLayersMessageBoxes) {
  BoxLayer layer;
  fields::Inform("first");
  ASSERT_EQ(BoxLayer::boxes.size(), 1u);
  EXPECT_EQ(BoxLayer::boxes[0].caption, "Glossa32");
  EXPECT_EQ(BoxLayer::boxes[0].kind, GLOSSA_BOX_INFORMATION);
  EXPECT_EQ(BoxLayer::boxes[0].buttons, GLOSSA_BOX_OK);
  // The four captions are passed on even for a box that has just the OK button.
  EXPECT_EQ(BoxLayer::boxes[0].buttonTexts, (std::vector<std::string>{"&Ok", "&Cancel", "&Yes", "&No"}));

  // Replaced texts: a nil one stays, a long one is cut at 30 characters
  // (a character of several bytes counts once).
  const std::string longText = "&Jatka laskentaa näillä arvoilla";  // 32 characters
  // The order is OK, Cancel, Yes, No. The last text has 32 characters in 34 bytes, and the cut
  // after 30 characters removes "la" without splitting a letter.
  fields::SetButtonCaptions("&Hyväksy", nullptr, "&Kyllä", longText.c_str());
  EXPECT_EQ(fields::ButtonCaption(GLOSSA_BUTTON_NO), "&Jatka laskentaa näillä arvoil");
  EXPECT_EQ(fields::ButtonCaption(GLOSSA_BUTTON_CANCEL), "&Cancel");

  struct Case {
    int32_t answer;
    bool yesNo;      // AskYesNo, else AskOkCancel
    bool expected;
  } cases[] = {
      {GLOSSA_ID_YES, true, true},  {GLOSSA_ID_NO, true, false},
      {GLOSSA_ID_OK, false, true},  {GLOSSA_ID_CANCEL, false, false},
  };
  for (const Case& c : cases) {
    // Sets the button the layer reports back: Yes and OK must come out as true, No and Cancel as
    // false.
    BoxLayer::answer = c.answer;
    const bool got = c.yesNo ? fields::AskYesNo("question") : fields::AskOkCancel("question");
    EXPECT_EQ(got, c.expected) << c.answer;
    const BoxLayer::Box& box = BoxLayer::boxes.back();
    EXPECT_EQ(box.kind, GLOSSA_BOX_QUESTION);
    EXPECT_EQ(box.buttons, c.yesNo ? GLOSSA_BOX_YES_NO : GLOSSA_BOX_OK_CANCEL);
    EXPECT_EQ(box.buttonTexts,
              (std::vector<std::string>{"&Hyväksy", "&Cancel", "&Kyllä", "&Jatka laskentaa näillä arvoil"}));
  }
}
