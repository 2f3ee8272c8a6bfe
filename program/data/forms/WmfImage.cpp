#include "WmfImage.h"

#include <cmath>
#include <variant>
#include <vector>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

namespace {

QColor ColorOf(uint32_t ref) {
  return QColor(static_cast<int>(ref & 0xFF), static_cast<int>((ref >> 8) & 0xFF),
                static_cast<int>((ref >> 16) & 0xFF));
}

struct TPenObj {
  uint16_t Style;
  int16_t Width;
  uint32_t Color;
};
struct TBrushObj {
  uint16_t Style;
  uint32_t Color;
};
struct TFontObj {
  int16_t Height;
  int16_t Weight;
  std::string Face;
};
using TObject = std::variant<std::monostate, TPenObj, TBrushObj, TFontObj>;

class TPlayer {
 public:
  TPlayer(QPainter& p, const TWmfPicture& pic, const QRectF& target)
      : p_(p), target_(target), orgX_(pic.Left), orgY_(pic.Top),
        extX_(pic.Right - pic.Left), extY_(pic.Bottom - pic.Top) {
    objects_.resize(pic.ObjectCount);
    p_.setPen(QPen(Qt::black, 0));
    p_.setBrush(Qt::white);
  }

  void Play(const TWmfRecord& r) {
    switch (r.Function) {
      case wmf::SetWindowOrg: orgY_ = r.Int(0); orgX_ = r.Int(1); break;
      case wmf::SetWindowExt: extY_ = r.Int(0); extX_ = r.Int(1); break;
      case wmf::SetBkMode: opaque_ = r.Word(0) == 2; break;
      case wmf::SetTextAlign: align_ = r.Word(0); break;
      case wmf::SetTextColor: textColor_ = ColorOf(r.DWord(0)); break;
      case wmf::CreatePenIndirect: Add(TPenObj{r.Word(0), r.Int(1), r.DWord(3)}); break;
      case wmf::CreateBrushIndirect: Add(TBrushObj{r.Word(0), r.DWord(1)}); break;
      case wmf::CreateFontIndirect: {
        std::string face;
        for (size_t i = 18; i < r.Params.size() && r.Params[i]; ++i)
          face += static_cast<char>(r.Params[i]);
        Add(TFontObj{r.Int(0), r.Int(4), face});
        break;
      }
      case wmf::SelectObject: Select(r.Word(0)); break;
      case wmf::DeleteObject:
        if (r.Word(0) < objects_.size()) objects_[r.Word(0)] = std::monostate{};
        break;
      case wmf::MoveTo: pos_ = Map(r.Int(1), r.Int(0)); break;
      case wmf::LineTo: {
        const QPointF to = Map(r.Int(1), r.Int(0));
        p_.drawLine(pos_, to);
        pos_ = to;
        break;
      }
      case wmf::Polyline: {
        const size_t n = static_cast<size_t>(std::max<int16_t>(0, r.Int(0)));
        std::vector<QPointF> points;
        for (size_t i = 0; i < n && 2 * i + 2 < r.WordCount(); ++i)
          points.push_back(Map(r.Int(1 + 2 * i), r.Int(2 + 2 * i)));
        if (points.size() > 1) p_.drawPolyline(points.data(), static_cast<int>(points.size()));
        break;
      }
      case wmf::Rectangle:
        p_.drawRect(QRectF(Map(r.Int(3), r.Int(2)), Map(r.Int(1), r.Int(0))).normalized());
        break;
      case wmf::TextOut: Text(r); break;
      default: break;
    }
  }

 private:
  double ScaleX() const { return extX_ ? target_.width() / extX_ : 0; }
  double ScaleY() const { return extY_ ? target_.height() / extY_ : 0; }
  QPointF Map(int16_t x, int16_t y) const {
    return {target_.left() + (x - orgX_) * ScaleX(), target_.top() + (y - orgY_) * ScaleY()};
  }

  void Add(const TObject& o) {
    for (auto& slot : objects_)
      if (std::holds_alternative<std::monostate>(slot)) {
        slot = o;
        return;
      }
    objects_.push_back(o);
  }

  void Select(uint16_t index) {
    if (index >= objects_.size()) return;
    const TObject& o = objects_[index];
    if (const auto* pen = std::get_if<TPenObj>(&o)) {
      QPen qpen(ColorOf(pen->Color));
      qpen.setWidthF(pen->Width > 0 ? std::max(1.0, pen->Width * std::fabs(ScaleX())) : 0.0);
      const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                     Qt::DashDotDotLine, Qt::NoPen};
      qpen.setStyle(pen->Style < 6 ? styles[pen->Style] : Qt::SolidLine);
      p_.setPen(qpen);
    } else if (const auto* brush = std::get_if<TBrushObj>(&o)) {
      p_.setBrush(brush->Style == 1 ? QBrush(Qt::NoBrush) : QBrush(ColorOf(brush->Color)));
    } else if (const auto* font = std::get_if<TFontObj>(&o)) {
      QFont qfont(QString::fromLatin1(font->Face.c_str()));
      qfont.setPixelSize(std::max(1, static_cast<int>(std::lround(std::abs(font->Height) * std::fabs(ScaleY())))));
      qfont.setBold(font->Weight >= 600);
      p_.setFont(qfont);
    }
  }

  void Text(const TWmfRecord& r) {
    const size_t length = static_cast<size_t>(std::max<int16_t>(0, r.Int(0)));
    const size_t words = (length + 1) / 2;
    if (2 + 2 * words + 4 > r.Params.size()) return;
    const std::string bytes(r.Params.begin() + 2, r.Params.begin() + 2 + static_cast<long>(length));
    const QString text = QString::fromLatin1(bytes.c_str(), static_cast<int>(bytes.size()));
    const QPointF at = Map(r.Int(1 + words + 1), r.Int(1 + words));
    const QFontMetricsF metrics(p_.font());
    const double width = metrics.horizontalAdvance(text);
    double x = at.x();
    if ((align_ & 6) == 6) x -= width / 2;
    else if (align_ & 2) x -= width;
    double top = at.y();
    if ((align_ & 24) == 24) top -= metrics.ascent();
    else if (align_ & 8) top -= metrics.height();
    const QRectF box(x, top, width, metrics.height());
    if (opaque_) p_.fillRect(box, Qt::white);
    const QPen pen = p_.pen();
    p_.setPen(textColor_);
    p_.drawText(QPointF(x, top + metrics.ascent()), text);
    p_.setPen(pen);
  }

  QPainter& p_;
  QRectF target_;
  double orgX_, orgY_, extX_, extY_;
  std::vector<TObject> objects_;
  QPointF pos_;
  uint16_t align_ = 0;
  bool opaque_ = true;
  QColor textColor_ = Qt::black;
};

}  // namespace

void PlayWmf(QPainter& painter, const TWmfPicture& picture, const QRectF& target) {
  painter.save();
  TPlayer player(painter, picture, target);
  for (const TWmfRecord& r : picture.Records) player.Play(r);
  painter.restore();
}

TWmfImage::TWmfImage(QWidget* parent) : QWidget(parent) {}

void TWmfImage::SetPicture(std::shared_ptr<const TWmfPicture> picture) {
  picture_ = std::move(picture);
  update();
}

void TWmfImage::paintEvent(QPaintEvent*) {
  if (!picture_) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  PlayWmf(painter, *picture_, QRectF(rect()));
}
