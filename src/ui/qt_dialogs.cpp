// The file, colour, printer and message dialogs of the Qt services.

#include <QColorDialog>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "base/color.h"
#include "base/text_codec.h"
#include "ui/printer_page.h"
#include "ui/qt_system_services.h"

namespace lumenfold {

namespace {

// Qt matches "*.*" only against names with a dot; the program's lists mean
// every file by it.
QString QtPattern(const std::string& pattern) {
  return pattern == "*.*" ? QStringLiteral("*") : QString::fromStdString(pattern);
}

QStringList NameFilters(const std::vector<FileFilter>& filters) {
  QStringList list;
  for (const FileFilter& filter : filters) {
    list << QStringLiteral("%1 (%2)").arg(QString::fromStdString(filter.label),
                                          QtPattern(filter.pattern));
  }
  return list;
}

// A preset such as "/home/me/Photos/*.*" opens the dialog in that folder.
void ApplyInitialName(QFileDialog& dialog, const std::string& initialName) {
  if (initialName.empty()) return;
  const QFileInfo info(PathToQString(initialName));
  if (info.fileName().contains(u'*')) {
    if (!info.path().isEmpty() && info.path() != QStringLiteral(".")) {
      dialog.setDirectory(info.path());
    }
  } else {
    dialog.selectFile(info.filePath());
  }
}

}  // namespace

std::optional<std::string> QtSystemServices::AskOpenFile(const OpenFileRequest& request) {
  QFileDialog dialog(dialogParent_);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setNameFilters(NameFilters(request.filters));
  ApplyInitialName(dialog, request.initialName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return PathFromQString(dialog.selectedFiles().front());
}

std::optional<std::string> QtSystemServices::AskSaveFile(const SaveFileRequest& request) {
  QFileDialog dialog(dialogParent_, QString::fromStdString(request.title));
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
  dialog.setNameFilters(NameFilters(request.filters));
  if (!request.defaultExtension.empty()) {
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
  }
  ApplyInitialName(dialog, request.initialName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return PathFromQString(dialog.selectedFiles().front());
}

std::optional<ColorRef> QtSystemServices::AskColor(ColorRef initial, CustomColors& customColors) {
  for (int i = 0; i < int(customColors.size()); ++i) {
    QColorDialog::setCustomColor(i, OpaqueColor(customColors[std::size_t(i)]));
  }
  QColorDialog dialog(OpaqueColor(initial), dialogParent_);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  for (int i = 0; i < int(customColors.size()); ++i) {
    customColors[std::size_t(i)] = ColorRefOf(QColorDialog::customColor(i));
  }
  if (!accepted) return std::nullopt;
  return ColorRefOf(dialog.selectedColor());
}

std::unique_ptr<PrintTarget> QtSystemServices::AskPrinter(QPageLayout::Orientation orientation) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setPageOrientation(orientation);
  QPrintDialog dialog(printer.get(), dialogParent_);
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  // Set up after the dialog: the printer and paper chosen there decide the
  // hardware margins.
  return MakePrintTarget(std::move(printer), orientation);
}

void QtSystemServices::PreviewPrint(QPageLayout::Orientation orientation,
                                    const std::function<QString(PrintTarget&)>& paint) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrinter* shown = printer.get();
  const std::unique_ptr<PrintTarget> target = MakePrintTarget(std::move(printer), orientation);
  QPrintPreviewDialog dialog(shown, dialogParent_);
  const QString title = QCoreApplication::translate("Print", "Lumenfold Print Preview");
  dialog.setWindowTitle(title);
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter*) {
    // A printer chosen in the preview brings its own margins.
    UseFullPage(*shown, orientation);
    const QString words = paint(*target);
    dialog.setWindowTitle(words.isEmpty() ? title : title + QStringLiteral(": ") + words);
  });
  dialog.exec();
}

void QtSystemServices::ShowMessage(const QString& title, const QString& text) {
  // A plain box: no icon, only an OK button.
  QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, dialogParent_);
  box.exec();
}

bool QtSystemServices::AskYesNo(const QString& title, const QString& text) {
  // The question carries no icon, only its text and the two buttons.
  QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No,
                  dialogParent_);
  box.setDefaultButton(QMessageBox::Yes);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace lumenfold
