#pragma once
// What the error box and the notes window show, without their windows.
//
// A numbered general error reads: label 1 + number + "." on the first line,
// label 2 + the error's text (100000 + number) on the second, then label 3
// + the extra text and label 4 + the second number on lines of their own
// when they are given. Lines are separated by "\n".
//
// The notes window pages through the notes of a calculation (their words
// are text 25000 + number). Notes the user chose to hide are left out; the
// hidden list belongs to the window that opened the notes window.
#include <cstdint>
#include <string>
#include <vector>

#include "PTypes.h"

std::string GeneralErrorMessage(const EKDGeneralError& error);

// The state of the notes window: the visible notes, the current one and
// the two check boxes. The notes and the hidden list are borrowed; the
// hidden list may be absent.
class TNotesPager {
 public:
  TNotesPager(const TIntegerList& notes, TIntegerList* hidden);

  // The visible list: the indices of the notes not hidden; the current
  // index moves to the last visible note when beyond it, to 0 when
  // negative. Then Show.
  void Rebuild();
  // Brings the check boxes and the current index up to date (-1 without
  // visible notes).
  void Show();
  // The current note's "hide" box ticked or cleared.
  void SetHide(bool hide);
  // The "show all" box ticked: the hidden list is emptied, rebuild.
  void ShowAll();
  void Next();
  void Previous();

  int32_t VisibleCount() const { return static_cast<int32_t>(visible_.size()); }
  int32_t Current() const { return current_; }
  // The note number shown, 0 when none.
  int32_t CurrentNote() const;
  // Memo lines: label 1 + " " + number + ":" and the lines of the note's text.
  std::vector<std::string> MemoLines() const;
  // (current + 1) + "/" + visible count.
  std::string CounterText() const;
  bool NextEnabled() const { return current_ >= 0 && current_ + 1 < VisibleCount(); }
  bool PreviousEnabled() const { return current_ > 0; }
  bool HasHiddenList() const { return hidden_ != nullptr; }
  bool HideChecked() const { return hideChecked_; }
  bool ShowAllChecked() const { return showAllChecked_; }
  bool ShowAllEnabled() const { return showAllEnabled_; }

 private:
  const TIntegerList& notes_;
  TIntegerList* hidden_;
  std::vector<int32_t> visible_;
  int32_t current_ = 0;
  bool hideChecked_ = false;
  bool showAllChecked_ = false;
  bool showAllEnabled_ = false;
};

// True when ShowErrors would open its window: some note is not hidden.
bool AnyVisibleNote(const TIntegerList& notes, const TIntegerList* hidden);
