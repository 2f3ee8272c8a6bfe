#pragma once
// Catches each notes window as it opens: counts it, hands it to the test to
// read and closes it.
#include <QApplication>
#include <QTimer>
#include <functional>
#include <utility>

#include "ShowErrForms.h"

class TNotesWatch {
 public:
  explicit TNotesWatch(std::function<void(TFormShowErrors*)> read = nullptr) : read_(std::move(read)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* notes = qobject_cast<TFormShowErrors*>(w);
        if (notes && notes->isVisible()) {
          ++Opened;
          if (read_) read_(notes);
          notes->reject();
        }
      }
    });
    timer_.start();
  }
  int Opened = 0;

 private:
  std::function<void(TFormShowErrors*)> read_;
  QTimer timer_;
};
