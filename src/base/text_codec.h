#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace lumenfold {

// Texts of the records and files are 8-bit: every byte is one Latin-1
// character, so widening is one code unit per byte.
QString WidenText(std::string_view bytes);

// Stores typed text in 8 bits; characters Latin-1 cannot hold become '?'.
std::string NarrowText(const QString& text);

// The nearest 8-bit form of a text for a reader that knows only Latin-1: a
// letter outside it loses its accent or stroke ("Łódź" -> "Lodz"), and
// whatever has no such form becomes '?' ("Привет" -> "??????").
std::string BestFitLatin1(const QString& text);

// File paths are bytes in the local file-name encoding (UTF-8 on Linux).
QString PathToQString(std::string_view path);
std::string PathFromQString(const QString& path);

// Text of a message box, kept as Windows-1252 bytes.
QString DecodeWindows1252(std::string_view bytes);

}  // namespace lumenfold
