#include "base/text_codec.h"

#include <QFile>
#include <array>

namespace lumenfold {

QString WidenText(std::string_view bytes) {
  return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

std::string NarrowText(const QString& text) {
  std::string out;
  out.reserve(size_t(text.size()));
  // By code point: a character outside the 16-bit range is one '?', not two.
  for (char32_t c : text.toUcs4()) out.push_back(c <= 0xFF ? char(c) : '?');
  return out;
}

namespace {

// Letters whose base letter is in Latin-1 but that do not decompose to it.
char32_t UndecomposedBase(char32_t c) {
  switch (c) {
    case U'\u0141':  // Ł
      return U'L';
    case U'\u0142':  // ł
      return U'l';
    case U'\u0110':  // Đ
      return U'D';
    case U'\u0111':  // đ
      return U'd';
    case U'\u0126':  // Ħ
      return U'H';
    case U'\u0127':  // ħ
      return U'h';
    case U'\u0131':  // ı
      return U'i';
    case U'\u0166':  // Ŧ
      return U'T';
    case U'\u0167':  // ŧ
      return U't';
    default:
      return 0;
  }
}

}  // namespace

std::string BestFitLatin1(const QString& text) {
  std::string out;
  out.reserve(size_t(text.size()));
  for (char32_t c : text.toUcs4()) {
    if (c <= 0xFF) {
      out.push_back(char(c));
      continue;
    }
    if (const char32_t base = UndecomposedBase(c)) {
      out.push_back(char(base));
      continue;
    }
    // A letter with marks decomposes to its base letter first.
    const QList<uint> parts =
        QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D).toUcs4();
    const bool baseLetter = !parts.isEmpty() && parts.front() <= 0xFF && parts.front() >= 0x41 &&
                            QChar::isLetter(char32_t(parts.front()));
    out.push_back(baseLetter ? char(parts.front()) : '?');
  }
  return out;
}

QString PathToQString(std::string_view path) {
  return QFile::decodeName(QByteArray(path.data(), qsizetype(path.size())));
}

std::string PathFromQString(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

QString DecodeWindows1252(std::string_view bytes) {
  // 0x80..0x9F differ from Latin-1; everything else maps one to one.
  static constexpr std::array<char16_t, 32> kHigh = {
      0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
  QString out;
  out.reserve(qsizetype(bytes.size()));
  for (unsigned char b : bytes)
    out.append(b >= 0x80 && b < 0xA0 ? QChar(kHigh[b - 0x80]) : QChar(b));
  return out;
}

}  // namespace lumenfold
