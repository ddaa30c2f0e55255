#include "model/screen_words.h"

#include <QCoreApplication>

#include "base/text_codec.h"
#include "model/frame_library.h"

namespace lumenfold {
namespace {

// Marks a source text for translation in the "Button" context.
#define LF_BUTTON(text) QT_TRANSLATE_NOOP("Button", text)

struct Words {
  const char* drawn = nullptr;   // the words on the art
  const char* spoken = nullptr;  // the name of an icon-only button
  const char* description = nullptr;
};

// The normal art of each button; its pressed art follows it in the table.
Words WordsOf(Art art) {
  switch (art) {
    case Art::Exit:
      return {LF_BUTTON("Exit")};
    case Art::FramePhoto:
      return {LF_BUTTON("Frame a Photo")};
    case Art::ViewFrames:
      return {LF_BUTTON("Frame First")};
    case Art::AddFrames:
      return {LF_BUTTON("Get Frames")};
    case Art::ViewProjects:
      return {LF_BUTTON("My Projects")};
    case Art::Options:
      return {LF_BUTTON("Options")};
    case Art::CreateBack:
    case Art::FrameBrowserBack:
    case Art::ProjectBrowserBack:
    case Art::OptionsBack:
      return {LF_BUTTON("Back")};
    case Art::Size8X10:
      return {"8 × 10"};
    case Art::Size10X8:
      return {"10 × 8"};
    case Art::Size4X6:
      return {"4 × 6"};
    case Art::Size6X4:
      return {"6 × 4"};
    case Art::SaveAs:
      return {LF_BUTTON("Save JPG")};
    case Art::SaveHighRes:
      return {LF_BUTTON("Save Hi-Res")};
    case Art::Wallpaper:
      return {LF_BUTTON("Wallpaper")};
    case Art::Email:
      return {LF_BUTTON("E-mail")};
    case Art::Print:
      return {LF_BUTTON("Print")};
    case Art::Grow:
      return {LF_BUTTON("Zoom +")};
    case Art::Shrink:
      return {LF_BUTTON("Zoom −")};
    case Art::LoadFrame:
      return {LF_BUTTON("Frames")};
    case Art::LoadPhoto:
      return {LF_BUTTON("Photo")};
    case Art::NextFrame:
      return {nullptr, LF_BUTTON("Next frame")};
    case Art::PreviousFrame:
      return {nullptr, LF_BUTTON("Previous frame")};
    case Art::PickMatte:
      return {LF_BUTTON("Matte")};
    case Art::EditText:
      return {LF_BUTTON("Text")};
    case Art::FlipH:
      return {LF_BUTTON("Flip"), nullptr, LF_BUTTON("left to right")};
    case Art::FlipV:
      return {LF_BUTTON("Flip"), nullptr, LF_BUTTON("top to bottom")};
    case Art::Rotate:
      return {LF_BUTTON("Rotate")};
    case Art::FramesPrev:
    case Art::ProjectsPrev:
      return {nullptr, LF_BUTTON("Previous page")};
    case Art::FramesNext:
    case Art::ProjectsNext:
      return {nullptr, LF_BUTTON("Next page")};
    case Art::FullScreen:
      return {nullptr, LF_BUTTON("Full screen")};
    case Art::Windowed:
      return {nullptr, LF_BUTTON("In a window")};
    case Art::Website:
      return {LF_BUTTON("Web site")};
    case Art::Updates:
      return {LF_BUTTON("Updates")};
    case Art::Support:
      return {LF_BUTTON("Support")};
    case Art::Folder:
      return {nullptr, LF_BUTTON("Photo folder")};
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
      return {LF_BUTTON("OK")};
    case Art::Cancel:
      return {LF_BUTTON("Cancel")};
    case Art::Color:
      return {LF_BUTTON("Colour")};
    case Art::Bold:
      return {LF_BUTTON("B"), LF_BUTTON("Bold")};
    case Art::Italic:
      return {LF_BUTTON("I"), LF_BUTTON("Italic")};
    default:
      return {};
  }
}

#undef LF_BUTTON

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
