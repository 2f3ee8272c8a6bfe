#pragma once
// The image control that shows a metafile picture (PWmf) stretched over
// its area, played through the canvas on the widget's painter.
#include <memory>

#include <QWidget>

#include "PWmf.h"

class TWmfImage : public QWidget {
  Q_OBJECT
 public:
  explicit TWmfImage(QWidget* parent = nullptr);
  // The picture shown (shared with whoever holds it); null shows nothing.
  void SetPicture(std::shared_ptr<const TWmfPicture> picture);
  const std::shared_ptr<const TWmfPicture>& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::shared_ptr<const TWmfPicture> picture_;
};
