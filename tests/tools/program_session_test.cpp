#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include "base/files.h"
#include "formats/project_file.h"
#include "model/creation_recovery.h"
#include "model/settings.h"
#include "support/file_contents.h"

namespace lumenfold {
namespace {

using testing::ReadWholeFile;

// The staged program over an install folder of its own (the staged content
// linked in), with its own settings, data and home folders, opened on a
// photo as "lumenfold PHOTO" opens it.
class StagedSession : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString stage = QStringLiteral(LUMENFOLD_STAGE_DIR);
    if (!QFileInfo(stage + "/lumenfold").isExecutable()) GTEST_SKIP() << "no staged program";
    QDir().mkpath(Root("install"));
    QDir().mkpath(Root("home"));
    for (const char* entry : {"GameArt", "10X8", "4X6", "6X4", "8X10", "help"}) {
      QFile::link(stage + '/' + entry, Root("install/") + entry);
    }
    const SettingsStore store(Root("config/Lumenfold/Lumenfold.conf").toStdString());
    WriteSettingText(store, kInstallPathSetting, Root("install/").toStdString());
    QImage photo(90, 60, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    ASSERT_TRUE(photo.save(Root("beach.png")));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Root("config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), Root("data"));
    environment.insert(QStringLiteral("HOME"), Root("home"));
    process_.setProcessEnvironment(environment);
    process_.start(stage + "/lumenfold", {Root("beach.png")});
    ASSERT_TRUE(process_.waitForStarted(10000));
    // The creation is open once its first state is kept (after the splash).
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(RecoveryFile()), 60000);
  }
  void TearDown() override {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(10000);
    }
  }

  QString Root(const QString& relative) const { return dir_.path() + '/' + relative; }
  QString RecoveryFile() const { return Root("data/Lumenfold/creation.recovery"); }
  QStringList Projects() const {
    return QDir(Root("install/MyFrames")).entryList({QStringLiteral("*.bwk")}, QDir::Files);
  }
  void Signal(int signalNumber) {
    ASSERT_EQ(kill(pid_t(process_.processId()), signalNumber), 0);
    ASSERT_TRUE(process_.waitForFinished(30000));
  }

  QTemporaryDir dir_;
  QProcess process_;
};

TEST_F(StagedSession, AStopSignalSavesTheOpenCreationAndEndsCleanly) {
  Signal(SIGTERM);
  EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit)
      << process_.readAllStandardError().toStdString();
  EXPECT_EQ(process_.exitCode(), 0);
  const QStringList projects = Projects();
  ASSERT_EQ(projects.size(), 1) << projects.join(' ').toStdString();
  const std::optional<QByteArray> bytes =
      ReadWholeFile((Root("install/MyFrames/") + projects[0]).toStdString());
  ASSERT_TRUE(bytes);
  const std::optional<ProjectFile> saved = DecodeProjectFile(*bytes);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->header.photoPath, Root("beach.png").toStdString());
  EXPECT_FALSE(QFileInfo::exists(RecoveryFile()));  // a clean end
}

TEST_F(StagedSession, AfterACrashTheRecoveryFileHoldsTheCreation) {
  Signal(SIGKILL);
  EXPECT_TRUE(Projects().isEmpty());
  const Result<RecoveredCreation> kept = ReadRecoveryFile(RecoveryFile().toStdString());
  ASSERT_TRUE(kept) << kept.Reason();
  EXPECT_EQ(kept->project.header.photoPath, Root("beach.png").toStdString());
}

}  // namespace
}  // namespace lumenfold
