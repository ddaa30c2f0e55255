#pragma once

#include <QStringList>
#include <QTranslator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace lumenfold {

// The folder of the program's .qm catalogues under its install folder.
inline constexpr std::string_view kTranslationsFolder = "translations";

// The catalogues of the program's words in one language, installed in the
// application for as long as this lives: the program's own words
// (lumenfold_<language>.qm), the screens' words (built in: LoadScreenWords)
// and Qt's own (qtbase_<language>.qm from Qt's translations folder), which
// give Qt's file, colour, print and message dialogs their words. English
// ("") installs nothing: the words of the source are English.
class ProgramTranslations {
 public:
  ProgramTranslations() = default;
  ProgramTranslations(const ProgramTranslations&) = delete;
  ProgramTranslations& operator=(const ProgramTranslations&) = delete;
  ~ProgramTranslations();

  // Installs what there is of the language's catalogues; fails, naming the
  // files, when one of them is missing or unreadable (the words it holds
  // then stay English). Those installed before are removed first.
  [[nodiscard]] Status Install(std::string_view language, const std::string& installFolder);
  void Remove();

  // The files installed, for the one who asks.
  const QStringList& Files() const { return files_; }

 private:
  std::vector<std::unique_ptr<QTranslator>> translators_;
  QStringList files_;
};

}  // namespace lumenfold
