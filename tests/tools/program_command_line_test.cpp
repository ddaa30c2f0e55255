#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "base/version.h"

namespace lumenfold {
namespace {

struct Finished {
  int status = -1;
  bool crashed = false;
  QByteArray out;
  QByteArray err;
};

// A staged program run without a display: help, version and a wrong command
// line are answered before any window could open.
Finished RunStaged(const QString& program, const QStringList& arguments) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(LUMENFOLD_STAGE_DIR "/") + program, arguments);
  EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
  Finished run;
  run.crashed = process.exitStatus() != QProcess::NormalExit;
  run.status = process.exitCode();
  run.out = process.readAllStandardOutput();
  run.err = process.readAllStandardError();
  return run;
}

const QString kPrograms[] = {QStringLiteral("lumenfold"), QStringLiteral("lumenfold-render"),
                             QStringLiteral("lumenfold-pack")};

TEST(ProgramCommandLineTest, HelpGoesToStandardOutput) {
  for (const QString& program : kPrograms) {
    const Finished run = RunStaged(program, {QStringLiteral("--help")});
    EXPECT_FALSE(run.crashed) << program.toStdString();
    EXPECT_EQ(run.status, 0) << program.toStdString() << ": " << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith("usage: " + program.toUtf8() + " "))
        << program.toStdString() << ": " << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("--version")) << program.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << program.toStdString() << ": " << run.err.toStdString();
  }
}

TEST(ProgramCommandLineTest, VersionIsOneLine) {
  for (const QString& program : kPrograms) {
    const Finished run = RunStaged(program, {QStringLiteral("--version")});
    EXPECT_EQ(run.status, 0) << program.toStdString();
    EXPECT_EQ(run.out.toStdString(), VersionLine(program.toStdString()));
    EXPECT_TRUE(run.err.isEmpty()) << program.toStdString() << ": " << run.err.toStdString();
  }
}

TEST(ProgramCommandLineTest, AWrongCommandLineIsStatusTwoWithTheUsage) {
  struct Case {
    QString program;
    QStringList arguments;
  };
  const Case cases[] = {
      {QStringLiteral("lumenfold"), {QStringLiteral("--bogus")}},
      {QStringLiteral("lumenfold"), {QStringLiteral("-q")}},
      {QStringLiteral("lumenfold-render"), {QStringLiteral("--bogus")}},
      {QStringLiteral("lumenfold-render"), {}},
      {QStringLiteral("lumenfold-pack"), {}},
      {QStringLiteral("lumenfold-pack"), {QStringLiteral("dump")}},
      {QStringLiteral("lumenfold-pack"), {QStringLiteral("list")}},
  };
  for (const Case& c : cases) {
    const std::string line = (c.program + ' ' + c.arguments.join(' ')).toStdString();
    const Finished run = RunStaged(c.program, c.arguments);
    EXPECT_FALSE(run.crashed) << line;
    EXPECT_EQ(run.status, 2) << line << ": " << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("usage: " + c.program.toUtf8() + " "))
        << line << ": " << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << line << ": " << run.out.toStdString();
  }
}

// A display that cannot be reached (none there, or one too busy to take the
// connection) ends the program with its reason and status 1, never with
// an abort.
TEST(ProgramCommandLineTest, WithoutAReachableDisplayTheProgramEndsPlainly) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  // No server answers on a display number this high.
  environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":65000"));
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(LUMENFOLD_STAGE_DIR "/lumenfold"), {});
  ASSERT_TRUE(process.waitForFinished(30000));
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 1);
  const QByteArray err = process.readAllStandardError();
  EXPECT_TRUE(err.contains("lumenfold: cannot open a window on the display \":65000\""))
      << err.toStdString();
}

}  // namespace
}  // namespace lumenfold
