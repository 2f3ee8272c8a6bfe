#pragma once
// The start screen shown while the program starts. It notes the tick count
// when it is created; the main window, when first shown, keeps it up until
// 1000 ms have passed and then frees it.
#include <cstdint>

#include <QWidget>

class TStartScreen : public QWidget {
  Q_OBJECT
 public:
  explicit TStartScreen(QWidget* parent = nullptr);
  uint32_t CreatedTick() const { return createdTick_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  uint32_t createdTick_;
};

// The start screen while it is open (null once freed).
TStartScreen* StartScreen();
// Creates the start screen, shows and paints it at once.
TStartScreen* CreateStartScreen();

constexpr uint32_t StartScreenMinMs = 1000;
// Milliseconds still to wait when the start screen was created at
// `created` and it is now `now` (both on the monotonic tick counter).
uint32_t StartScreenRemainingMs(uint32_t created, uint32_t now);
// Waits out the start screen's time while processing window messages, then
// frees it; nothing when it is not open.
void CloseStartScreen();
