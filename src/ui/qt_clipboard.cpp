// The clipboard of the Qt services.

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <memory>

#include "ui/qt_system_services.h"

namespace lumenfold {

bool QtSystemServices::SetClipboardImage(const QImage& image) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr || image.isNull()) return false;
  auto mime = std::make_unique<QMimeData>();
  QByteArray png;
  {
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
  }
  // PNG first: mail programs and browsers read it; Qt adds its other image
  // types after it.
  mime->setData(QStringLiteral("image/png"), png);
  mime->setImageData(image);
  clipboard->setMimeData(mime.release());
  return true;
}

}  // namespace lumenfold
