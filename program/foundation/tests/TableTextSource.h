#pragma once
// A language database in a table, answering as the text library does:
// texts by number per language, the missing-text modes and the fallback to
// the default language. Records the calls the binding makes.
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "KdTestEnv.h"
#include "PUIGlob.h"
#include "platform/CodePage.h"

class TTableTextSource : public TTextSource {
 public:
  // Texts are bytes in the language's code page.
  std::map<int32_t, std::map<int32_t, std::string>> Texts;  // number -> language -> text
  std::vector<int32_t> Modes;
  std::vector<int32_t> Languages;
  int32_t Language = LngDefault;
  int32_t MissingMode = 0;
  bool Fallback = false;

  void Add(int32_t number, const std::string& text, int32_t language = LngDefault) {
    Texts[number][language] = text;
  }

  // Adds every text of a language file of data/lang (a line: number,
  // English, Finnish, Swedish and Russian, separated by tabs; "=" stands for
  // the English text) in all four languages; false when it cannot be read.
  bool AddFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return false;
    const int32_t languages[] = {LngDefault, LngFinnish, LngSwedish, LngRussian};
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::vector<std::string> cells;
      std::stringstream cellsOf(line);
      for (std::string cell; std::getline(cellsOf, cell, '\t');) cells.push_back(cell);
      if (cells.size() < 5) continue;
      const int32_t number = std::stoi(cells[0]);
      for (size_t i = 0; i < 4; ++i) {
        const std::string& text = cells[i + 1] == "=" ? cells[1] : cells[i + 1];
        Add(number, platform::FromUtf8(text, CodePageOfLanguage(languages[i])), languages[i]);
      }
    }
    return true;
  }

  const char* Str(int32_t number) override {
    auto t = Texts.find(number);
    if (t != Texts.end()) {
      auto l = t->second.find(Language);
      if (l == t->second.end() && Fallback) l = t->second.find(LngDefault);
      if (l != t->second.end()) {
        buffer_ = l->second;
        return buffer_.c_str();
      }
    }
    if (MissingMode == 0) return nullptr;
    if (MissingMode == 1) {
      buffer_.clear();
    } else {
      buffer_ = "str(" + std::to_string(number) + ") not found";
    }
    return buffer_.c_str();
  }
  int32_t SetMode(int32_t mode) override {
    Modes.push_back(mode);
    const int32_t before = MissingMode;
    if (mode >= 0 && mode <= 2) MissingMode = mode;
    if (mode == 3) Fallback = true;
    if (mode == 4) Fallback = false;
    return before;
  }
  int32_t SelectLng(int32_t code) override {
    Languages.push_back(code);
    const int32_t before = Language;
    Language = code;
    return before;
  }

 private:
  std::string buffer_;
};

// Binds a table source for the life of a test; the table stays reachable.
class TTextBindingScope {
 public:
  explicit TTextBindingScope(const std::string& firstParam = "") {
    auto source = std::make_unique<TTableTextSource>();
    Source = source.get();
    InitTextBinding(std::move(source), firstParam);
  }
  ~TTextBindingScope() { ReleaseTextBinding(); }
  // The unit symbols, as the language database's source words them.
  void AddUnitSymbols() { EXPECT_TRUE(Source->AddFile(kdtest::SourceDir() + "/data/lang/units.tsv")); }
  TTextBindingScope(const TTextBindingScope&) = delete;
  TTextBindingScope& operator=(const TTextBindingScope&) = delete;

  TTableTextSource* Source;
};
