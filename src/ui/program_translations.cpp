#include "ui/program_translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>

#include "base/paths.h"
#include "base/text_codec.h"

namespace lumenfold {

ProgramTranslations::~ProgramTranslations() {
  Remove();
}

void ProgramTranslations::Remove() {
  for (const std::unique_ptr<QTranslator>& translator : translators_) {
    QCoreApplication::removeTranslator(translator.get());
  }
  translators_.clear();
  files_.clear();
}

Status ProgramTranslations::Install(std::string_view language, const std::string& installFolder) {
  Remove();
  if (language.empty()) return {};
  const QString suffix = u'_' + QString::fromUtf8(language.data(), qsizetype(language.size()));
  const QString ours = PathToQString(JoinPath(installFolder, {kTranslationsFolder}));
  const QString qts = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  struct Catalogue {
    QString folder;
    QString name;
    bool optional;
  };
  // The screens' catalogue comes with the art of that language; an install
  // without it draws and names the screens in English.
  const Catalogue catalogues[] = {
      {ours, QStringLiteral("lumenfold") + suffix, false},
      {ours, QStringLiteral("screen_words") + suffix, true},
      {qts, QStringLiteral("qtbase") + suffix, false},
  };
  QStringList missing;
  for (const Catalogue& catalogue : catalogues) {
    const QString file = QDir(catalogue.folder).filePath(catalogue.name + QStringLiteral(".qm"));
    if (catalogue.optional && !QFileInfo::exists(file)) continue;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file) || !QCoreApplication::installTranslator(translator.get())) {
      missing << file;
      continue;
    }
    files_ << file;
    translators_.push_back(std::move(translator));
  }
  if (missing.isEmpty()) return {};
  return Fail(ErrorCode::NotFound,
              "these catalogues could not be read: " + PathFromQString(missing.join(u", ")));
}

}  // namespace lumenfold
