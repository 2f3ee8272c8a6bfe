#pragma once
// Playing a metafile picture (PWmf) onto a painter, and the image control
// that shows one stretched over its area.
#include <memory>

#include <QRectF>
#include <QWidget>

#include "PWmf.h"

class QPainter;

// Draws the picture's window into the target rectangle: the records of
// window origin and extent, pens, brushes and fonts (created into the
// object table, selected, deleted), moves, lines, polylines, rectangles,
// text with its alignment, colour and background mode. Other records are
// skipped.
void PlayWmf(QPainter& painter, const TWmfPicture& picture, const QRectF& target);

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
