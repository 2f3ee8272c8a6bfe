#pragma once
// What the tests of the project dialogs share: a project folder with its
// index, a private folder and a registry of their own, the dialogs' texts
// as short marks, scripted answers to the dialogs' questions, and the
// records of both window families.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../../platform/tests/TempFolder.h"
#include "../../foundation/tests/TableTextSource.h"
#include "../../models/tests/ElementFixtures.h"
#include "PLCGlob.h"
#include "POptions.h"
#include "ProjectTestSupport.h"
#include "platform/Messages.h"

// Shows every message in a list and answers the questions in turn (Yes
// when no answer is left).
class TScriptedMessages {
 public:
  TScriptedMessages()
      : scope_([this](const platform::Message& m) {
          Shown.push_back(m);
          if (m.buttons != platform::MessageButtons::YesNo) return platform::MessageResult::Ok;
          if (Answers.empty()) return platform::MessageResult::Yes;
          const bool yes = Answers.front();
          Answers.pop_front();
          return yes ? platform::MessageResult::Yes : platform::MessageResult::No;
        }) {}
  std::deque<bool> Answers;
  std::vector<platform::Message> Shown;
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& m : Shown) texts.push_back(m.text);
    return texts;
  }

 private:
  platform::MessageSinkScope scope_;
};

// The records a selection window would hand the dialogs.
struct TWindowCase {
  const char* Name;
  int32_t DefaultsMode;  // the one-phase defaults the records start from
  uint8_t KDModule;
  uint8_t Prosessi;
  std::unique_ptr<TElementti> (*Element)();
};
// One-phase modes 0 to 2 and the two-phase condenser and evaporator modes.
inline const TWindowCase kWindowCases[] = {
    {"liquid cooler", 0, 0, 0, nullptr},
    {"indirect air cooler", 1, 1, 1, Evaporator},
    {"free-convection indirect cooler", 2, 1, 6, nullptr},
    {"condenser", 1, 6, 2, Condenser},
    {"evaporator", 1, 5, 4, Evaporator},
    {"free-convection DX cooler", 2, 5, 7, nullptr},
};

struct TWindowRecords {
  TInputRec Input;
  TDefRec Def;
  std::unique_ptr<TElementti> Element;  // what Input.Lohko_class refers to
};

inline TWindowRecords MakeWindowRecords(const TWindowCase& c, const std::string& saveName) {
  TWindowRecords r;
  SetDefaultInputRec(c.DefaultsMode, r.Input);
  SetDefaultDefRec(c.DefaultsMode, r.Def);
  r.Input.KDModule = c.KDModule;
  r.Input.Prosessi = c.Prosessi;
  r.Input.SaveName = saveName;
  r.Input.TilausNro = "4711";
  r.Input.Ptot_haluttu = 12345 + c.KDModule * 1000 + c.Prosessi;
  r.Input.Korjaus.Ku = 3;
  r.Input.Korjaus.Const = 150;
  r.Def.Optiot.Or_val = "EUR";
  r.Def.DTeho_ylos = 7;
  if (c.Element) {
    r.Element = c.Element();
    r.Input.Lohko_class = r.Element.get();
  }
  return r;
}

class DialogFolder : public ProjectFolder {
 protected:
  void SetUp() override {
    ProjectFolder::SetUp();
    PrepareIndex();
    config_ = std::make_unique<platform_test::EnvScope>("XDG_CONFIG_HOME", folder_ + "/config");
    ProgramPaths(folder_ + "/kaldora");
    ProgramSettings(folder_ + "/kaldora", kTestUser);
    private_ = folder_ + "/PrivDB";
    std::filesystem::create_directories(private_);
    binding_ = std::make_unique<TTextBindingScope>();
    TTableTextSource& s = *binding_->Source;
    s.Add(10956, "saved %s");
    s.Add(10963, "failed %s");
    s.Add(10964, "name too long %s %s %s");
    s.Add(10958, "cannot read %s");
    s.Add(10959, "too long %s %s");
    s.Add(10960, "no folder %s");
    s.Add(10961, "read-only %s");
    s.Add(10962, "disk full %s");
    s.Add(10965, "no project folder %s");
    s.Add(10966, "no index in %s");
    s.Add(10967, "damaged index %s in %s");
    s.Add(10968, "may not write %s in %s");
    s.Add(11201, "no name");
    s.Add(11202, "exists");
    s.Add(11203, "overwrite?");
    s.Add(12016, "other family: ");
    for (int32_t i = 0; i < 42; ++i) s.Add(12103 + i, "label" + std::to_string(i));
    s.Add(15001, "delete");
    s.Add(15002, "not yours");
    s.Add(15003, "projects:");
    s.Add(15011, "no such project");
    s.Add(15012, "newer version");
    s.Add(15014, "no index");
    s.Add(15018, "cannot create");
    s.Add(15021, "input failed");
    s.Add(15026, "damaged");
    s.Add(15027, "index busy");
    s.Add(15029, "file busy");
    s.Add(71394, "save by name");
    s.Add(71404, "not a file name");
    s.Add(72980, "browser");
    s.Add(72986, "search");
    for (int32_t c = 0; c < 5; ++c) s.Add(72990 + c, "column" + std::to_string(c));
    LoadLanguageTexts();
  }
  void TearDown() override {
    binding_.reset();
    ProgramPaths("/nonexistent/kaldora");
    ProgramSettings("/nonexistent/kaldora", kTestUser);
    config_.reset();
    ProjectFolder::TearDown();
  }

  std::string PrivatePath(const std::string& name) const { return private_ + "/" + name; }

  std::string private_;
  std::unique_ptr<platform_test::EnvScope> config_;
  std::unique_ptr<TTextBindingScope> binding_;
};

// The fields the dialogs' tests follow through a save and an open.
inline void ExpectSameCase(const TInputRec& a, const TInputRec& b) {
  EXPECT_EQ(a.SaveName, b.SaveName);
  EXPECT_EQ(a.TilausNro, b.TilausNro);
  EXPECT_EQ(a.KDModule, b.KDModule);
  EXPECT_EQ(a.Prosessi, b.Prosessi);
  EXPECT_FLOAT_EQ(static_cast<float>(a.Ptot_haluttu), static_cast<float>(b.Ptot_haluttu));
  EXPECT_FLOAT_EQ(static_cast<float>(a.T1_i), static_cast<float>(b.T1_i));
  EXPECT_EQ(a.Korjaus.Ku, b.Korjaus.Ku);
  EXPECT_FLOAT_EQ(static_cast<float>(a.Korjaus.Const), static_cast<float>(b.Korjaus.Const));
}
