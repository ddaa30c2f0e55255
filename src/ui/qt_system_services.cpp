// The Qt services' construction, web pages and font list. Each other service
// has its own file: qt_dialogs.cpp, qt_clipboard.cpp, qt_wallpaper.cpp,
// qt_sound.cpp, qt_busy_cursor.cpp and qt_event_pump.cpp.

#include "ui/qt_system_services.h"

#include <QDesktopServices>
#include <QUrl>

#include "ui/qt_busy_cursor.h"
#include "ui/qt_sound.h"

namespace lumenfold {

QtSystemServices::QtSystemServices() : wavePlayer_(std::make_unique<WavePlayer>()) {
  clock_.start();
}
// Defined here, where WavePlayer and AnimatedCursor are complete types, as their unique_ptr
// members require.
QtSystemServices::~QtSystemServices() = default;

Status QtSystemServices::OpenWebPage(const std::string& url) {
  if (QDesktopServices::openUrl(QUrl(QString::fromStdString(url)))) return {};
  return Fail(ErrorCode::Unsupported, "no program on this desktop opens web pages");
}

std::vector<std::string> QtSystemServices::TrueTypeFaces() {
  return ListTrueTypeFaces();
}

std::vector<std::string> QtSystemServices::TrueTypeFacesCovering(std::u32string_view characters) {
  return ListTrueTypeFacesCovering(characters);
}

std::string QtSystemServices::DefaultSansFace() {
  Result<std::string> face = MatchSansFace();
  return face ? std::move(face).Value() : std::string();
}

}  // namespace lumenfold
