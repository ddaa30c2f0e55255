// Draws the program's scalable icon as the PNGs of the sizes desktops look
// for in the hicolor theme:
//
//   lumenfold-icon-sizes ICON.svg OUT_FOLDER SIZE...
//
// writes OUT_FOLDER/SIZExSIZE/apps/lumenfold.png for each SIZE.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc < 4) {
    std::fputs("usage: lumenfold-icon-sizes ICON.svg OUT_FOLDER SIZE...\n", stderr);
    return 2;
  }
  QSvgRenderer icon(QString::fromLocal8Bit(argv[1]));
  if (!icon.isValid()) {
    std::fprintf(stderr, "lumenfold-icon-sizes: %s is not an SVG picture\n", argv[1]);
    return 1;
  }
  for (int i = 3; i < argc; ++i) {
    const int size = QString::fromLatin1(argv[i]).toInt();
    if (size <= 0 || size > 1024) {
      std::fprintf(stderr, "lumenfold-icon-sizes: %s is not an icon size\n", argv[i]);
      return 2;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    icon.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    const QString folder =
        QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
    if (!QDir().mkpath(folder) || !image.save(folder + QStringLiteral("/lumenfold.png"), "PNG")) {
      std::fprintf(stderr, "lumenfold-icon-sizes: cannot write %s\n", qPrintable(folder));
      return 1;
    }
  }
  return 0;
}
