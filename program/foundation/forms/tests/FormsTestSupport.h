#pragma once
// Shared pieces of the window tests: captured messages and closing the
// modal dialog a handler opens.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/Messages.h"

// Collects every message shown while it lives; answers Ok (or Yes).
class TCapturedMessages {
 public:
  TCapturedMessages()
      : scope_([this](const platform::Message& m) {
          Messages.push_back(m);
          return m.buttons == platform::MessageButtons::YesNo ? platform::MessageResult::Yes
                                                              : platform::MessageResult::Ok;
        }) {}
  std::vector<platform::Message> Messages;

 private:
  platform::MessageSinkScope scope_;
};

// Runs `inspect` on the modal dialog once it is up, then closes it
// (rejects it unless inspect closed it already).
inline void WhenModalOpens(std::function<void(QWidget*)> inspect) {
  QTimer::singleShot(0, [inspect] {
    QWidget* modal = QApplication::activeModalWidget();
    if (inspect) inspect(modal);
    if (QWidget* still = QApplication::activeModalWidget()) still->close();
  });
}
