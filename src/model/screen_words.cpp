#include "model/screen_words.h"

#include <QCoreApplication>
#include <algorithm>
#include <string>

#include "base/text_codec.h"
#include "model/frame_library.h"
#include "model/ui_language.h"

namespace lumenfold {
namespace {

struct Words {
  const char* drawn = nullptr;   // the words on the art
  const char* spoken = nullptr;  // the name of an icon-only button
  const char* description = nullptr;
};

// The normal art of each button; its pressed art follows it in the table.
Words WordsOf(Art art) {
  switch (art) {
    case Art::Exit:
      return {QT_TRANSLATE_NOOP("Button", "Exit")};
    case Art::FramePhoto:
      return {QT_TRANSLATE_NOOP("Button", "Frame a Photo")};
    case Art::ViewFrames:
      return {QT_TRANSLATE_NOOP("Button", "Frame First")};
    case Art::AddFrames:
      return {QT_TRANSLATE_NOOP("Button", "Get Frames")};
    case Art::ViewProjects:
      return {QT_TRANSLATE_NOOP("Button", "My Projects")};
    case Art::Options:
      return {QT_TRANSLATE_NOOP("Button", "Options")};
    case Art::CreateBack:
    case Art::FrameBrowserBack:
    case Art::ProjectBrowserBack:
    case Art::OptionsBack:
      return {QT_TRANSLATE_NOOP("Button", "Back")};
    case Art::Size8X10:
      return {"8 × 10"};
    case Art::Size10X8:
      return {"10 × 8"};
    case Art::Size4X6:
      return {"4 × 6"};
    case Art::Size6X4:
      return {"6 × 4"};
    case Art::SaveAs:
      return {QT_TRANSLATE_NOOP("Button", "Save JPG")};
    case Art::SaveHighRes:
      return {QT_TRANSLATE_NOOP("Button", "Save Hi-Res")};
    case Art::Wallpaper:
      return {QT_TRANSLATE_NOOP("Button", "Wallpaper")};
    case Art::Email:
      return {QT_TRANSLATE_NOOP("Button", "E-mail")};
    case Art::Print:
      return {QT_TRANSLATE_NOOP("Button", "Print")};
    case Art::Grow:
      return {QT_TRANSLATE_NOOP("Button", "Zoom +")};
    case Art::Shrink:
      return {QT_TRANSLATE_NOOP("Button", "Zoom −")};
    case Art::LoadFrame:
      return {QT_TRANSLATE_NOOP("Button", "Frames")};
    case Art::LoadPhoto:
      return {QT_TRANSLATE_NOOP("Button", "Photo")};
    case Art::NextFrame:
      return {nullptr, QT_TRANSLATE_NOOP("Button", "Next frame")};
    case Art::PreviousFrame:
      return {nullptr, QT_TRANSLATE_NOOP("Button", "Previous frame")};
    case Art::PickMatte:
      return {QT_TRANSLATE_NOOP("Button", "Matte")};
    case Art::EditText:
      return {QT_TRANSLATE_NOOP("Button", "Text")};
    case Art::FlipH:
      return {QT_TRANSLATE_NOOP("Button", "Flip"), nullptr,
              QT_TRANSLATE_NOOP("Button", "left to right")};
    case Art::FlipV:
      return {QT_TRANSLATE_NOOP("Button", "Flip"), nullptr,
              QT_TRANSLATE_NOOP("Button", "top to bottom")};
    case Art::Rotate:
      return {QT_TRANSLATE_NOOP("Button", "Rotate")};
    case Art::FramesPrev:
    case Art::ProjectsPrev:
      return {nullptr, QT_TRANSLATE_NOOP("Button", "Previous page")};
    case Art::FramesNext:
    case Art::ProjectsNext:
      return {nullptr, QT_TRANSLATE_NOOP("Button", "Next page")};
    case Art::FullScreen:
      return {nullptr, QT_TRANSLATE_NOOP("Button", "Full screen")};
    case Art::Windowed:
      return {nullptr, QT_TRANSLATE_NOOP("Button", "In a window")};
    case Art::Website:
      return {QT_TRANSLATE_NOOP("Button", "Web site")};
    case Art::Updates:
      return {QT_TRANSLATE_NOOP("Button", "Updates")};
    case Art::Support:
      return {QT_TRANSLATE_NOOP("Button", "Support")};
    case Art::Folder:
      return {nullptr, QT_TRANSLATE_NOOP("Button", "Photo folder")};
    case Art::Quality30:
      return {"30"};
    case Art::Quality60:
      return {"60"};
    case Art::Quality100:
      return {"100"};
    case Art::GrowStep1:
      return {"1%"};
    case Art::GrowStep2:
      return {"2%"};
    case Art::GrowStep3:
      return {"3%"};
    case Art::GrowStep4:
      return {"4%"};
    case Art::GrowStep5:
      return {"5%"};
    case Art::RotStep1:
      return {"1°"};
    case Art::RotStep2:
      return {"2°"};
    case Art::RotStep3:
      return {"3°"};
    case Art::RotStep4:
      return {"4°"};
    case Art::RotStep5:
      return {"5°"};
    case Art::Ok:
      return {QT_TRANSLATE_NOOP("Button", "OK")};
    case Art::Cancel:
      return {QT_TRANSLATE_NOOP("Button", "Cancel")};
    case Art::Color:
      return {QT_TRANSLATE_NOOP("Button", "Colour")};
    case Art::Bold:
      return {QT_TRANSLATE_NOOP("Button", "B"), QT_TRANSLATE_NOOP("Button", "Bold")};
    case Art::Italic:
      return {QT_TRANSLATE_NOOP("Button", "I"), QT_TRANSLATE_NOOP("Button", "Italic")};
    default:
      return {};
  }
}

QString Translated(const char* source) {
  return source == nullptr ? QString() : QCoreApplication::translate("Button", source);
}

// A pressed look is named after the button it belongs to: the art that
// comes just before it in the table.
Words WordsOfButton(Art art) {
  Words words = WordsOf(art);
  if (words.drawn == nullptr && words.spoken == nullptr && int(art) > 0) {
    words = WordsOf(Art(int(art) - 1));
  }
  return words;
}

}  // namespace

QString ButtonWords(Art art) {
  return Translated(WordsOf(art).drawn);
}

const char* ButtonWordsSource(Art art) {
  return WordsOf(art).drawn;
}

Result<std::unique_ptr<QTranslator>> LoadScreenWords(std::string_view language) {
  const bool known =
      std::find(kUiLanguages.begin(), kUiLanguages.end(), language) != kUiLanguages.end();
  if (!known) {
    return Fail(ErrorCode::Unsupported,
                "There are no screen words in the language \"" + std::string(language) + "\"");
  }
  auto words = std::make_unique<QTranslator>();
  const QString file = QStringLiteral(":/translations/screen_words_%1.qm")
                           .arg(QString::fromLatin1(language.data(), qsizetype(language.size())));
  if (!words->load(file)) {
    return Fail(ErrorCode::NotFound, "The screen words of \"" + std::string(language) +
                                         "\" are missing from this build");
  }
  return words;
}

QString ButtonName(Art art) {
  const Words words = WordsOfButton(art);
  return Translated(words.spoken != nullptr ? words.spoken : words.drawn);
}

QString ButtonDescription(Art art) {
  return Translated(WordsOfButton(art).description);
}

QString DescribeCreation(const Composition& composition) {
  const std::string_view label = InfoOf(composition.printSize).label;  // "8X10"
  const QString inches = QString::fromLatin1(label.data(), qsizetype(label.size()))
                             .replace(u'X', QStringLiteral(" × "));
  const QString print = QCoreApplication::translate("Canvas", "%1 print").arg(inches);
  const QString frame = composition.frameName.empty()
                            ? QCoreApplication::translate("Canvas", "no frame")
                            : QCoreApplication::translate("Canvas", "frame %1")
                                  .arg(WidenText(FrameLabel(composition.frameName)));
  const int count = int(composition.textCount);
  const QString texts = count == 1 ? QCoreApplication::translate("Canvas", "1 text")
                                   : QCoreApplication::translate("Canvas", "%1 texts").arg(count);
  return QStringLiteral("%1, %2, %3").arg(print, frame, texts);
}

}  // namespace lumenfold
