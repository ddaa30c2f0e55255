#include "ui/program_translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>

#include "base/paths.h"
#include "base/text_codec.h"
#include "model/screen_words.h"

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
  const Catalogue catalogues[] = {
      {ours, QStringLiteral("lumenfold") + suffix, false},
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
  // The screens' words are built into the program: the very words its art
  // was lettered with, so that a screen reader names what the art shows.
  if (Result<std::unique_ptr<QTranslator>> words = LoadScreenWords(language);
      words && QCoreApplication::installTranslator(words->get())) {
    files_ << QStringLiteral(":/translations/screen_words") + suffix + QStringLiteral(".qm");
    translators_.push_back(std::move(*words));
  } else {
    missing << QStringLiteral("screen_words") + suffix;
  }
  if (missing.isEmpty()) return {};
  return Fail(ErrorCode::NotFound,
              "these catalogues could not be read: " + PathFromQString(missing.join(u", ")));
}

}  // namespace lumenfold
