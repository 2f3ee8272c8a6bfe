#pragma once
// Catches each notes window as it opens: counts it, hands it to the test to
// read and closes it; and where a result window's notes stand.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <utility>

#include "ResultWindow1.h"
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

// Checks that the notes window's frame stands on the shown result window,
// wholly on the screen, across the window's middle and just under its head
// (the button bar, designation, price and running cost), clear of the head
// and of every shown button; returns where it stands from the window's
// client area (whose place is known before the window manager has told
// the frame's).
inline QPoint ExpectNotesUnderHead(const TOnePhaseResultWindow* w, const QRect& notes) {
  const auto global = [](const QWidget* c) { return QRect(c->mapToGlobal(QPoint(0, 0)), c->size()); };
  const QRect window = w->geometry();
  EXPECT_TRUE(w->screen()->availableGeometry().contains(notes));
  EXPECT_LE(std::abs(notes.center().x() - window.center().x()), 1)
      << "notes at " << notes.x() << "," << notes.y() << ", window at " << window.x() << "," << window.y();
  const QWidget* head = w->LKayttoKust2->isVisible() ? static_cast<const QWidget*>(w->LKayttoKust2) : w->LHinta;
  const int headEnd = global(head).bottom();
  EXPECT_GT(notes.top(), headEnd);
  EXPECT_LE(notes.top(), headEnd + 12);
  for (const QWidget* shown : std::initializer_list<const QWidget*>{w->PanelBtnBar, w->LTyyppi, w->LHinta}) {
    EXPECT_FALSE(notes.intersects(global(shown))) << shown->objectName().toStdString();
  }
  for (const QAbstractButton* button : w->findChildren<QAbstractButton*>()) {
    if (button->isVisible()) {
      EXPECT_FALSE(notes.intersects(global(button))) << button->objectName().toStdString();
    }
  }
  return notes.topLeft() - window.topLeft();
}
