// lumenfold-pack tag: the 192x128 picture that stands for a frame group in
// the frame browser, with the group's name lettered on it.

#include <QBuffer>
#include <QFontMetricsF>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QTextOption>
#include <algorithm>
#include <optional>

#include "base/files.h"
#include "base/image.h"
#include "model/frame_library.h"
#include "pack_tool.h"
#include "style.h"

namespace lumenfold::pack_tool {

namespace {

namespace palette = content::palette;

// A picture file larger than this is surely no picture to put on a tag.
constexpr std::uint64_t kTagPictureFileLimit = std::uint64_t{256} << 20;
constexpr int kLargestLettering = 28;  // pixels, on the plain card
constexpr int kSmallestLettering = 10;

// What is wrong with a group name as lettering; empty when it is fine.
std::string NameProblem(const std::string& bytes, QString& name) {
  if (bytes.size() > kMaxLibraryName) {
    return "the group name is longer than " + std::to_string(kMaxLibraryName) +
           " bytes, which no group name can be";
  }
  name = QString::fromUtf8(bytes);
  if (name.toUtf8().toStdString() != bytes) return "the group name is not UTF-8 text";
  for (const QChar c : name) {
    if (c.category() == QChar::Other_Control) return "the group name holds control characters";
  }
  if (name.trimmed().isEmpty()) return "the group name is empty";
  name = name.trimmed();
  return {};
}

// The picture upright (as cameras mark it) and whole, or a reason.
std::string LoadPicture(const std::string& path, Image& picture) {
  if (std::string problem = FileProblem(path); !problem.empty()) return path + ": " + problem;
  const Result<QByteArray> bytes = ReadRegularFile(path, kTagPictureFileLimit);
  if (!bytes && bytes.ErrorKind() == ErrorCode::TooLarge) {
    return path + ": larger than 256 MiB, too large for a picture";
  }
  if (!bytes) return path + ": cannot be read";
  QBuffer buffer;
  buffer.setData(*bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);
  picture = reader.read();
  if (picture.isNull()) {
    return path + ": not a picture that can be read (" + reader.errorString().toStdString() + ")";
  }
  return {};
}

// The largest lettering, from `largest` down, whose wrapped text fits the
// box. One line is kept while the letters can stay at two thirds of the
// largest size; at the smallest size the text is cut short with an ellipsis.
struct Lettering {
  QFont font;
  QString text;
};
std::optional<Lettering> FitIn(const QString& name, QSizeF box, int largest, int smallest,
                               int maxLines) {
  for (int size = largest; size >= smallest; --size) {
    const QFont font = content::TitleFont(size);
    const QFontMetricsF metrics(font);
    const QRectF needed =
        metrics.boundingRect(QRectF(0, 0, box.width(), 10000), Qt::TextWordWrap, name);
    const bool fitsLines = needed.height() <= metrics.lineSpacing() * maxLines + 1;
    if (needed.width() <= box.width() && needed.height() <= box.height() && fitsLines) {
      return Lettering{font, name};
    }
  }
  return std::nullopt;
}
Lettering FitLettering(const QString& name, QSizeF box, int largest, int maxLines) {
  if (auto one = FitIn(name, box, largest, std::max(kSmallestLettering, largest * 2 / 3), 1)) {
    return *one;
  }
  if (auto more = FitIn(name, box, largest, kSmallestLettering, maxLines)) return *more;
  const QFont font = content::TitleFont(kSmallestLettering);
  return {font, QFontMetricsF(font).elidedText(name, Qt::ElideRight, box.width())};
}

void Letter(QPainter& p, const QRectF& box, const Lettering& lettering) {
  QTextOption option(Qt::AlignCenter);
  option.setWrapMode(QTextOption::WordWrap);
  p.setFont(lettering.font);
  // A soft dark edge keeps the letters readable on any picture.
  p.setPen(QColor(0, 0, 0, 110));
  p.drawText(box.translated(0, 1), lettering.text, option);
  p.setPen(palette::kCream);
  p.drawText(box, lettering.text, option);
}

// The plain card: navy with a gold rule inside its edge, the name in cream.
void DrawPlainCard(QPainter& p, QSize size, const QString& name) {
  QLinearGradient navy(0, 0, 0, size.height());
  navy.setColorAt(0, palette::kNavyLight);
  navy.setColorAt(0.45, palette::kNavy);
  navy.setColorAt(1, palette::kNavyDeep);
  p.fillRect(QRect(QPoint(0, 0), size), navy);
  p.setPen(QPen(palette::kGold, 2));
  p.drawPath(content::RoundedRect(QRectF(5, 5, size.width() - 10, size.height() - 10), 8));
  p.setPen(QPen(palette::kGoldDeep, 1));
  p.drawPath(content::RoundedRect(QRectF(9, 9, size.width() - 18, size.height() - 18), 5));
  const QRectF box(16, 14, size.width() - 32, size.height() - 28);
  Letter(p, box, FitLettering(name, box.size(), kLargestLettering, 3));
}

// The middle of the picture in the tag's proportions, scaled to the tag.
// Cut before scaling, so that a very long, thin picture never becomes a
// huge one on the way.
Image CoverImage(const Image& picture, QSize size) {
  const double aspect = double(size.width()) / size.height();
  QSizeF cut(picture.width(), picture.height());
  if (cut.width() > cut.height() * aspect) {
    cut.setWidth(cut.height() * aspect);
  } else {
    cut.setHeight(cut.width() / aspect);
  }
  const int w = std::max(1, int(cut.width() + 0.5));
  const int h = std::max(1, int(cut.height() + 0.5));
  const QRect middle((picture.width() - w) / 2, (picture.height() - h) / 2, w, h);
  return picture.copy(middle).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The picture scaled to cover the tag (cut evenly from its longer sides),
// the name on a navy plaque with a gold edge across the bottom.
void DrawOverPicture(QPainter& p, QSize size, const Image& picture, const QString& name) {
  p.drawImage(QPoint(0, 0), CoverImage(picture, size));
  const Lettering lettering = FitLettering(name, QSizeF(size.width() - 24, 40), 17, 2);
  const QFontMetricsF metrics(lettering.font);
  const double textHeight =
      metrics.boundingRect(QRectF(0, 0, size.width() - 24, 10000), Qt::TextWordWrap, lettering.text)
          .height();
  const QRectF plaque(4, size.height() - textHeight - 14, size.width() - 8, textHeight + 10);
  QLinearGradient navy(plaque.topLeft(), plaque.bottomLeft());
  navy.setColorAt(0, QColor(0x2b, 0x39, 0x5c, 235));
  navy.setColorAt(1, QColor(palette::kNavyDeep.red(), palette::kNavyDeep.green(),
                            palette::kNavyDeep.blue(), 235));
  p.fillPath(content::RoundedRect(plaque, 6), navy);
  p.setPen(QPen(palette::kGold, 1.5));
  p.drawPath(content::RoundedRect(plaque.adjusted(2, 2, -2, -2), 4));
  Letter(p, plaque.adjusted(8, 5, -8, -5), lettering);
}

Image DrawTag(const QString& name, const Image& picture) {
  const QSize size(kThumbWidth, kThumbHeight);
  Image tag(size, QImage::Format_RGB32);
  tag.fill(palette::kNavy);
  QPainter p(&tag);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  if (picture.isNull()) {
    DrawPlainCard(p, size, name);
  } else {
    DrawOverPicture(p, size, picture, name);
  }
  p.end();
  // 24-bit, the form the frame library's own tags take.
  return tag.convertToFormat(QImage::Format_RGB888);
}

}  // namespace

int Tag(const std::vector<std::string>& args) {
  std::vector<std::string> positional;
  std::string picturePath;
  bool pictureGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--image") {
      if (pictureGiven || i + 1 >= args.size()) return Usage();
      pictureGiven = true;
      picturePath = args[++i];
    } else {
      positional.push_back(args[i]);
    }
  }
  if (positional.size() != 2) return Usage();
  QString name;
  if (std::string problem = NameProblem(positional[0], name); !problem.empty()) {
    return Fail(problem);
  }
  const std::string& out = positional[1];
  if (out.empty()) return Fail("the output file name is empty");
  Image picture;
  if (pictureGiven) {
    if (std::string problem = LoadPicture(picturePath, picture); !problem.empty()) {
      return Fail(Printable(problem));
    }
  }
  // Written whole or not at all: a tag the browser is reading stays intact.
  if (!WriteFileAtomically(out, EncodeBmp(DrawTag(name, picture)))) {
    return Fail("cannot write " + Printable(out));
  }
  return 0;
}

}  // namespace lumenfold::pack_tool
