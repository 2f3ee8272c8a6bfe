/*
 * Composes the message of a numbered error and runs the pager over a calculation's notes. The
 * pager keeps indices into the borrowed note list, not note numbers, so a change to the notes
 * calls for a new Rebuild before the pages are read. Paths that move the current index end in
 * Show, which sets the check boxes again from the hidden list. The fixed labels come from
 * ErrorLabelTexts, which must be loaded beforehand, the other words from TextByNumber.
 */
#include "PShowErr.h"

#include "PUIGlob.h"

std::string GeneralErrorMessage(const EKDGeneralError& error) {
  std::string text = ErrorLabelTexts[0] + std::to_string(error.ErrNum) + "." + "\n" + ErrorLabelTexts[1] +
                     TextByNumber(100000 + error.ErrNum);
  if (!error.ExtraText.empty()) text += "\n" + ErrorLabelTexts[2] + error.ExtraText;
  if (error.ErrNum2 != 0) text += "\n" + ErrorLabelTexts[3] + std::to_string(error.ErrNum2);
  return text;
}

TNotesPager::TNotesPager(const TIntegerList& notes, TIntegerList* hidden) : notes_(notes), hidden_(hidden) {
  Rebuild();
}

void TNotesPager::Rebuild() {
  visible_.clear();
  for (int32_t i = 0; i < notes_.Count(); ++i) {
    if (!hidden_ || !hidden_->Contains(notes_.GetItem(i))) visible_.push_back(i);
  }
  if (current_ > VisibleCount() - 1) current_ = VisibleCount() - 1;
  if (current_ < 0) current_ = 0;
  Show();
}

void TNotesPager::Show() {
  if (hidden_ && hidden_->Count() > 0) {
    showAllEnabled_ = true;
  } else {
    showAllChecked_ = true;
    showAllEnabled_ = false;
  }
  if (visible_.empty()) {
    current_ = -1;
    hideChecked_ = false;
    return;
  }
  hideChecked_ = hidden_ && hidden_->Contains(CurrentNote());
}

int32_t TNotesPager::CurrentNote() const {
  if (current_ < 0 || current_ >= VisibleCount()) return 0;
  return notes_.GetItem(visible_[static_cast<size_t>(current_)]);
}

void TNotesPager::SetHide(bool hide) {
  hideChecked_ = hide;
  // The visible list is left alone, so a note just hidden stays on its page and its box can be
  // cleared again; it drops out at the next Rebuild.
  if (!hidden_ || current_ < 0) return;
  if (hide) {
    showAllChecked_ = false;
    showAllEnabled_ = true;
    hidden_->Add(CurrentNote());
  } else {
    hidden_->Remove(CurrentNote());
  }
}

void TNotesPager::ShowAll() {
  showAllChecked_ = true;
  hideChecked_ = false;
  if (hidden_) hidden_->Clear();
  Rebuild();
}

void TNotesPager::Next() {
  if (NextEnabled()) ++current_;
  Show();
}

void TNotesPager::Previous() {
  if (PreviousEnabled()) --current_;
  Show();
}

std::vector<std::string> TNotesPager::MemoLines() const {
  std::vector<std::string> lines;
  if (current_ < 0) return lines;
  const int32_t note = CurrentNote();
  // The label ends in the blank that the error box's "Error 310." needs;
  // here one blank stands between it and the number.
  std::string label = ErrorLabelTexts[0];
  while (!label.empty() && label.back() == ' ') label.pop_back();
  lines.push_back(label + " " + std::to_string(note) + ":");
  SplitLines(TextByNumber(25000 + note), lines);
  return lines;
}

std::string TNotesPager::CounterText() const {
  return std::to_string(current_ + 1) + "/" + std::to_string(VisibleCount());
}

bool AnyVisibleNote(const TIntegerList& notes, const TIntegerList* hidden) {
  for (int32_t i = 0; i < notes.Count(); ++i) {
    if (!hidden || !hidden->Contains(notes.GetItem(i))) return true;
  }
  return false;
}
